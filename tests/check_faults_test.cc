// The faults a player makes in a sheet, one table of them run through the checker in-process:
// each sheet differs from the example RSK01.TXT by one fault, which changes tova's report of it.
// The checker finds it once, by its rule, at its line and column, in English and in Japanese;
// where the mend is certain --fix makes it, nothing else changes, tova's report is the example's
// again and the mended sheet has no finding left; where it is not, the sheet is left as it was
// and the reason is said.

#include <string>
#include <vector>

#include "check/entry_check.h"
#include "check/file_encoding.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "process/translation.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::ExampleLines;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::Utf8;

// A sheet with one fault, and the place its finding points at.
struct Fixture {
  std::string bytes;
  int line = 0;     // of the file, from 1
  int column = 0;   // byte of the line, from 1
  int edited = -1;  // the entry line (0-based) the fault replaced, when it is an edit of one line
  std::string text = "";  // that line's new text, UTF-8
};

// The example with entry line `line` (0-based) replaced by the UTF-8 text; the finding points
// at the first `at` in the line.
Fixture Edit(int line, const std::string& text, const std::string& at) {
  const size_t column = Sjis(text).find(Sjis(at));
  if (column == std::string::npos) ADD_FAILURE() << "no " << at << " in " << text;
  return {test::WithLine(line, text), line + 1, static_cast<int>(column) + 1, line, text};
}

// A sheet written out whole, its finding at line:column.
Fixture Bytes(const std::string& bytes, int line, int column) { return {bytes, line, column}; }

// The example's lines with `remove` lines from `at` (0-based) replaced by `insert`.
std::string Edited(size_t at, size_t remove, const std::vector<std::string>& insert) {
  std::vector<std::string> lines = ExampleLines();
  lines.erase(lines.begin() + static_cast<long>(at),
              lines.begin() + static_cast<long>(at + remove));
  lines.insert(lines.begin() + static_cast<long>(at), insert.begin(), insert.end());
  return Join(lines);
}

// The pilot line broken in two before its fourth value: the comma before it kept at the end of
// the first half, or lost.
std::vector<std::string> PilotLineBroken(bool comma_kept) {
  std::vector<std::string> lines = ExampleLines();
  const std::string pilot = lines[4];
  const size_t comma = pilot.find(",3,");
  lines[4] = pilot.substr(0, comma_kept ? comma + 1 : comma) + "\r\n";
  lines.insert(lines.begin() + 5, pilot.substr(comma + 1));
  return lines;
}

// The example with the bytes inserted in entry line `line` before the first `before`; the
// finding points at them.
Fixture Inserted(int line, const std::string& before, const std::string& bytes) {
  std::vector<std::string> lines = ExampleLines();
  std::string& text = lines[static_cast<size_t>(line)];
  const size_t at = text.find(before);
  text.insert(at, bytes);
  return {Join(lines), line + 1, static_cast<int>(at) + 1};
}

// The example with entry line `line` (0-based) pasted in UTF-8, or with `utf8` in its place.
Fixture Utf8Line(int line, const std::string& utf8 = "") {
  std::vector<std::string> lines = ExampleLines();
  std::string& text = lines[static_cast<size_t>(line)];
  text = utf8.empty() ? Utf8(text) : utf8 + "\r\n";
  return {Join(lines), line + 1, 1};
}

