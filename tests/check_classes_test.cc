// The classes of mistake that no quote, comma or bracket out of place gives away, each as a
// table of sheets: an indented line, the numbers of the emblem line that tova reads in part or
// not at all, values on the wrong line of a weapon slot, a プロコマ without its ／. Each sheet
// is the example RSK01.TXT with one line replaced; the rows were written from the entry format
// (what each line holds and how tova cuts it), several per class, and every fault row is first
// held against tova's own report of the sheet. Beside each table, edits of the same lines that
// tova reads as meant stay quiet.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check/comparison.h"
#include "check/entry_check.h"
#include "check/rules.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

CheckSession& Session() {
  static CheckSession session;
  return session;
}

std::string Example() {
  return test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT");
}

// The example with its entry lines (0-based) replaced by UTF-8 texts.
std::string WithLines(const std::vector<std::pair<int, std::string>>& edits) {
  std::vector<std::string> lines = test::LinesOf(Example());
  for (const auto& edit : edits)
    lines[static_cast<size_t>(edit.first)] = Sjis(edit.second) + "\r\n";
  return test::Join(lines);
}

std::string Report(const std::string& bytes) { return report_projection(bytes, "RSK01.TXT"); }

std::string Places(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
            rule_code_text(f.code) + (f.fixable ? " [fixable]" : "") + "  " + f.message + "\n";
  }
  return text;
}

struct ClassRow {
  const char* what;
  int line;          // entry line replaced (0-based; the file's line is one more)
  std::string text;  // UTF-8
  RuleCode code;
  std::string at;          // the finding points at the first occurrence of this text in the line
  bool fixable;            // and then its mend gives the report of the line as meant
  std::string meant = "";  // UTF-8, the line as meant; empty: the example's line
};

// One finding, by its rule, at its place; a mend only where it is certain, and then tova's
// report of the mended sheet is the example's; no mend otherwise, with the reason.
void ExpectFoundOnce(const ClassRow& row) {
  const std::string bytes = WithLines({{row.line, row.text}});
  const std::string meant = row.meant.empty() ? Example() : WithLines({{row.line, row.meant}});
  ASSERT_TRUE(Report(meant) != Report(bytes)) << row.what << ": the edit changes nothing";
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << row.what << "\n" << Places(check.findings);
  const Finding& f = check.findings[0];
  EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
  EXPECT_EQ(row.line + 1, f.line) << row.what;
  EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.what;
  EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
  EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.what;
  if (f.fixable) {
    EXPECT_TRUE(Report(meant) == Report(with_mends(bytes, {f}))) << row.what;
  } else {
    EXPECT_FALSE(f.why_not.empty()) << row.what;
  }
}

// Edits that tova reads as the example: no finding at all.
void ExpectQuiet(const char* what, const std::vector<std::pair<int, std::string>>& edits) {
  const std::string bytes = WithLines(edits);
  ASSERT_TRUE(Report(Example()) == Report(bytes)) << what << ": the edit is not harmless";
  EXPECT_EQ("", Places(check_entry_bytes(Session(), bytes, "RSK01.TXT").findings)) << what;
}

const char kPilot[] = "\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4";
const char kSlot1[] = "\"ビームライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6";

TEST(IndentedLines, ALineBegunWithBlanksBeforeItsTextIsMendedByTakingThemAway) {
  using R = RuleCode;
  const ClassRow kRows[] = {
      {"two spaces before the frame", 8, "  \"ライトフレーム\",5", R::kIndentedLine, " ", true},
      {"a tab before the frame", 8, "\t\"ライトフレーム\",5", R::kIndentedLine, "\t", true},
      {"a full-width space before the frame", 8, "　\"ライトフレーム\",5", R::kIndentedLine, "　",
       true},
      {"spaces before the pilot", 4, std::string("    ") + kPilot, R::kIndentedLine, " ", true},
      {"a tab before a weapon", 17, std::string("\t") + kSlot1, R::kIndentedLine, "\t", true},
      {"spaces before the mechanic's line", 58, "  \"整備\",\"佐藤整備士\",160", R::kIndentedLine,
       " ", true},
      {"spaces before an unquoted frame", 8, "  ライトフレーム,5", R::kIndentedLine, " ", true,
       "ライトフレーム,5"},
      {"a tab and spaces before the sensor", 14, "\t  \"広域センサー\",0,0,2,1,\"LC\"",
       R::kIndentedLine, "\t", true},
      {"spaces before the armour", 13, "   \"複合装甲\",2,3,1,1,1,1", R::kIndentedLine, " ", true},
      {"a full-width space before the reaction", 51, "　120,8", R::kIndentedLine, "　", true},
      {"full-width spaces before the stance", 46, "　　30,40,30", R::kIndentedLine, "　", true},
      {"a space and a full-width space before a slot's third line", 19,
       " 　1,0,0,2,3,5,1,12,1500,10", R::kIndentedLine, " ", true},
  };
  for (const ClassRow& row : kRows) ExpectFoundOnce(row);
}

