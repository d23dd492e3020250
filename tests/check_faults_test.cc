// The faults a player makes in a sheet, one table per family of rules run through the checker
// in-process (what each row is held to is in check_faults.h): the file, the lines, the
// contradictions and what the report cuts; the values' table is check_faults_values_test.cc.

#include <string>
#include <vector>

#include "check/file_encoding.h"
#include "check/rules.h"
#include "check_faults.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using faults::Bytes;
using faults::Edit;
using faults::Edited;
using faults::ExpectFoundOnce;
using faults::FaultRow;
using faults::Fixture;
using test::Example;
using test::ExampleLines;
using test::Join;
using test::Sjis;
using test::Utf8;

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

TEST(FileFaults, EachIsFoundOnceAtItsPlaceAndMendedWhereCertain) {
  using R = RuleCode;
  const std::vector<std::string> lines = ExampleLines();
  const std::string clean = Join(lines);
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
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

TEST(LineFaults, EachIsFoundOnceAtItsPlaceAndMendedWhereCertain) {
  using R = RuleCode;
  const std::vector<std::string> lines = ExampleLines();
  const std::string clean = Join(lines);
  const std::vector<std::string> broken = PilotLineBroken(false);
  const std::vector<std::string> slot1(lines.begin() + 17, lines.begin() + 21);
  const std::string header = Sjis("機体返却申請書\r\n返却日\r\n");
  const FaultRow kRows[] = {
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
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

TEST(ContradictionFaults, EachIsFoundOnceAtItsValueAndNeverMended) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const FaultRow kRows[] = {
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
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

TEST(ReportFaults, EachIsFoundOnceAtItsPlaceAndNeverMended) {
  using R = RuleCode;
  const FaultRow kRows[] = {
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
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

}  // namespace
}  // namespace tova
