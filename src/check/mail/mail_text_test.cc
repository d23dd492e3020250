// What mail does to a sheet's text: the marks of quoted lines, attribution and header lines,
// the damage that cannot be undone, lines in EUC-JP, mojibake, and the sheet taken out of the
// mail around it only where its lines say where it begins and ends.

#include "check/mail/mail_text.h"

#include <string>
#include <vector>

#include "check/file_encoding.h"
#include "check/mail/damage.h"
#include "check/mail/mixed_lines.h"
#include "check/mail/mojibake.h"
#include "check/mail/quoting.h"
#include "check/offset_map.h"
#include "check/sheet.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ExampleLines;
using test::Join;
using test::Sjis;

constexpr size_t kNpos = std::string::npos;

TEST(MailMarks, QuoteHeadsAreTheMarksAndOneBlankEach) {
  struct Row {
    const char* line;  // UTF-8
    size_t head;       // bytes, in Shift-JIS
  };
  const Row kRows[] = {
      {"> \"ジョン\",20", 2},
      {">\"ジョン\",20", 1},
      {">", 1},
      {"> ", 2},
      {">> 0,0,0", 3},
      {"> > 0,0,0", 4},
      {"＞ 0,0,0", 3},  // the full-width mark is two bytes
      {"＞0,0,0", 2},
      {"| 0,0,0", 2},
      {"|", 1},
      {"|0,0,0", 0},  // a | before text is no mark: a sheet may begin a value with one
      {"\"ジョン\",20", 0},
      {"", 0},
      {" > 0", 0},  // indented: no quoting
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(row.head, quote_head(Sjis(row.line))) << row.line;
  }
}

TEST(MailMarks, AttributionLinesOfEachProgramAreKnownAndSheetLinesAreNot) {
  struct Row {
    const char* line;  // UTF-8
    bool attribution;
  };
  const Row kRows[] = {
      {"At 12:00 96/04/01 +0900, 山田 太郎 wrote:", true},
      {"山田 太郎 <taro@example.jp> wrote:", true},
      {"山田さんは書きました:", true},
      {"山田 太郎さんは書きました：", true},
      {"山田さんの発言:", true},
      {"-----Original Message-----", true},
      {"----- Original Message -----", true},
      {"-----元のメッセージ-----", true},
      {"2021年4月1日(木) 12:00 山田 太郎 <taro@example.jp>:", true},
      {"On 2012/04/01 12:00, Taro Yamada writes:", true},
      {"\"ジョン・ドゥ\",20,\"男\",3,0", false},
      {"0,0,0", false},
      {"wrote:", false},  // too short to name anybody
      {"書きました", false},
      {"メール <taro@example.jp>", false},
      {"-----", false},
      // The words' bytes straddling two characters (曹 ends in 82, ﾌ is CC: の by bytes), or
      // words with more than a colon behind them.
      {"機９曹ﾌメッセージ0", false},
      {"山田さんのメッセージ0", false},
      {"山田さんのメッセージ：", true},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(row.attribution, attribution_line(Sjis(row.line))) << row.line;
  }
  EXPECT_TRUE(original_message_line("-----Original Message-----"));
  EXPECT_FALSE(original_message_line("山田 wrote:"));
}

TEST(MailMarks, HeaderFieldsSignaturesAndContinuations) {
  struct Row {
    const char* line;  // UTF-8
    bool field;
  };
  const Row kRows[] = {
      {"From: taro@example.jp", true},
      {"subject: Re: entry", true},
      {"Date: Wed, 1 Apr 2009 12:00:00 +0900", true},
      {"X-Mailer: Becky! ver. 2.50", true},
      {"Message-ID: <1@example.jp>", true},
      {"差出人: 山田 太郎", true},
      {"件名: エントリー", true},
      {"送信日時: 2015年4月1日 12:00", true},
      {"From taro@example.jp Wed Apr  1 12:00:00 2009", true},
      {"Subject:", true},
      {"Note: not a field", false},  // no field a mail program writes
      {"From:taro", false},          // no blank after the colon
      {"\"0\",0,0,\"\",\"A\",\"\"", false},
      {"機体返却申請書", false},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(row.field, header_field(Sjis(row.line))) << row.line;
  }
  EXPECT_TRUE(signature_line("-- "));
  EXPECT_TRUE(signature_line("--"));
  EXPECT_FALSE(signature_line("---"));
  EXPECT_FALSE(signature_line(" -- "));
  EXPECT_TRUE(header_continuation(" =?ISO-2022-JP?B?GyRC?="));
  EXPECT_TRUE(header_continuation("\tby mail.example.jp"));
  EXPECT_FALSE(header_continuation("From: x"));
}

