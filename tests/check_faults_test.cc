// The faults a player makes in a sheet, each found once by its rule at its line and column, and
// mended where the mend is certain.

#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::WithLine;

// A fault of one class, as one sheet: found once, at its line and column, by its rule.
struct FaultRow {
  const char* what;
  int line;          // entry line replaced (0-based; the file's line is one more)
  std::string text;  // UTF-8
  RuleCode code;
  std::string at;  // the finding points at the first occurrence of this text in the line
  bool fixable;
};

void ExpectFoundOnce(const FaultRow& row) {
  const std::string bytes = WithLine(row.line, row.text);
  {
    // Said in Japanese by tova-check itself, without English outside the quotes.
    test::ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const test::ProgramResult r = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8",
                                                              TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(std::vector<std::string>{}, test::JapaneseFindingFaults(r.out)) << row.what;
  }
  EXPECT_TRUE(Report(Example()) != Report(bytes)) << row.what << ": the edit changes nothing";
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << row.what << "\n" << Places(check.findings);
  const Finding& f = check.findings[0];
  EXPECT_EQ(row.line + 1, f.line) << row.what;
  EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.what;
  EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
  EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
  EXPECT_TRUE(!f.fixable || rule_of(f.code).mendable) << row.what << ": its rule is never mended";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.what;
  if (f.fixable) {
    // The mend gives tova's report of the example.
    EXPECT_TRUE(Report(Example()) == Report(with_mends(bytes, {f}))) << row.what;
  } else {
    EXPECT_FALSE(f.why_not.empty()) << row.what;
  }
}