TEST(IndentedLines, LinesThatBeginWithANumberOrABracketReadAlikeIndented) {
  const struct {
    const char* what;
    int line;
    const char* text;
  } kRows[] = {
      {"the stance line", 46, "  30,40,30"},
      {"the TR line behind a tab", 47, "\t1,0,0,2,0,0"},
      {"a slot's second line", 18, "   3,4,5,6,7,8,9,9,9,2"},
      {"the reaction line", 51, " 120,8"},
      {"the emblem line", 6, "  紋章《★》〔１２〕［３］借金：１０００Ｃｒ"},
      {"the designation line", 7,
       "\t出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"},
      {"the money line", 0, "  5000,300"},
  };
  for (const auto& row : kRows) ExpectQuiet(row.what, {{row.line, row.text}});
}

TEST(EmblemNumbers, NumbersTovaReadsInPartOrNotAtAllAreFoundWithTheirCause) {
  using R = RuleCode;
  const ClassRow kRows[] = {
      // Behind their brackets, but read in part.
      // A figure in 万 or 千 may be a round sum: named, not mended.
      {"万 after the debt", 6, "紋章《★》〔１２〕［３］借金：１万Ｃｒ", R::kEmblemNumber, "１万",
       false, "紋章《★》〔１２〕［３］借金：１００００Ｃｒ"},
      {"千 after the debt", 6, "紋章《★》〔１２〕［３］借金：２千Ｃｒ", R::kEmblemNumber, "２千",
       false},
      {"万 that makes more than five digits", 6, "紋章《★》〔１２〕［３］借金：５００万Ｃｒ",
       R::kEmblemNumber, "５００万", false},
      {"six digits of debt", 6, "紋章《★》〔１２〕［３］借金：１２３４５６Ｃｒ", R::kEmblemNumber,
       "１２３４５６", false},
      {"six digits of kills", 6, "紋章《★》〔１２３４５６〕［３］借金：１０００Ｃｒ",
       R::kEmblemNumber, "１２３４５６", false},
      {"a thousands separator in the debt", 6, "紋章《★》〔１２〕［３］借金：１，０００Ｃｒ",
       R::kEmblemNumber, "１，", true},
      {"an ASCII comma in the debt", 6, "紋章《★》〔１２〕［３］借金：１,０００Ｃｒ",
       R::kEmblemNumber, "１,", true},
      // The debt's ：.
      {"no ： before the debt", 6, "紋章《★》〔１２〕［３］借金１０００Ｃｒ", R::kEmblemNumber,
       "１０００", true},
      {"no ： and half-width digits", 6, "紋章《★》〔１２〕［３］借金1000Ｃｒ", R::kEmblemNumber,
       "1000", true},
      {"a doubled ：", 6, "紋章《★》〔１２〕［３］借金：：１０００Ｃｒ", R::kEmblemNumber,
       "：１０００", true},
      {"a ： behind the label of the emblem", 6, "紋章：《★》〔１２〕［３］借金：１０００Ｃｒ",
       R::kEmblemNumber, "：", false},
      // Kills and draws without their brackets, or behind other text in them.
      {"kills without brackets", 6, "紋章《★》１２［３］借金：１０００Ｃｒ", R::kEmblemNumber,
       "１２", false},
      {"draws without brackets", 6, "紋章《★》〔１２〕３借金：１０００Ｃｒ", R::kEmblemNumber, "３",
       false},
      {"draws closed but not opened", 6, "紋章《★》〔１２〕引分３］借金：１０００Ｃｒ",
       R::kEmblemNumber, "３", false},
      {"a word before the kills inside their brackets", 6,
       "紋章《★》〔撃墜１２〕［３］借金：１０００Ｃｒ", R::kEmblemNumber, "１２", false},
      {"a word before the draws inside their brackets", 6,
       "紋章《★》〔１２〕［計３］借金：１０００Ｃｒ", R::kEmblemNumber, "３", false},
  };
  for (const ClassRow& row : kRows) ExpectFoundOnce(row);
}

TEST(EmblemNumbers, NumbersTovaReadsAsWrittenStayQuiet) {
  const char* const kLines[] = {
      "紋章《★》〔１２〕［３］借金：１０００Ｃｒ　第３期",  // a note behind a whole line
      "紋章《★》〔１２〕［３］借金：１０００Ｃｒ 2nd",      // digits inside a word
      "エンブレム《★》殺害〔１２〕引分［３］借金：１０００Ｃｒ",
      "紋章《★》〔１２〕［３］借金：１０００Ｃｒ（１０回払い）",
  };
  for (const char* line : kLines) ExpectQuiet(line, {{6, line}});
  // Read as written, though not as the example: digits in the emblem are its text, five
  // digits are read whole.
  for (const char* line :
       {"紋章《７》〔１２〕［３］借金：１０００Ｃｒ", "紋章《★》〔１２〕［３］借金：９９９９９Ｃｒ",
        "紋章《３》〔１２〕［３］借金：１０００Ｃｒ"}) {
    EXPECT_EQ("",
              Places(check_entry_bytes(Session(), WithLines({{6, line}}), "RSK01.TXT").findings))
        << line;
  }
}