// The example with each byte changed by f.
template <typename F>
std::string EachByte(const std::string& bytes, F f) {
  std::string out;
  for (char c : bytes) out += f(static_cast<unsigned char>(c));
  return out;
}

// The example as a program without Japanese writes it: each Shift-JIS character beyond ASCII
// (a double-byte one or a half-width kana) one ?.
std::string Questioned(const std::string& sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(sjis[i]);
    if (b < 0x80) {
      out += sjis[i];
      continue;
    }
    out += '?';
    if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ++i;
  }
  return out;
}

TEST(MailDamage, EachKindIsFoundOnItsMarksAndCleanSheetsAreNot) {
  const std::string sheet = Join(ExampleLines());
  const std::string stripped =
      EachByte(sheet, [](unsigned char b) { return std::string(1, static_cast<char>(b & 0x7F)); });
  const std::string western = EachByte(sheet, [](unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D
               ? std::string("?")
               : std::string(1, static_cast<char>(b));
  });
  const std::string ascii = "\"John\",20,\"M\",3,0\r\n0,0,0\r\n";
  struct Row {
    const char* what;
    std::string text;
    size_t stripped, questioned, western;  // where each is found, or kNpos
  };
  const Row kRows[] = {
      {"the example", sheet, kNpos, kNpos, kNpos},
      {"a sheet of ASCII alone", ascii, kNpos, kNpos, kNpos},
      // The first Japanese of the example is its owner's name, on line 2.
      {"the eighth bit stripped", stripped, 11, kNpos, kNpos},
      {"a code page without Japanese", Questioned(sheet), kNpos, 11, kNpos},
      // Its first 0x81 is the ・ of the pilot's name (the ? before it, of a 0x90, is no sign).
      {"read and written in CP1252", western, kNpos, kNpos, 76},
      // Seven bits, but ISO-2022-JP: its escapes are no stripped bytes.
      {"ISO-2022-JP", "\x1b$B%8%g%s\x1b(B,20\r\n\x01\x41\x01\x42\r\n", kNpos, kNpos, kNpos},
      {"one control character", "\"A\x03\x42\",1\r\n", kNpos, kNpos, kNpos},
      {"a question in a note", "\"Who?\",1\r\n\"??\",2\r\n", kNpos, kNpos, kNpos},
      {"values of ? alone", "\"???\",1\r\n\"?\",2\r\n", kNpos, 1, kNpos},
      {"? beside Shift-JIS", Sjis("\"ジョン?\",1\r\n\"??\",2\r\n\"??\"\r\n\"??\"\r\n"), kNpos,
       kNpos, kNpos},
      {"one lost 0x81", Sjis("\"ジョン\"") + "?u" + Sjis("ジ"), kNpos, kNpos, kNpos},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(row.stripped, stripped_eighth_bit(row.text)) << row.what;
    EXPECT_EQ(row.questioned, no_japanese_code_page(row.text)) << row.what;
    EXPECT_EQ(row.western, western_code_page_loss(row.text)) << row.what;
  }
}

TEST(MailDamage, FoldWidthsAreThoseOfMailPrograms) {
  struct Row {
    size_t length, longest, width;
  };
  const Row kRows[] = {
      {72, 72, 72}, {71, 72, 72}, {76, 76, 76}, {75, 76, 76}, {78, 78, 78},
      {77, 78, 78}, {72, 79, 0},  {70, 72, 0},  {60, 60, 0},  {74, 76, 0},
  };
  for (const Row& row : kRows) {
    EXPECT_EQ(row.width, fold_width(row.length, row.longest))
        << row.length << " of " << row.longest;
  }
}