// The example as mail leaves it: each line behind quote marks (a blank one behind bare), each
// byte changed by f, the long line 8 broken at 72 columns.
std::string Quoted(const std::string& quote, const std::string& bare) {
  std::string out;
  for (const std::string& line : ExampleLines()) out += (line == "\r\n" ? bare : quote) + line;
  return out;
}
std::string EachByte(std::string bytes, char (*f)(unsigned char)) {
  for (char& c : bytes) c = f(static_cast<unsigned char>(c));
  return bytes;
}
std::string FoldedAt72() {
  std::vector<std::string> lines = ExampleLines();
  lines.insert(lines.begin() + 8, lines[7].substr(72));
  lines[7] = lines[7].substr(0, 72) + "\r\n";
  return Join(lines);
}
// Each character beyond ASCII a ?, as a code page without Japanese writes the example.
std::string Questioned() {
  std::string out;
  const std::string sjis = Example();
  for (size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(sjis[i]);
    out += b < 0x80 ? sjis[i] : '?';
    if ((b >= 0x81 && b <= 0x9F) || b >= 0xE0) ++i;
  }
  return out;
}
// The example read as CP1252 and saved as UTF-8 (the bytes CP1252 lacks as U+0081 and so on).
std::string ReadAsCp1252() {
  static const unsigned kHigh[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  std::string out;
  for (char ch : Example()) {
    const unsigned char b = static_cast<unsigned char>(ch);
    const unsigned c = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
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
// The example with entry line `line` (0-based) in EUC-JP.
Fixture EucJpLine(int line) {
  std::vector<std::string> lines = ExampleLines();
  std::string& text = lines[static_cast<size_t>(line)];
  std::string euc;
  EXPECT_TRUE(sjis_to_euc_jp(text.substr(0, text.size() - 2), &euc));
  text = euc + "\r\n";
  return {Join(lines), line + 1, 1};
}

struct FaultRow {
  const char* what;
  Fixture sheet;
  RuleCode code;
  bool fixable;
  // Not fixable: words of the reason --fix gives for leaving the mend ("" where any reason does).
  std::string why = "";
  // Fixable: the bytes --fix makes of the sheet, where they are not known otherwise.
  std::string mended = "";
  // Fixable: the sheet whose report the mend gives, where it is not the example.
  std::string restores = "";
};

// The row as a failure names it: what it is, and the line it edits.
std::string Named(const FaultRow& row) {
  if (row.sheet.text.empty()) return row.what;
  return std::string(row.what) + " (line " + std::to_string(row.sheet.line) + ": " +
         row.sheet.text + ")";
}

// The report that the row's mend must give.
std::string Restored(const FaultRow& row) {
  return Report(row.restores.empty() ? Example() : row.restores);
}

// The finding of the row's sheet in Japanese: its message is not the English one, and neither
// it nor its reason has English outside its quotes.
void ExpectJapanese(const FaultRow& row, const Finding& english) {
  set_language("ja");
  const std::vector<Finding> findings =
      check_entry_bytes(Session(), row.sheet.bytes, "RSK01.TXT").findings;
  set_language("");
  ASSERT_EQ(1u, findings.size()) << Named(row) << "\n" << Places(findings);
  EXPECT_NE(english.message, findings[0].message) << Named(row);
  EXPECT_EQ(std::vector<std::string>{}, test::JapaneseMessageFaults(findings[0].message))
      << Named(row);
  EXPECT_EQ(std::vector<std::string>{}, test::JapaneseMessageFaults(findings[0].why_not))
      << Named(row);
}

// What --fix makes of the row's sheet: the mend where it is certain and nothing else, or the
// sheet as it was.
void ExpectFixed(const FaultRow& row) {
  const std::string& bytes = row.sheet.bytes;
  const FixOutcome fix = fix_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, fix.findings.size()) << Named(row) << "\n" << Places(fix.findings);
  const Finding& f = fix.findings[0];
  EXPECT_EQ(row.fixable, f.fixed) << Named(row);
  if (!row.fixable) {
    EXPECT_TRUE(bytes == fix.bytes) << Named(row) << ": a sheet not mended was changed";
    EXPECT_FALSE(f.why_not.empty()) << Named(row);
    EXPECT_NE(std::string::npos, f.why_not.find(row.why)) << Named(row) << ": " << f.why_not;
    return;
  }
  EXPECT_TRUE(Restored(row) == Report(fix.bytes)) << Named(row);
  EXPECT_EQ("", Places(check_entry_bytes(Session(), fix.bytes, "RSK01.TXT").findings))
      << Named(row) << ": the mended sheet still has a fault";
  if (!row.mended.empty()) {
    EXPECT_EQ(Utf8(row.mended), Utf8(fix.bytes)) << Named(row);
  }
  if (row.sheet.edited >= 0) {
    // Only the faulty line changed, and its line end stayed.
    const std::vector<std::string> before = test::LinesOf(bytes);
    const std::vector<std::string> after = test::LinesOf(fix.bytes);
    ASSERT_EQ(before.size(), after.size()) << Named(row);
    for (size_t i = 0; i < before.size(); ++i) {
      if (static_cast<int>(i) == row.sheet.edited) {
        EXPECT_EQ("\r\n", after[i].substr(after[i].size() - 2)) << Named(row);
      } else {
        EXPECT_EQ(before[i], after[i]) << Named(row) << ", line " << i;
      }
    }
  }
}

void ExpectFoundOnce(const FaultRow& row) {
  const std::string& bytes = row.sheet.bytes;
  EXPECT_TRUE(Report(Example()) != Report(bytes)) << Named(row) << ": the fault changes nothing";
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << Named(row) << "\n" << Places(check.findings);
  const Finding& f = check.findings[0];
  EXPECT_EQ(row.sheet.line, f.line) << Named(row);
  EXPECT_EQ(row.sheet.column, f.column) << Named(row);
  EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << Named(row);
  EXPECT_EQ(row.fixable, f.fixable) << Named(row) << ": " << f.why_not;
  EXPECT_TRUE(!f.fixable || rule_of(f.code).mendable) << Named(row) << ": its rule is never mended";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << Named(row);
  if (f.fixable) {
    // The mend alone gives tova's report of the sheet as meant.
    EXPECT_TRUE(Restored(row) == Report(with_mends(bytes, {f}))) << Named(row);
  } else {
    EXPECT_FALSE(f.why_not.empty()) << Named(row);
  }
  ExpectJapanese(row, f);
  ExpectFixed(row);
}

TEST(Faults, EachIsFoundOnceAtItsPlaceAndMendedWhereCertain) {
  using R = RuleCode;
  const std::vector<std::string> lines = ExampleLines();
  const std::string clean = Join(lines);
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const std::vector<std::string> broken = PilotLineBroken(false);
  const std::vector<std::string> slot1(lines.begin() + 17, lines.begin() + 21);
  const std::string header = Sjis("機体返却申請書\r\n返却日\r\n");
  const FaultRow kRows[] = {
      // The file as a whole: its encoding and the bytes tova stops at.
      {"an empty file", Bytes("", 1, 1), R::kEmptyFile, false},
      {"a sheet saved as UTF-8", Bytes(Utf8(clean), 1, 1), R::kUtf8Sheet, true, "", clean},
      // One line pasted from a mail in UTF-8: converted alone, where the conversion is exact.
      {"the machine name's line in UTF-8", Utf8Line(49), R::kUtf8Line, true, "", clean},
      {"the owner's line in UTF-8", Utf8Line(1), R::kUtf8Line, true, "", clean},
      {"the pilot line in UTF-8", Utf8Line(4), R::kUtf8Line, true, "", clean},
      {"the emblem line in UTF-8", Utf8Line(6), R::kUtf8Line, true, "", clean},
      {"a line in UTF-8 with a character Shift-JIS lacks",
       Utf8Line(49, "\"ブルーファルコン\xf0\x9f\xa6\x85\""), R::kUtf8Line, false,
       "no Shift-JIS form"},
      {"a byte order mark", Bytes("\xef\xbb\xbf" + clean, 1, 1), R::kByteOrderMark, true, "",
       clean},
      {"a NUL byte", Inserted(4, "3,2,1", std::string(1, '\0')), R::kNulByte, true, "", clean},
      {"an early end mark", Inserted(30, "", "\x1a"), R::kEndMark, true, "", clean},
      {"a lone first byte", Inserted(8, "\",", "\x81"), R::kLoneLeadByte, true, "", clean},
      // What mail does to the text: the sheet taken out where its lines say where it is; what
      // was lost on the way named, not mended.
      {"a reply's attribution above the sheet", Bytes(Sjis("山田さんは書きました:\r\n") + clean, 1, 1),
       R::kMailHeaders, true, "", clean},
      {"the sheet quoted in a reply", Bytes(Quoted("> ", ">"), 1, 1), R::kMailQuoting, true, "",
       clean},
      {"the sheet quoted with full-width marks", Bytes(Quoted(Sjis("＞"), Sjis("＞")), 1, 1),
       R::kMailQuoting, true, "", clean},
      {"a signature where the last line was dropped",
       Bytes(Join({lines.begin(), lines.end() - 1}) + "-- \r\nTaro\r\n", 59, 1),
       R::kMailSignature, true, "", Join({lines.begin(), lines.end() - 1}),
       Join({lines.begin(), lines.end() - 1})},
      {"lines folded at 72 columns", Bytes(FoldedAt72(), 8, 1), R::kMailFolded, false,
       "cannot be known"},
      {"the eighth bit stripped",
       Bytes(EachByte(clean, [](unsigned char b) { return static_cast<char>(b & 0x7F); }), 2, 2),
       R::kEighthBitStripped, false, "cannot be known"},
      {"a code page without Japanese", Bytes(Questioned(), 2, 2), R::kNoJapaneseCodePage, false,
       "cannot be known"},
      {"the machine name's line in EUC-JP", EucJpLine(49), R::kEucJpLine, true, "", clean},
      {"the pilot line in EUC-JP", EucJpLine(4), R::kEucJpLine, true, "", clean},
      {"read as CP1252 and saved as UTF-8", Bytes(ReadAsCp1252(), 2, 2), R::kMojibake, true, "",
       clean},
      {"read and written in CP1252",
       Bytes(EachByte(clean,
                      [](unsigned char b) {
                        const bool lacks = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
                                           b == 0x9D;
                        return lacks ? '?' : static_cast<char>(b);
                      }),
             5, 8),
       R::kMojibake, false, "cannot be known"},
      // The sheet as mail brings it, made by Python's email, base64 and quopri modules
      // (tests/data/mail/make_mail.py): mended to the sheet inside.
      {"a saved message in ISO-2022-JP", Bytes(test::Data("mail/iso2022jp_7bit.eml"), 1, 1),
       R::kMailMessage, true, "", clean},
      {"a body in ISO-2022-JP with half-width kana",
       Bytes(test::Data("mail/iso2022jp_body.txt"), 1, 1), R::kIso2022JpSheet, true, "",
       test::Data("mail/KANA.TXT"), test::Data("mail/KANA.TXT")},
      {"a body in Base64", Bytes(test::Data("mail/base64_body.txt"), 1, 1), R::kBase64Sheet, true,
       "", clean},
      {"a body in Quoted-Printable", Bytes(test::Data("mail/qp_body.txt"), 1, 1),
       R::kQuotedPrintable, true, "", clean},
      {"an HTML body", Bytes(test::Data("mail/html_body.html"), 1, 1), R::kHtmlBody, true, "",
       clean},
      {"a Base64 body that lost a letter", Bytes(test::Data("mail/base64_broken.txt"), 1, 1),
       R::kBase64Sheet, false, "Base64 is broken"},

      // The lines: left out, extra, broken, exchanged, the header.
      {"the first weapon slot's fourth line left out", Bytes(Edited(20, 1, {}), 21, 1),
       R::kMissingLine, false, "what the missing line said is not known"},
      {"the armour line left out", Bytes(Edited(13, 1, {}), 14, 1), R::kMissingLine, false},
      {"two lines left out", Bytes(Edited(13, 2, {}), 14, 1), R::kMissingLine, false},
      // Far out of place: the alignment's whole band is worked out.
      {"twelve lines left out", Bytes(Edited(41, 12, {}), 42, 1), R::kMissingLine, false},
      {"an unread line left out", Bytes(Edited(5, 1, {}), 6, 1), R::kMissingLine, true},
      {"an extra blank line", Bytes(Edited(13, 0, {"\r\n"}), 14, 1), R::kExtraLine, true, "",
       clean},
      {"three extra blank lines", Bytes(Edited(13, 0, {"\r\n", "\r\n", "\r\n"}), 14, 1),
       R::kExtraLine, true},
      {"an extra line of text", Bytes(Edited(8, 0, {Sjis("メモ") + "\r\n"}), 9, 1), R::kExtraLine,
       false},
      {"a weapon slot pasted twice", Bytes(Edited(21, 0, slot1), 22, 1), R::kExtraLine, true},
      {"two lines exchanged", Bytes(Edited(46, 2, {lines[47], lines[46]}), 47, 1),
       R::kLinesExchanged, true},
      {"a line broken in two",
       Bytes(Edited(13, 1, {lines[13].substr(0, 10) + "\r\n", lines[13].substr(10)}), 14, 11),
       R::kSplitLine, true},
      // Joined again, the line still lacks the comma: its report is the joined line's.
      {"the pilot line broken in two, its comma lost",
       Bytes(Join(broken), 5, static_cast<int>(broken[4].size()) - 1), R::kSplitLine, true, "", "",
       test::WithLine(4, "\"ジョン・ドゥ\",20,\"男\"3,2,1,7,12,4")},
      {"the pilot line broken in two after a comma", Bytes(Join(PilotLineBroken(true)), 5, 24),
       R::kSplitLine, true, "", clean},
      {"a header without its second line", Bytes(Sjis("機体返却\r\n") + clean, 2, 1), R::kHeader,
       true, "", Sjis("機体返却\r\n\r\n") + clean},
      {"a header with its marker misspelt", Bytes(Sjis("機体返去\r\nx\r\n") + clean, 1, 1),
       R::kHeader, true, "", Sjis("機体返却機体返去\r\nx\r\n") + clean},
      {"a blank line before the header", Bytes("\r\n" + header + clean, 1, 1), R::kExtraLine, true},
      {"a header given twice", Bytes(header + header + clean, 3, 1), R::kHeader, true},
      {"a line longer than tova reads", Edit(9, std::string(268, 'x') + std::string(32, 'y'), "y"),
       R::kLongLine, false, "cutting the line would lose"},

      // Values not of their kind: what tova reads is said, no mend where the meaning is unclear.
      {"a decimal point in a modifier", Edit(4, pilot + "2.5,2,1,7,12,4", "2.5"), R::kValueKind,
       false},
      {"a letter O for a zero", Edit(4, pilot + "3,2,1,7,1O,4", "1O"), R::kValueKind, false},
      {"a number in kanji", Edit(4, pilot + "3,2,1,七,12,4", "七"), R::kValueKind, false},
      {"a range behind a count", Edit(51, "120,7～9マス", "7"), R::kValueKind, false},
      {"a number too large for 16 bits", Edit(58, "\"整備\",\"佐藤整備士\",99999", "99999"),
       R::kValueKind, false},
      {"a decimal point in the money", Edit(0, "5000.00,300.00", "5"), R::kValueKind, false},
      {"a look-alike minus", Edit(13, "\"簡易装甲\",1,ー1,0,0,0,0", "ー1"), R::kValueKind, false},
      {"a word for a figure", Edit(8, "\"ライトフレーム\",five", "five"), R::kValueKind, false},
      {"a name read as no item",
       Edit(17, "\"0式ライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "0式"), R::kValueKind,
       false},

      // The recognised mistakes of writing a value, each with its own rule and mend.
      {"the money with thousands separators", Edit(0, "5,000,300", "5"), R::kMoneyFormat, true},
      {"the money with its unit", Edit(0, "5000Cr,300Cr", "5"), R::kMoneyFormat, true},
      {"the money in full-width digits", Edit(0, "５０００,３００", "５"), R::kFullwidthDigits,
       true},
      {"a full-width digit on the pilot line", Edit(4, pilot + "３,2,1,7,12,4", "３"),
       R::kFullwidthDigits, true},
      {"full-width digits in a count", Edit(51, "１２０,8", "１"), R::kFullwidthDigits, true},
      {"full-width digits with a full-width sign", Edit(8, "\"ライトフレーム\",＋５", "＋"),
       R::kFullwidthDigits, true},
      {"a full-width digit in a weapon's hit values",
       Edit(17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,５,6,7,8,9,9,8,7,6", "５"),
       R::kFullwidthDigits, true},
      {"a full-width digit in the stance", Edit(46, "30,４０,30", "４"), R::kFullwidthDigits, true},
      {"full-width digits in the MTL", Edit(58, "\"整備\",\"佐藤整備士\",１６０", "１"),
       R::kFullwidthDigits, true},
      {"half-width digits in the kills", Edit(6, "紋章《★》〔12〕［３］借金：１０００Ｃｒ", "12"),
       R::kHalfwidthDigits, true},
      {"a half-width digit in the draws", Edit(6, "紋章《★》〔１２〕［3］借金：１０００Ｃｒ", "3"),
       R::kHalfwidthDigits, true},
      {"half-width digits in the debt", Edit(6, "紋章《★》〔１２〕［３］借金：1000Ｃｒ", "1000"),
       R::kHalfwidthDigits, true},
      {"a tab between values", Edit(4, pilot + "3\t2,1,7,12,4", "\t"), R::kSeparator, true},
      {"a full-width comma between values", Edit(4, pilot + "3，2,1,7,12,4", "，"), R::kSeparator,
       true},
      {"a blank between values", Edit(4, pilot + "3 2,1,7,12,4", " "), R::kSeparator, true},
      {"a thousands separator between values", Edit(19, "1,0,0,2,3,5,1,12,1,500,10", ",500"),
       R::kSeparator, true},
      {"a half-width slash in the プロコマ",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術/高速演算\",\"ＭＤ３型\",0,2,3", "/"),
       R::kSeparator, true},
      {"blanks before a quoted value",
       Edit(4, "\"ジョン・ドゥ\",20,  \"男\",3,2,1,7,12,4", "  \"男"), R::kSeparator, true},
      {"blanks after a quoted value", Edit(4, "\"ジョン・ドゥ\" ,20,\"男\",3,2,1,7,12,4", " ,20"),
       R::kSeparator, true},
      {"an ideographic comma between numbers", Edit(19, "1,0,0,2,3,5,1,12,1500、10", "、"),
       R::kSeparator, true},
      {"an empty value", Edit(4, pilot + "3,,1,7,12,4", ",1,7"), R::kEmptyValue, false,
       "what the empty value should have been"},
      {"the owner's name unquoted", Edit(1, "山田太郎", "山"), R::kQuote, true},
      {"the pilot's name unquoted", Edit(4, "ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "ジ"), R::kQuote,
       true},
      {"the pilot's name without its closing quote",
       Edit(4, "\"ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "\"ジ"), R::kQuote, true},
      {"a number quoted", Edit(4, "\"ジョン・ドゥ\",\"20\",\"男\",3,2,1,7,12,4", "\"20"), R::kQuote,
       true},
      {"the machine's name unquoted", Edit(49, "ブルーファルコン", "ブ"), R::kQuote, true},
      {"a number in quotes where it is cut at commas", Edit(51, "\"120\",8", "\""), R::kQuote,
       true},
      {"look-alike quotes around a name", Edit(4, "「ジョン・ドゥ」,20,\"男\",3,2,1,7,12,4", "「"),
       R::kQuote, true},
      {"curly quotes around a name", Edit(49, "“ブルーファルコン”", "“"), R::kQuote, true},
      {"ASCII single quotes around a name", Edit(8, "'ライトフレーム',5", "'"), R::kQuote, true},
      {"full-width double quotes around a name", Edit(49, "＂ブルーファルコン＂", "＂"), R::kQuote,
       true},
      {"backquotes around a weapon's name",
       Edit(17, "`ビームライフル`,\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "`"), R::kQuote, true},
      {"a quote inside a name, doubled",
       Edit(4, "\"ジョン・\"\"ＪＤ\"\"・ドゥ\",20,\"男\",3,2,1,7,12,4", "\"\"Ｊ"), R::kQuoteEscape,
       false},
      // The quotes of a name read by its own cut written as escapes: the backslash is the
      // name, or stays at its end.
      {"the machine name's quotes escaped", Edit(49, "\\\"ブルーファルコン\\\"", "\\"),
       R::kQuoteEscape, true},
      {"the machine name's opening quote escaped", Edit(49, "\\\"ブルーファルコン\"", "\\"),
       R::kQuoteEscape, true},
      {"the machine name's closing quote escaped", Edit(49, "\"ブルーファルコン\\\"", "\""),
       R::kQuoteEscape, true},
      {"the owner's quotes escaped", Edit(1, "\\\"山田太郎\\\"(やまだたろう)", "\\"),
       R::kQuoteEscape, true},
      {"the owner's closing quote escaped", Edit(1, "\"山田太郎\\\"(やまだたろう)", "\""),
       R::kQuoteEscape, true},
      // Control characters beside the quotes of a name read by its own cut.
      {"an escape character before the owner's quote",
       Edit(1, "\x1b\"山田太郎\"(やまだたろう)", "\x1b"), R::kControlChar, true},
      {"two control characters before the owner's quote",
       Edit(1, "\x1b\x07\"山田太郎\"(やまだたろう)", "\x1b"), R::kControlChar, true},
      {"a bell before the machine name's quote", Edit(49, "\x07\"ブルーファルコン\"", "\x07"),
       R::kControlChar, true},
      {"an escape character inside the machine name's opening quote",
       Edit(49, "\"\x1bブルーファルコン\"", "\x1b"), R::kControlChar, true},
      {"a backspace inside the owner's closing quote",
       Edit(1, "\"山田太郎\x08\"(やまだたろう)", "\x08"), R::kControlChar, true},
      {"a number written without quotes, quoted twice",
       Edit(4, "\"ジョン・ドゥ\",\"\"20\"\",\"男\",3,2,1,7,12,4", "\"\"20"), R::kQuote, true},
      {"a stray quote in a number written without quotes, quoted",
       Edit(4, "\"ジョン・ドゥ\",\"2\"0\",\"男\",3,2,1,7,12,4", "\"2\"0"), R::kQuote, false},
      {"the emblem in <<>>", Edit(6, "紋章<<★>>〔１２〕［３］借金：１０００Ｃｒ", "<<"),
       R::kBracket, true},
      {"an emblem in ≪≫", Edit(6, "紋章≪★≫〔１２〕［３］借金：１０００Ｃｒ", "≪"), R::kBracket,
       true},
      {"the kills in ()", Edit(6, "紋章《★》(１２)［３］借金：１０００Ｃｒ", "("), R::kBracket,
       true},
      {"the draws in []", Edit(6, "紋章《★》〔１２〕[３]借金：１０００Ｃｒ", "["), R::kBracket,
       true},
      {"a blank inside the kills' brackets",
       Edit(6, "紋章《★》〔 １２〕［３］借金：１０００Ｃｒ", " "), R::kBracket, true},
      {"the kills' brackets swapped", Edit(6, "紋章《★》〕１２〔［３］借金：１０００Ｃｒ", "〕"),
       R::kBracket, true},
      {"the draws' brackets swapped", Edit(6, "紋章《★》〔１２〕］３［借金：１０００Ｃｒ", "］"),
       R::kBracket, true},
      // Swapped brackets around a number written otherwise than tova reads it: the swap alone
      // would change nothing in the report, so the one mend writes the number as tova reads it.
      {"draws swapped, a blank inside", Edit(6, "紋章《★》〔１２〕］ ３［借金：１０００Ｃｒ", "］"),
       R::kBracket, true},
      {"draws swapped, a full-width blank inside",
       Edit(6, "紋章《★》〔１２〕］　３［借金：１０００Ｃｒ", "］"), R::kBracket, true},
      {"draws swapped, a half-width digit",
       Edit(6, "紋章《★》〔１２〕］3［借金：１０００Ｃｒ", "］"), R::kBracket, true},
      {"kills swapped, digits of both widths",
       Edit(6, "紋章《★》〕 1２〔［３］借金：１０００Ｃｒ", "〕"), R::kBracket, true},
      {"the emblem's label left out", Edit(6, "《★》〔１２〕［３］借金：１０００Ｃｒ", "《"),
       R::kBracket, true},
      // The debt's ： left out on a line that holds the debt alone, behind the word 借金.
      {"the debt's ： left out behind 借金", Edit(6, "借金１０００Ｃｒ", "１"), R::kEmblemNumber,
       true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"the debt's ： left out behind 借金 and a blank", Edit(6, "借金　１０００Ｃｒ", "１"),
       R::kEmblemNumber, true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"the debt's ： left out behind 借金 and a half-width blank", Edit(6, "借金 １０００Ｃｒ", "１"),
       R::kEmblemNumber, true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"a debt behind an ASCII colon", Edit(6, "紋章《★》〔１２〕［３］借金:１０００Ｃｒ", ":"),
       R::kBracket, true},
      {"a designation's label misspelt",
       Edit(7, "出現位置［Ａ３］敵指定［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "指定"),
       R::kDesignationLabel, true},
      {"a designation in []",
       Edit(7, "出現位置［Ａ３］敵[赤い彗星]同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］", "["),
       R::kDesignationLabel, true},
      {"a designation not closed",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "同盟"),
       R::kDesignationUnclosed, true},
      {"the sensor type unquoted", Edit(14, "\"広域センサー\",0,0,2,1,LC", "LC"), R::kSensorType,
       true},
      {"the sensor type in lower case", Edit(14, "\"広域センサー\",0,0,2,1,\"lc\"", "\"lc"),
       R::kSensorType, true},
      {"the sensor type in full-width letters",
       Edit(14, "\"広域センサー\",0,0,2,1,\"ＬＣ\"", "\"Ｌ"), R::kSensorType, true},
      // The sensor type in quotes of another look, which tova reads as part of the type.
      {"the sensor type in single quotes", Edit(14, "\"広域センサー\",0,0,2,1,'LC'", "'LC"),
       R::kSensorType, true},
      {"the sensor type in backquotes", Edit(14, "\"広域センサー\",0,0,2,1,`LC`", "`LC"),
       R::kSensorType, true},
      {"the sensor type in curly quotes", Edit(14, "\"広域センサー\",0,0,2,1,“LC”", "“LC"),
       R::kSensorType, true},
      {"the sensor type in right curly quotes",
       Edit(14, "\"広域センサー\",0,0,2,1,”LC”", "”LC"), R::kSensorType, true},
      {"the sensor type between a quote and an apostrophe",
       Edit(14, "\"広域センサー\",0,0,2,1,\"LC'", "\"LC"), R::kSensorType, true},
      {"the sensor type in full-width quotes", Edit(14, "\"広域センサー\",0,0,2,1,＂lc＂", "＂lc"),
       R::kSensorType, true},
      {"an empty slot named with a full-width 0",
       Edit(33, "\"０\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", "\"０"), R::kEmptySlot, true},
      {"a marker hidden in an attribute",
       Edit(17, "\"ビームライフル\",\"右手\",\"a盾\",12,1,5,6,7,8,9,9,8,7,6", "a盾"),
       R::kHiddenMarker, false, "where the marker should stand"},

      // Contradictions: found at the value, never mended.
      {"a three-digit stance share", Edit(46, "100,0,0", "100"), R::kBeyondFormat, false},
      {"a two-digit TR", Edit(47, "1,0,0,12,0,0", "12"), R::kBeyondFormat, false},
      {"a stance split of 90", Edit(46, "30,40,20", "30"), R::kStanceSum, false},
      {"a stance split of 110", Edit(46, "50,30,30", "50"), R::kStanceSum, false},
      {"a negative stance share", Edit(46, "-10,80,30", "-10"), R::kNegativeValue, false},
      {"negative machines destroyed", Edit(4, pilot + "3,2,1,7,12,-4", "-4"), R::kNegativeValue,
       false},
      {"a negative reaction", Edit(51, "-120,8", "-120"), R::kNegativeValue, false},
      {"more wins than battles", Edit(4, pilot + "3,2,1,15,12,4", "15"), R::kWinsAboveBattles,
       false},
      {"wins and draws above the battles",
       Edit(6, "紋章《★》〔１２〕［６］借金：１０００Ｃｒ", "６"), R::kRecordAboveBattles, false},

      // What the report cuts or cannot show.
      {"the owner's name longer than its column",
       Edit(1, "\"あいうえおかきくけこさしすせそ\"", "あ"), R::kNameCut, false,
       "only a shorter name fits its column"},
      {"the frame's name longer than its column",
       Edit(8, "\"ライトフレーム・カスタム改良型\",5", "ラ"), R::kNameCut, false},
      {"two characters for the emblem", Edit(6, "紋章《★☆》〔１２〕［３］借金：１０００Ｃｒ", "★"),
       R::kEmblemCut, false, "only one character fits"},
      // The emblem not closed runs to the line's end.
      {"the emblem not closed", Edit(6, "紋章《★〔１２〕［３］借金：１０００Ｃｒ", "★"),
       R::kEmblemCut, false},
      {"a designation longer than its column",
       Edit(7, "出現位置［Ａ３］敵［あいうえおかきくけこさしすせそたちつてとなにぬ］", "あ"),
       R::kDesignationCut, false, "only a shorter designation fits"},
      {"a hit value past Z",
       Edit(17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,40,6,7,8,9,9,8,7,6", "40"),
       R::kCodePastZ, false, "which hit value was meant"},

      // A weapon slot's four lines in another order: put back where one order fits them.
      {"slot 1's last three lines turned",
       Bytes(Edited(17, 4, {lines[17], lines[19], lines[20], lines[18]}), 19, 1),
       R::kLinesExchanged, true, "", clean},
      {"slot 2's lines upside down",
       Bytes(Edited(21, 4, {lines[24], lines[23], lines[22], lines[21]}), 22, 1),
       R::kLinesExchanged, true, "", clean},
      {"slot 3's lines exchanged in pairs",
       Bytes(Edited(25, 4, {lines[26], lines[25], lines[28], lines[27]}), 26, 1),
       R::kLinesExchanged, true, "", clean},
      {"slot 4's fourth line first",
       Bytes(Edited(29, 4, {lines[32], lines[29], lines[30], lines[31]}), 30, 1),
       R::kLinesExchanged, true, "", clean},
      {"slot 6's lines in another order, its second and third alike",
       Bytes(Edited(37, 4, {lines[37], lines[40], lines[38], "0,0,0,0,0,3,1,5,30,0\r\n"}), 38,
             1),
       R::kLinesExchanged, false, "more than one order of the slot's four lines fits them"},
      {"a blank line after the pilot line", Bytes(Edited(5, 0, {"\r\n"}), 6, 1), R::kExtraLine,
       true, "", clean},

      // A read line in the place of a line that tova does not read beside it, and that line in
      // the read line's place: the two exchanged.
      {"the frame line below the line after it",
       Bytes(Edited(8, 2, {lines[9], lines[8]}), 9, 1), R::kLinesExchanged, true, "", clean},
      {"the pilot line below the line after it",
       Bytes(Edited(4, 2, {lines[5], lines[4]}), 5, 1), R::kLinesExchanged, true, "", clean},
      {"the pilot line above the line before it",
       Bytes(Edited(3, 2, {lines[4], lines[3]}), 4, 1), R::kLinesExchanged, true, "", clean},
      {"the reaction line a line early, its own line blank",
       Bytes(Edited(50, 2, {lines[51], "\r\n"}), 51, 1), R::kLinesExchanged, true},
      // Each fits the other's place only nearly: the engine line's figure is read past.
      {"the engine and armour lines exchanged",
       Bytes(Edited(12, 2, {lines[13], lines[12]}), 13, 1), R::kLinesExchanged, true, "", clean},
      // A name that goes on on the next line, inside its quotes: the line broken in two.
      {"the machine name continued on the next line",
       Bytes(Edited(49, 1, {lines[49].substr(0, 7) + "\r\n", lines[49].substr(7)}), 50, 8),
       R::kSplitLine, true, "", clean},

      // A closing quote behind its comma, where tova reads the comma or the quote into a value.
      {"the frame's closing quote behind its comma", Edit(8, "\"ライトフレーム,\"5", ",\"5"),
       R::kQuote, true},
      // \" escapes around a value that is not a name alone on its line.
      {"a weapon's hand in escaped quotes",
       Edit(17, "\"ビームライフル\",\\\"右手\\\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "\\"),
       R::kQuoteEscape, true},
      // The debt without its ：, a half-width C behind it.
      {"the debt without its colon, a half-width C behind it",
       Edit(6, "紋章《★》〔１２〕［３］借金１０００C", "１０００"), R::kEmblemNumber, true},
      // A comma typed twice where tova does not read commas in a row as one.
      {"a comma typed twice before the mobility", Edit(51, "120,,8", ",8"), R::kSeparator,
       true},
      {"a comma typed twice in the money line", Edit(0, "5000,,300", ",300"), R::kSeparator,
       true},
      {"a comma before the pilot's quote", Edit(4, ",\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4", ","),
       R::kSeparator, true},
      {"semicolons for the stance's commas", Edit(46, "30;40;30", "30;"), R::kSeparator, true},
      // A designation's label written in other words that tova does not know.
      {"the appearance position labelled 出現地点",
       Edit(7, "出現地点［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "出現地点"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the enemy labelled 敵機",
       Edit(7, "出現位置［Ａ３］敵機［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "敵機"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the alliance labelled 同盟軍",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星］同盟軍［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "同盟軍"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the team labelled チーム名",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム名［ＴＥＡＭ１］",
            "チーム名"),
       R::kDesignationLabel, false, "left to the game master"},
      // The プロコマ's ／ written more than once.
      {"the プロコマ's ／ doubled",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／／高速演算\",\"ＭＤ３型\",0,2,3", "／高速"),
       R::kSeparator, true},
      {"the プロコマ's ／ written three times",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／／／高速演算\",\"ＭＤ３型\",0,2,3",
            "／／高速"),
       R::kSeparator, true},
      // A value that no reader uses left empty: the values after it move.
      {"the sensor's value 2 left empty", Edit(14, "\"広域センサー\",0,,2,1,\"LC\"", ",2,1"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"the auxiliary movement's value 2 left empty", Edit(15, "\"ホバー\",,2,3", ",2,3"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"the amplifier's value 3 left empty", Edit(48, "\"ブースター\",20,,0,30", ",0,30"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"a comma within the sensor type's quotes",
       Edit(14, "\"広域センサー\",0,0,2,1,\"LC,\"", "\"LC,"), R::kSensorType, false,
       "the comma may belong"},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

}  // namespace
}  // namespace tova