TEST(MisplacedValues, ValuesOnTheWrongLineOfASlotAreFound) {
  using R = RuleCode;
  const ClassRow kRows[] = {
      {"a filled slot's blank fourth line", 20, "", R::kMisplacedValue, "", false},
      {"a プロコマ without its ／", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術高速演算\",\"ＭＤ３型\",0,2,3", R::kMisplacedValue,
       "戦術高速", false},
      {"a プロコマ with nothing behind its ／", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／\",\"ＭＤ３型\",0,2,3", R::kMisplacedValue, "戦術／",
       false},
      {"a プロコマ that is only its ／ and one text", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\",\"／高速演算\",\"ＭＤ３型\",0,2,3", R::kMisplacedValue,
       "／高速", false},
  };
  for (const ClassRow& row : kRows) ExpectFoundOnce(row);
}

// TR figures written on the slots' fourth lines, the TR line left with none: each slot's
// figure is found there, and the TR line is named.
TEST(MisplacedValues, TrFiguresOnTheFourthLinesBesideATrLineThatGivesNone) {
  const struct {
    const char* what;
    const char* tr_line;
  } kRows[] = {
      {"all 0", "0,0,0,0,0,0"},
      {"blank", ""},
      {"commas alone", ",,,,,"},
  };
  for (const auto& row : kRows) {
    // The TRs of slots 1 and 4 as the example's TR line gives them.
    const std::string bytes = WithLines({{20, "1,0,1,1"}, {32, "4,0,1,2"}, {47, row.tr_line}});
    ASSERT_TRUE(Report(bytes) != Report(Example())) << row.what;
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    std::vector<std::string> places;
    for (const Finding& f : check.findings) {
      if (f.code != RuleCode::kMisplacedValue) continue;
      places.push_back(std::to_string(f.line) + ":" + std::to_string(f.column));
      EXPECT_FALSE(f.fixable) << row.what;
    }
    EXPECT_EQ((std::vector<std::string>{"21:7", "33:7"}), places) << row.what << "\n"
                                                                  << Places(check.findings);
  }
}

TEST(MisplacedValues, SlotLinesAndPロコマThatTovaReadsAsMeantStayQuiet) {
  const struct {
    const char* what;
    std::vector<std::pair<int, std::string>> edits;
  } kRows[] = {
      {"the TR said again on the fourth line", {{20, "1,0,1,1"}}},
      {"a fourth value beside a TR line that gives TRs", {{24, "2,1,0,5"}}},
      {"an empty slot's blank fourth line", {{36, ""}}},
      {"a fourth value 0", {{20, "1,0,1,0"}, {47, "0,0,0,0,0,0"}}},
      {"a プロコマ named none", {{10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"0\",\"ＭＤ３型\",0,2,3"}}},
      {"a プロコマ with two ／",
       {{10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／高速／演算\",\"ＭＤ３型\",0,2,3"}}},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithLines(row.edits);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    for (const Finding& f : check.findings) {
      EXPECT_NE(RuleCode::kMisplacedValue, f.code) << row.what << "\n" << Places(check.findings);
    }
  }
}

// A contradiction names both its places, in the text tova-check prints, in Japanese too, and in
// its JSON; a blank line above the sheet moves both.
TEST(ContradictionPlaces, BothPlacesInTextAndJson) {
  const std::string sheet = WithLines({{14, "\"0\",0,0,0,0,\"LC\""}});
  for (const bool blank : {false, true}) {
    test::ScratchDir dir;
    dir.write("RSK01.TXT", blank ? "\r\n" + sheet : sheet);
    const int line = blank ? 16 : 15;
    const std::string at = "RSK01.TXT:" + std::to_string(line) + ":2: sensor-type-left ";
    const std::string other = std::to_string(line) + ":14)";
    const test::ProgramResult text =
        test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_NE(std::string::npos, text.out.find(at)) << text.out;
    EXPECT_NE(std::string::npos, text.out.find("(and at " + other + "\n")) << text.out;
    const test::ProgramResult ja =
        test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_NE(std::string::npos, ja.out.find("(もう一方は " + other + "\n")) << ja.out;
    const test::ProgramResult json =
        test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"--json", "RSK01.TXT"});
    bool found = false;
    const nlohmann::json j = nlohmann::json::parse(json.out.substr(0, json.out.find('\n')));
    for (const auto& f : j["findings"]) {
      if (f["code"] != "sensor-type-left") continue;
      found = true;
      EXPECT_EQ(line, f["line"]);
      EXPECT_EQ(2, f["column"]);
      EXPECT_EQ(line, f["other_line"]);
      EXPECT_EQ(14, f["other_column"]);
      EXPECT_FALSE(f["fixable"].get<bool>());
    }
    EXPECT_TRUE(found) << json.out;
  }
}

}  // namespace
}  // namespace tova
