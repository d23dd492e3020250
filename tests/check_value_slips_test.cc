// Slips of the hand in a sheet's values, as classes: the edits that tova reads exactly as the
// player meant (a comma typed twice where commas in a row are one, +0 for a 0, a closing quote
// typed behind its comma) stay quiet; the ones that change tova's report are found on their
// line and --fix gives the report of the sheet as meant: the debt without its ： and with any
// unit behind it, \" escapes around any value, a quote behind its comma where the next value
// is not cut at quotes, a comma typed twice where tova reads on to the line's end, commas
// before the pilot's quote, numbers parted by ; / : . or blanks, blanks inside a quote where
// the report shows them. tova itself, run on both sheets, says which edits matter.

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Places;
using test::Report;
using test::Session;

struct SlipRow {
  int line;          // the example's entry line (0-based) that the slip replaces
  std::string text;  // UTF-8
};

std::string Edited(const SlipRow& row) { return test::WithLine(row.line, row.text); }

// tova's report of a sheet, from the real program: START.txt's bytes.
std::string TovaReport(const std::string& sheet) {
  test::ScratchDir dir;
  dir.write("RSK01.TXT", sheet);
  test::RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

TEST(ValueSlips, EditsThatTovaReadsAsMeantStayQuiet) {
  const SlipRow kRows[] = {
      // A comma typed twice, beside a pair of values that could be one number (8,900), before
      // the line's last value, and before a negative figure.
      {23, "0,,1,0,3,0,7,2,8,900,0"},
      {23, "0,1,0,3,0,7,2,,8,900,0"},
      {23, "0,1,0,3,0,7,2,8,900,,0"},
      {31, "0,,0,-1,1,20,20,2,15,2000,0"},
      // ... and on the COM line, before the texts whose places count (プロコマ, MD).
      {10, "\"標準ＣＯＭ\",4,0,,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"},
      {10, "\"標準ＣＯＭ\",4,,0,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"},
      // +0 for a TR of 0, which tova reads and shows as 0.
      {47, "1,+0,0,2,0,0"},
      {47, "1,0,0,2,0,+0"},
      // A closing quote behind its comma, where the next value is cut at quotes too, or no
      // value follows that tova reads.
      {12, "\"Ｖ８エンジン,\"120"},
      {15, "\"ホバー,\"0,2,3"},
      {14, "\"広域センサー,\"0,0,2,1,\"LC\""},
      {58, "\"整備\",\"佐藤整備士,\"160"},
      {17, "\"ビームライフル,\"\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
      {17, "\"ビームライフル\",\"右手,\"\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
      {10, "\"標準ＣＯＭ\",4,0,\"戦術,\"\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"},
      {10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／高速演算,\"\"ＭＤ３型\",0,2,3"},
      {10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型,\"0,2,3"},
      // Blanks inside a closing quote, where the name fills its column with blanks anyway.
      {8, "\"ライトフレーム \",5"},
      {1, "\"山田太郎 \"(やまだたろう)"},
      {17, "\"ビームライフル \",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
      // ... also in an empty slot's empty texts.
      {33, "\"0\",\"\",\",\"0,0,0,0,0,0,0,0,0,0,0"},
      {33, "\"0,\"\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"},
  };
  const std::string meant = TovaReport(Example());
  for (const SlipRow& row : kRows) {
    const std::string bytes = Edited(row);
    EXPECT_TRUE(meant == TovaReport(bytes)) << row.text << ": tova reads it otherwise";
    test::ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const test::ProgramResult r = test::RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(0, r.status) << row.text;
    EXPECT_EQ("", r.out) << "「" << row.text << "」";
  }
}

TEST(ValueSlips, EditsThatChangeTheReportAreFoundAndMended) {
  const std::string debt = "紋章《★》〔１２〕［３］借金";
  const std::string weapon = "\"ビームライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6";
  const struct {
    SlipRow slip;
    RuleCode code;
  } kRows[] = {
      // The debt without its ：, whatever unit stands behind it, in either width or none.
      {{6, debt + "１０００C"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００Cr"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００ C"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００c"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００ｃｒ"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００ＣＲ"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００G"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００円"}, RuleCode::kEmblemNumber},
      {{6, debt + "１０００"}, RuleCode::kEmblemNumber},
      {{6, debt + "1000C"}, RuleCode::kEmblemNumber},
      {{6, debt + "　１０００C"}, RuleCode::kEmblemNumber},
      // \" escapes around values of every kind: at both ends, or at one.
      {{8, "\\\"ライトフレーム\\\",5"}, RuleCode::kQuoteEscape},
      {{8, "\\\"ライトフレーム\",5"}, RuleCode::kQuoteEscape},
      {{8, "\"ライトフレーム\\\",5"}, RuleCode::kQuoteEscape},
      {{4, "\"ジョン・ドゥ\",20,\\\"男\\\",3,2,1,7,12,4"}, RuleCode::kQuoteEscape},
      {{4, "\\\"ジョン・ドゥ\\\",20,\"男\",3,2,1,7,12,4"}, RuleCode::kQuoteEscape},
      {{10, "\"標準ＣＯＭ\",4,0,\\\"戦術\\\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"},
       RuleCode::kQuoteEscape},
      {{10, "\"標準ＣＯＭ\",4,0,\"戦術\",\\\"戦術／高速演算\\\",\"ＭＤ３型\",0,2,3"},
       RuleCode::kQuoteEscape},
      {{12, "\\\"Ｖ８エンジン\\\",120"}, RuleCode::kQuoteEscape},
      {{13, "\\\"複合装甲\\\",2,3,1,1,1,1"}, RuleCode::kQuoteEscape},
      {{14, "\"広域センサー\",0,0,2,1,\\\"LC\\\""}, RuleCode::kQuoteEscape},
      {{16, "\\\"射出座席\\\",2"}, RuleCode::kQuoteEscape},
      {{17, "\"ビームライフル\",\"右手\",\\\"射撃\\\",12,1,5,6,7,8,9,9,8,7,6"},
       RuleCode::kQuoteEscape},
      {{17, "\"ビームライフル\\\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
       RuleCode::kQuoteEscape},
      {{33, "\\\"0\\\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"}, RuleCode::kQuoteEscape},
      {{58, "\"整備\",\\\"佐藤整備士\\\",160"}, RuleCode::kQuoteEscape},
      {{58, "\\\"整備\\\",\\\"佐藤整備士\\\",160"}, RuleCode::kQuoteEscape},
      // A closing quote behind its comma, where the value after it is cut at commas alone or
      // the roster reads the line by its quotes.
      {{8, "\"ライトフレーム,\"5"}, RuleCode::kQuote},
      {{10, "\"標準ＣＯＭ,\"4,0,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"}, RuleCode::kQuote},
      {{17, "\"ビームライフル\",\"右手\",\"射撃,\"12,1,5,6,7,8,9,9,8,7,6"}, RuleCode::kQuote},
      {{4, "\"ジョン・ドゥ,\"20,\"男\",3,2,1,7,12,4"}, RuleCode::kQuote},
      // A comma typed twice before a value that tova reads to the line's end or to a quote,
      // not at commas, and on the money line, which tova scans as two numbers.
      {{51, "120,,8"}, RuleCode::kSeparator},
      {{46, "30,40,,30"}, RuleCode::kSeparator},
      {{14, "\"広域センサー\",0,0,2,1,,\"LC\""}, RuleCode::kSeparator},
      {{18, "3,4,5,6,7,8,9,9,9,,2"}, RuleCode::kSeparator},
      {{48, "\"ブースター\",20,0,0,,30"}, RuleCode::kSeparator},
      {{4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,,4"}, RuleCode::kSeparator},
      {{0, "5000,,300"}, RuleCode::kSeparator},
      {{0, ",5000,300"}, RuleCode::kSeparator},
      // Numbers parted by another mark than a comma, where the line holds too few values.
      {{46, "30;40;30"}, RuleCode::kSeparator},
      {{46, "30/40/30"}, RuleCode::kSeparator},
      {{46, "30 40 30"}, RuleCode::kSeparator},
      {{46, "30.40.30"}, RuleCode::kSeparator},
      {{47, "1;0;0;2;0;0"}, RuleCode::kSeparator},
      {{51, "120;8"}, RuleCode::kSeparator},
      {{4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,7:12:4"}, RuleCode::kSeparator},
      {{31, "0,0,-1,1,20,20,2;15,2000,0"}, RuleCode::kSeparator},
      // Blanks right inside an opening quote, which the report shows before the text.
      {{8, "\" ライトフレーム\",5"}, RuleCode::kQuote},
      {{8, "\"　ライトフレーム\",5"}, RuleCode::kQuote},
      {{12, "\"  Ｖ８エンジン\",120"}, RuleCode::kQuote},
      {{17, "\"ビームライフル\",\" 右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"}, RuleCode::kQuote},
      {{1, "\" 山田太郎\"(やまだたろう)"}, RuleCode::kQuote},
      {{49, "\"　ブルーファルコン\""}, RuleCode::kQuote},
      // ... and inside a closing quote, where the report shows them behind the text.
      {{49, "\"ブルーファルコン \""}, RuleCode::kQuote},
      {{12, "\"Ｖ８エンジン \",120"}, RuleCode::kQuote},
      {{13, "\"複合装甲　\",2,3,1,1,1,1"}, RuleCode::kQuote},
      // Commas before the pilot's quote, which the roster shows for the name.
      {{4, ",\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4"}, RuleCode::kSeparator},
      {{4, " ,\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4"}, RuleCode::kSeparator},
      {{4, ",,\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4"}, RuleCode::kSeparator},
  };
  const std::string meant = Report(Example());
  for (const auto& row : kRows) {
    const std::string bytes = Edited(row.slip);
    EXPECT_TRUE(meant != Report(bytes)) << row.slip.text << ": the edit is harmless";
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    bool found = false;
    for (const Finding& f : check.findings) {
      found = found || (f.line == row.slip.line + 1 && f.code == row.code);
    }
    EXPECT_TRUE(found) << "「" << row.slip.text << "」\n" << Places(check.findings);
    const FixOutcome fix = fix_entry_bytes(Session(), bytes, "RSK01.TXT");
    EXPECT_TRUE(meant == Report(fix.bytes)) << "「" << row.slip.text << "」: mended otherwise\n"
                                            << Places(fix.findings);
  }
}

}  // namespace
}  // namespace tova