// The generic value rule: a value that is not of its kind is found, and what tova reads is
// said; no mend where the meaning is not clear.
TEST(ValueKinds, EveryValueNotOfItsKindIsFoundWithWhatTovaReads) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const FaultRow kRows[] = {
      {"a decimal point in a modifier", 4, pilot + "2.5,2,1,7,12,4", R::kValueKind, "2.5", false},
      {"a letter O for a zero", 4, pilot + "3,2,1,7,1O,4", R::kValueKind, "1O", false},
      {"a number in kanji", 4, pilot + "3,2,1,七,12,4", R::kValueKind, "七", false},
      {"a unit behind a count", 51, "120,9マス", R::kValueKind, "9", false},
      {"a number too large for 16 bits", 58, "\"整備\",\"佐藤整備士\",99999", R::kValueKind,
       "99999", false},
      {"a decimal point in the money", 0, "5000.00,300.00", R::kValueKind, "5", false},
      {"a look-alike minus", 13, "\"簡易装甲\",1,ー1,0,0,0,0", R::kValueKind, "ー1", false},
      {"a word for a figure", 8, "\"ライトフレーム\",five", R::kValueKind, "five", false},
      {"a name read as no item", 17, "\"0式ライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6",
       R::kValueKind, "0式", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

// The recognised mistakes keep their own rule, message and mend.
TEST(ValueKinds, RecognisedMistakesKeepTheirRuleAndMend) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const FaultRow kRows[] = {
      {"full-width digits", 51, "１２０,8", R::kFullwidthDigits, "１", true},
      {"full-width digits with a full-width sign", 8, "\"ライトフレーム\",＋５",
       R::kFullwidthDigits, "＋", true},
      {"a number in quotes where it is cut at commas", 51, "\"120\",8", R::kQuote, "\"", true},
      {"a thousands separator between values", 19, "1,0,0,2,3,5,1,12,1,500,10", R::kSeparator,
       ",500", true},
      {"a half-width slash in the プロコマ", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術/高速演算\",\"ＭＤ３型\",0,2,3", R::kSeparator, "/",
       true},
      {"look-alike quotes around a name", 4, "「ジョン・ドゥ」,20,\"男\",3,2,1,7,12,4",
       R::kQuote, "「", true},
      {"curly quotes around a name", 49, "“ブルーファルコン”", R::kQuote, "“", true},
      {"blanks before a quoted value", 4, "\"ジョン・ドゥ\",20,  \"男\",3,2,1,7,12,4",
       R::kSeparator, "  \"男", true},
      {"blanks after a quoted value", 4, "\"ジョン・ドゥ\" ,20,\"男\",3,2,1,7,12,4",
       R::kSeparator, " ,20", true},
      {"an ideographic comma between numbers", 19, "1,0,0,2,3,5,1,12,1500、10", R::kSeparator,
       "、", true},
      {"ASCII single quotes around a name", 8, "'ライトフレーム',5", R::kQuote, "'", true},
      {"full-width double quotes around a name", 49, "＂ブルーファルコン＂", R::kQuote, "＂", true},
      {"backquotes around a weapon's name", 17,
       "`ビームライフル`,\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", R::kQuote, "`", true},
      {"a debt behind an ASCII colon", 6, "紋章《★》〔１２〕［３］借金:１０００Ｃｒ", R::kBracket,
       ":", true},
      {"an emblem in ≪≫", 6, "紋章≪★≫〔１２〕［３］借金：１０００Ｃｒ", R::kBracket, "≪", true},
      {"the draws' brackets swapped", 6, "紋章《★》〔１２〕］３［借金：１０００Ｃｒ", R::kBracket,
       "］", true},
      {"a quote inside a name", 4, "\"ジョン・\"\"ＪＤ\"\"・ドゥ\",20,\"男\",3,2,1,7,12,4",
       R::kQuote, "\"\"Ｊ", false},
      {"a number written without quotes, quoted twice", 4,
       "\"ジョン・ドゥ\",\"\"20\"\",\"男\",3,2,1,7,12,4", R::kQuote, "\"\"20", true},
      {"a stray quote in a number written without quotes, quoted", 4,
       "\"ジョン・ドゥ\",\"2\"0\",\"男\",3,2,1,7,12,4", R::kQuote, "\"2\"0", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

TEST(Contradictions, FoundAtTheValueAndNeverMended) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",3,2,1,";
  const FaultRow kRows[] = {
      {"a three-digit stance share", 46, "100,0,0", R::kBeyondFormat, "100", false},
      {"a stance split of 90", 46, "30,40,20", R::kStanceSum, "30", false},
      {"a stance split of 110", 46, "50,30,30", R::kStanceSum, "50", false},
      {"a negative stance share", 46, "-10,80,30", R::kNegativeValue, "-10", false},
      {"a two-digit TR", 47, "1,0,0,12,0,0", R::kBeyondFormat, "12", false},
      {"more wins than battles", 4, pilot + "15,12,4", R::kWinsAboveBattles, "15", false},
      {"wins and draws above the battles", 6, "紋章《★》〔１２〕［６］借金：１０００Ｃｒ",
       R::kRecordAboveBattles, "６", false},
      {"negative machines destroyed", 4, pilot + "7,12,-4", R::kNegativeValue, "-4", false},
      {"a negative reaction", 51, "-120,8", R::kNegativeValue, "-120", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

// The alignment of the lines as a whole: a block left out, extra, pasted twice, two lines
// exchanged or one broken in two is one finding where the alignment breaks.
TEST(Alignment, EachFaultOfTheLinesIsOneFindingWhereItBreaks) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  auto edited = [&](size_t at, size_t remove, std::vector<std::string> insert) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + remove));
    l.insert(l.begin() + static_cast<long>(at), insert.begin(), insert.end());
    return Join(l);
  };
  const std::vector<std::string> slot1(lines.begin() + 17, lines.begin() + 21);
  using R = RuleCode;
  const struct {
    const char* what;
    std::string bytes;
    int line;
    RuleCode code;
    bool fixable;
  } kRows[] = {
      {"a line left out", edited(13, 1, {}), 14, R::kMissingLine, false},
      {"two lines left out", edited(13, 2, {}), 14, R::kMissingLine, false},
      // Far out of place: the alignment's whole band is worked out.
      {"twelve lines left out", edited(41, 12, {}), 42, R::kMissingLine, false},
      {"an unread line left out", edited(5, 1, {}), 6, R::kMissingLine, true},
      {"an extra blank line", edited(13, 0, {"\r\n"}), 14, R::kExtraLine, true},
      {"three extra blank lines", edited(13, 0, {"\r\n", "\r\n", "\r\n"}), 14, R::kExtraLine,
       true},
      {"an extra line of text", edited(8, 0, {Sjis("メモ") + "\r\n"}), 9, R::kExtraLine, false},
      {"a weapon slot pasted twice", edited(21, 0, slot1), 22, R::kExtraLine, true},
      {"two lines exchanged", edited(46, 2, {lines[47], lines[46]}), 47, R::kLinesExchanged,
       true},
      {"a line broken in two",
       edited(13, 1, {lines[13].substr(0, 10) + "\r\n", lines[13].substr(10)}), 14,
       R::kSplitLine, true},
      {"a blank line before the header",
       "\r\n" + Sjis("機体返却申請書\r\n返却日\r\n") + Example(), 1, R::kExtraLine, true},
      {"a header given twice",
       Sjis("機体返却申請書\r\n返却日\r\n機体返却申請書\r\n返却日\r\n") + Example(), 3,
       R::kHeader, true},
  };
  for (const auto& row : kRows) {
    EXPECT_TRUE(Report(Example()) != Report(row.bytes)) << row.what << ": the edit changes nothing";
    const EntryCheck check = check_entry_bytes(Session(), row.bytes, "RSK01.TXT");
    ASSERT_EQ(1u, check.findings.size()) << row.what << "\n" << Places(check.findings);
    const Finding& f = check.findings[0];
    EXPECT_EQ(row.line, f.line) << row.what;
    EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
    EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
    EXPECT_TRUE(mend_keeps_meaning(f, row.bytes)) << row.what;
  }
}

// Swapped brackets around a number that is itself written otherwise than tova reads it (a
// blank before it, half-width digits): the swap alone would change nothing in the report, so
// the one mend writes the number as tova reads it, too.
TEST(Brackets, SwappedBracketsAroundANumberWrittenOtherwise) {
  using R = RuleCode;
  const FaultRow kRows[] = {
      {"draws swapped, a blank inside", 6, "紋章《★》〔１２〕］ ３［借金：１０００Ｃｒ", R::kBracket,
       "］", true},
      {"draws swapped, a full-width blank inside", 6, "紋章《★》〔１２〕］　３［借金：１０００Ｃｒ",
       R::kBracket, "］", true},
      {"draws swapped, a half-width digit", 6, "紋章《★》〔１２〕］3［借金：１０００Ｃｒ",
       R::kBracket, "］", true},
      {"kills swapped, digits of both widths", 6, "紋章《★》〕 1２〔［３］借金：１０００Ｃｒ",
       R::kBracket, "〕", true},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

}  // namespace
}  // namespace tova