// EUC-JP of the Shift-JIS bytes (rows 1 to 94 alone), by the arithmetic of the encodings.
std::string EucOf(const std::string& utf8) {
  const std::string sjis = Sjis(utf8);
  std::string out;
  EXPECT_TRUE(sjis_to_euc_jp(sjis, &out)) << utf8;
  return out;
}

TEST(MailMixedLines, EucJpLinesWithKanaOrSignsAreFoundAndConvertedExactly) {
  struct Row {
    const char* what;
    std::string line;
    bool found;
    std::string sjis;  // the conversion, "" for none
  };
  const Row kRows[] = {
      {"the machine's name", EucOf("\"ブルーファルコン\""), true, Sjis("\"ブルーファルコン\"")},
      {"a pilot line", EucOf("\"ジョン・ドゥ\",20,\"男\",3"), true,
       Sjis("\"ジョン・ドゥ\",20,\"男\",3")},
      {"hiragana", EucOf("\"あいう\""), true, Sjis("\"あいう\"")},
      {"signs of row 1", EucOf("「：」"), true, Sjis("「：」")},
      // Kanji alone read as half-width katakana in Shift-JIS: taken for that.
      {"kanji alone", EucOf("\"山田太郎\""), false, ""},
      {"half-width katakana in Shift-JIS", Sjis("\"ｼﾞｮﾝ\",20"), false, ""},
      {"Shift-JIS", Sjis("\"ジョン\",20"), false, ""},
      {"ASCII", "0,0,0", false, ""},
      {"UTF-8", "\"\xe3\x82\xb8\xe3\x83\xa7\xe3\x83\xb3\"", false, ""},
      {"one pair", EucOf("\"あ\""), false, ""},
      {"a broken pair", EucOf("\"あいう\"").substr(0, 6), false, ""},
  };
  for (const Row& row : kRows) {
    std::string sjis = "left";
    EXPECT_EQ(row.found, euc_jp_line(row.line, &sjis)) << row.what;
    if (row.found) {
      EXPECT_EQ(row.sjis, sjis) << row.what;
    }
  }
}

// bytes read as CP1252 (the five bytes it lacks as U+0081 and so on, as Windows and
// Latin-1 pass them) and written as UTF-8; with lose, those five become U+FFFD.
std::string ReadAsCp1252(const std::string& bytes, bool lose = false) {
  static const unsigned kHigh[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    unsigned c = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
    if (lose && c >= 0x80 && c < 0xA0) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(MailMojibake, WesternReadingsComeBackExactlyOrAreNamedOnly) {
  const std::string sheet = Join(ExampleLines());
  std::string latin1;  // read as Latin-1: every byte its own code point
  for (char ch : sheet) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      latin1 += ch;
    } else {
      latin1 += static_cast<char>(0xC0 | (b >> 6));
      latin1 += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  struct Row {
    const char* what;
    std::string bytes;
    bool found, exact, cp1252;
  };
  const Row kRows[] = {
      {"read as CP1252", ReadAsCp1252(sheet), true, true, true},
      {"read as Latin-1", latin1, true, true, false},
      {"CP1252 with its missing bytes lost", ReadAsCp1252(sheet, true), true, false, true},
      {"a sheet in UTF-8", test::Utf8(sheet), false, false, false},
      {"Shift-JIS", sheet, false, false, false},
      {"a few Western letters", "\"Ren\xc3\xa9\",20,\"Z\xc3\xbcrich\"\r\n", false, false, false},
      {"Western letters that are no Shift-JIS", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", true,
       false, false},
  };
  for (const Row& row : kRows) {
    const Mojibake m = mojibake_of(row.bytes);
    EXPECT_EQ(row.found, m.found) << row.what;
    EXPECT_EQ(row.exact, m.exact) << row.what;
    if (!m.found) continue;
    EXPECT_EQ(row.cp1252, m.cp1252) << row.what;
    if (m.exact) {
      EXPECT_TRUE(m.sjis == sheet) << row.what;
    }
  }
}

// A mail around the example: the lines above it, each of its lines behind quote marks (a
// blank line behind bare, the marks without their blank), and the lines below.
std::string Around(const std::vector<std::string>& above, const std::string& quote,
                   const std::vector<std::string>& below, const std::string& bare = "") {
  std::string out;
  for (const std::string& line : above) out += Sjis(line) + "\r\n";
  for (const std::string& line : ExampleLines()) {
    const bool empty = line == "\r\n";
    out += (empty && !bare.empty() ? bare : quote) + line;
  }
  for (const std::string& line : below) out += Sjis(line) + "\r\n";
  return out;
}

// The findings as "LINE:COLUMN CODE[ fixable]", in order.
std::string Named(const std::vector<Finding>& findings) {
  std::string out;
  for (const Finding& f : findings) {
    out += std::to_string(f.line) + ":" + std::to_string(f.column) + " " + rule_code_text(f.code) +
           (f.fixable ? " fixable" : "") + "\n";
  }
  return out;
}

TEST(MailText, TheSheetIsTakenOutOnlyWhereItsLinesSayWhereItIs) {
  const std::string sheet = Join(ExampleLines());
  const std::vector<std::string> headers = {"From: taro@example.jp", "To: gm@example.jp",
                                            "Subject: Re: entry", ""};
  const std::vector<std::string> signature = {"", "-- ", "山田 太郎", "taro@example.jp"};
  std::vector<std::string> lines = ExampleLines();
  std::vector<std::string> short_lines(lines.begin(), lines.end() - 1);
  const std::string cut = Join(short_lines);
  struct Row {
    const char* what;
    std::string text;
    std::string found;  // Named(findings)
    bool taken_out;
    std::string sheet;  // the sheet inside, when taken out
  };
  const Row kRows[] = {
      {"the example", sheet, "", false, ""},
      {"quoted with \"> \"", Around({}, "> ", {}, ">"), "1:1 mail-quoting fixable\n", true, sheet},
      {"quoted with \">\"", Around({}, ">", {}), "1:1 mail-quoting fixable\n", true, sheet},
      {"quoted with \"＞\"", Around({}, Sjis("＞"), {}), "1:1 mail-quoting fixable\n", true, sheet},
      {"quoted with \"| \"", Around({}, "| ", {}, "|"), "1:1 mail-quoting fixable\n", true, sheet},
      {"quoted twice", Around({}, ">> ", {}, ">>"), "1:1 mail-quoting fixable\n", true, sheet},
      {"headers, attribution, quoting",
       Around({"From: taro@example.jp", "Subject: entry", "", "山田さんは書きました:", ""}, "> ",
              {}, ">"),
       "1:1 mail-headers fixable\n6:1 mail-quoting fixable\n", true, sheet},
      {"a two-line attribution",
       Around({"On Sat, 01 Apr 2006 12:00:00 +0900", "Taro Yamada <taro@example.jp> wrote:", ""},
              "> ", signature, ">"),
       "1:1 mail-headers fixable\n4:1 mail-quoting fixable\n", true, sheet},
      {"a web mail's attribution",
       Around({"2021年4月1日(木) 12:00 山田 太郎 <taro@example.jp>:", ""}, "> ", {"", ""}, ">"),
       "1:1 mail-headers fixable\n3:1 mail-quoting fixable\n", true, sheet},
      {"a message quoted whole, unquoted",
       Around({"-----Original Message-----", "差出人: 山田 太郎", "送信日時: 2015年4月1日",
               "件名: エントリー", ""},
              "", {}),
       "1:1 mail-headers fixable\n", true, sheet},
      {"header lines", Around(headers, "", {}), "1:1 mail-headers fixable\n", true, sheet},
      // After a whole sheet tova reads no signature: it is left, unnamed.
      {"a signature after the sheet", Around(headers, "", signature), "1:1 mail-headers fixable\n",
       true, sheet + Sjis("\r\n-- \r\n山田 太郎\r\ntaro@example.jp\r\n")},
      {"a signature where the last line is missing", cut + "-- \r\nTaro\r\n",
       "59:1 mail-signature fixable\n", true, cut},
      // The quote marks say which lines are the sheet: the reply's own words above go too.
      {"the replier's words above",
       Around({"GM様", "シートです。", "", "山田さんは書きました:"}, "> ", {}, ">"),
       "1:1 mail-headers fixable\n5:1 mail-quoting fixable\n", true, sheet},
      // Not where its lines say.
      {"the replier's words below", Around({}, "> ", {"", "よろしく"}, ">"), "1:1 mail-quoting\n",
       false, ""},
      {"marks with and without a blank", Around({}, "> ", {}, ">").replace(0, 2, ">"),
       "1:1 mail-quoting\n", false, ""},
      {"text after the sheet's lines", Around(headers, "", {"", "以上です。"}),
       "1:1 mail-headers\n", false, ""},
  };
  for (const Row& row : kRows) {
    const MailText m = mail_text(row.text);
    EXPECT_EQ(row.found, Named(m.findings)) << row.what;
    EXPECT_EQ(row.taken_out, m.taken_out) << row.what;
    if (!m.taken_out) {
      for (const Finding& f : m.findings) EXPECT_FALSE(f.why_not.empty()) << row.what;
      continue;
    }
    EXPECT_TRUE(row.sheet == m.sheet) << row.what << "\n" << test::Utf8(m.sheet);
    // The findings' edits and the deletions make the same sheet, and every byte of it is
    // placed back at the same byte of the text.
    EXPECT_TRUE(m.sheet == with_mends(row.text, m.findings)) << row.what;
    EXPECT_TRUE(m.sheet == with_mends(row.text, m.edits)) << row.what;
    const OffsetMap map(m.edits, false);
    for (size_t i = 0; i < m.sheet.size(); ++i) {
      size_t at = 0;
      ASSERT_TRUE(map.back(i, &at)) << row.what << ", byte " << i;
      ASSERT_EQ(m.sheet[i], row.text[at]) << row.what << ", byte " << i;
    }
  }
}

TEST(MailText, DamageEndsTheCheckAndFoldsAreNamedForTheSplitLines) {
  const std::string sheet = Join(ExampleLines());
  const MailText stripped = mail_text(
      EachByte(sheet, [](unsigned char b) { return std::string(1, static_cast<char>(b & 0x7F)); }));
  EXPECT_EQ("2:2 eighth-bit-stripped\n", Named(stripped.findings));
  EXPECT_TRUE(stripped.ends_check);
  const MailText questioned = mail_text(Questioned(sheet));
  EXPECT_EQ("2:2 no-japanese-code-page\n", Named(questioned.findings));
  EXPECT_TRUE(questioned.ends_check);

  // Line 8 of the example is 78 bytes, its longest: broken at 72, the split lines found there
  // are the fold's, and one finding names them; a split elsewhere stays as it is.
  std::vector<std::string> lines = ExampleLines();
  ASSERT_EQ(80u, lines[7].size());
  lines.insert(lines.begin() + 8, lines[7].substr(72));
  lines[7] = lines[7].substr(0, 72) + "\r\n";
  const std::string folded = Join(lines);
  Finding split;
  split.line = 8;
  split.column = 73;
  split.code = RuleCode::kSplitLine;
  split.fixable = true;
  Finding other = split;
  other.line = 12;
  std::vector<Finding> findings = {split, other};
  name_folds(folded, &findings);
  ASSERT_EQ(2u, findings.size());
  EXPECT_EQ("12:73 split-line fixable\n8:1 mail-folded\n", Named(findings));
  EXPECT_NE(kNpos, findings[1].message.find("72"));
  // Broken at a width of the program's own, 40: two lines of the longest length broken are a
  // fold; one alone may be a sheet's own long line.
  std::string narrow;
  for (int i = 0; i < 59; ++i) narrow += (i < 3 ? std::string(40, '1') : std::string("0")) + "\r\n";
  Finding at40 = split;
  at40.line = 1;
  Finding again40 = split;
  again40.line = 3;
  findings = {at40, again40};
  name_folds(narrow, &findings);
  EXPECT_EQ("1:1 mail-folded\n", Named(findings));
  EXPECT_NE(kNpos, findings[0].message.find("40 columns (lines 1, 3)")) << findings[0].message;
  findings = {at40};
  name_folds(narrow, &findings);
  EXPECT_EQ("1:73 split-line fixable\n", Named(findings));
  // A sheet with a line longer than any width was not broken by a mail program.
  lines[30] = std::string(100, '0') + "\r\n";
  findings = {split};
  name_folds(Join(lines), &findings);
  EXPECT_EQ("8:73 split-line fixable\n", Named(findings));
}

}  // namespace
}  // namespace tova
