#include "check/family/contradictions.h"

#include <string>
#include <utility>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/rules.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

std::vector<std::string> ExampleLines() {
  return test::LinesOf(test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT"));
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The contradictions of bytes whose entry lines stand from physical line `from` on; tova's
// reading is that of the lines without the ones before them.
std::vector<Finding> Found(const std::string& bytes, int from, const std::string& read) {
  const Sheet sheet(bytes);
  std::vector<int> physical(kEntryLineCount);
  for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i + from;
  CheckSession session;
  return contradictions(session, sheet, physical,
                        check_entry_bytes(session, read, "RSK01.TXT").entry);
}

// Each contradiction at its line and column, never mended; the same line a line further down
// (and so, the second time, remembered) is found there.
TEST(ContradictionsFamily, EachAtItsPlaceWhereverTheLineStands) {
  const struct {
    const char* what;
    int line;          // entry line replaced
    std::string text;  // UTF-8
    RuleCode code;
    int at_line;     // entry line of the finding
    std::string at;  // it points at the first occurrence of this text there
  } kRows[] = {
      {"a stance split of 110", 46, "30,40,40", RuleCode::kStanceSum, 46, "30"},
      {"a three-digit percentage", 46, "100,0,0", RuleCode::kBeyondFormat, 46, "100"},
      {"more wins than battles", 4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,13,12,4",
       RuleCode::kWinsAboveBattles, 4, "13"},
      {"wins and draws above the battles", 4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,10,12,4",
       RuleCode::kRecordAboveBattles, 6, "３］"},
  };
  for (const auto& row : kRows) {
    for (int from : {0, 1, 0, 1}) {
      std::vector<std::string> lines = ExampleLines();
      lines[static_cast<size_t>(row.line)] = Sjis(row.text) + "\r\n";
      const std::string read = Join(lines);
      if (from == 1) lines.insert(lines.begin(), "\r\n");
      const std::string bytes = Join(lines);
      const std::vector<Finding> found = Found(bytes, from, read);
      ASSERT_EQ(1u, found.size()) << row.what << " from " << from;
      const Finding& f = found[0];
      EXPECT_EQ(row.code, f.code) << row.what;
      EXPECT_EQ(row.at_line + from + 1, f.line) << row.what << " from " << from;
      const std::string line = lines[static_cast<size_t>(row.at_line + from)];
      EXPECT_EQ(static_cast<int>(line.find(Sjis(row.at))) + 1, f.column) << row.what;
      EXPECT_EQ(Sheet(bytes).begin(static_cast<size_t>(row.at_line + from)) + f.column - 1,
                f.offset)
          << row.what;
      EXPECT_FALSE(f.fixable) << row.what;
      EXPECT_FALSE(f.why_not.empty()) << row.what;
    }
  }
}

// A line that tova does not read whole has no contradictions.
TEST(ContradictionsFamily, ALineNotReadWholeHasNone) {
  std::vector<std::string> lines = ExampleLines();
  lines[46] = "30,40,40\r\n";
  const std::string bytes = Join(lines);
  std::vector<int> physical(kEntryLineCount);
  for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i;
  physical[46] = -1;
  CheckSession session;
  EXPECT_TRUE(contradictions(session, Sheet(bytes), physical,
                             check_entry_bytes(session, bytes, "RSK01.TXT").entry)
                  .empty());
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// A contradiction across fields: the sheet, the rule, and its two places as the first
// occurrence of a text on an entry line (the second counted from behind the first when both
// stand on one line).
struct AcrossRow {
  const char* what;
  std::vector<std::pair<int, std::string>> edits;  // entry lines replaced, UTF-8
  RuleCode code;
  int line;
  std::string at;
  int other_line;
  std::string other_at;
};

std::string Edited(const std::vector<std::pair<int, std::string>>& edits, int blank_before = -1) {
  std::vector<std::string> lines = ExampleLines();
  for (const auto& edit : edits)
    lines[static_cast<size_t>(edit.first)] = Sjis(edit.second) + "\r\n";
  if (blank_before >= 0) lines.insert(lines.begin() + blank_before, "\r\n");
  return Join(lines);
}

// The column (from 1) of the first text at or after from on a line of the example as edited.
int ColumnOf(const std::vector<std::pair<int, std::string>>& edits, int line,
             const std::string& text, size_t from = 0) {
  const std::vector<std::string> lines = test::LinesOf(Edited(edits));
  return static_cast<int>(lines[static_cast<size_t>(line)].find(Sjis(text), from)) + 1;
}

std::string Places(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.column) + " " + rule_code_text(f.code) +
            " (" + std::to_string(f.other_line) + ":" + std::to_string(f.other_column) + ") " +
            f.message + "\n";
  }
  return text;
}

// Each found alone, at both its places, never mended; with a blank line put in above them,
// which the lines family takes away, both places are the file's.
void ExpectAcross(const AcrossRow& row) {
  for (int blank : {-1, 3}) {
    const std::string bytes = Edited(row.edits, blank);
    CheckSession session;
    const EntryCheck check = check_entry_bytes(session, bytes, "RSK01.TXT");
    std::vector<Finding> found;
    for (const Finding& f : check.findings) {
      if (rule_of(f.code).family == RuleFamilyCode::kContradictions) found.push_back(f);
    }
    ASSERT_EQ(1u, found.size()) << row.what << " blank " << blank << "\n" << Places(check.findings);
    const Finding& f = found[0];
    const int shift = blank >= 0 ? 1 : 0;
    EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
    const int column = ColumnOf(row.edits, row.line, row.at);
    EXPECT_EQ(row.line + 1 + shift, f.line) << row.what;
    EXPECT_EQ(column, f.column) << row.what;
    EXPECT_EQ(row.other_line + 1 + shift, f.other_line) << row.what;
    EXPECT_EQ(ColumnOf(row.edits, row.other_line, row.other_at,
                       row.other_line == row.line ? static_cast<size_t>(column) : 0),
              f.other_column)
        << row.what;
    EXPECT_FALSE(f.fixable) << row.what;
    EXPECT_FALSE(f.why_not.empty()) << row.what;
  }
}

const char kCom[] = "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／高速演算\",";

TEST(ContradictionsAcrossFields, AnItemNamedAsNoneThatStillCarriesFigures) {
  using R = RuleCode;
  // clang-format off
  const AcrossRow kRows[] = {
      {"an MD named 0 with its attack", {{10, std::string(kCom) + "\"0\",0,2,3"}},
       R::kEmptyItemFigures, 10, "0\",0,2", 10, "2"},
      {"an MD named 0 with its evasion only", {{10, std::string(kCom) + "\"0\",0,0,3"}},
       R::kEmptyItemFigures, 10, "0\",0,0", 10, "3"},
      {"an MD named 00", {{10, std::string(kCom) + "\"00\",0,-1,0"}}, R::kEmptyItemFigures, 10,
       "00", 10, "-1"},
      {"a sensor named 0 with its figures", {{14, "\"0\",0,0,2,1,\"\""}}, R::kEmptyItemFigures,
       14, "0", 14, "2"},
      {"an auxiliary movement named 0", {{15, "\"0\",0,2,3"}}, R::kEmptyItemFigures, 15, "0", 15,
       "2"},
      {"an escape device named 0 with its bonus", {{16, "\"0\",2"}}, R::kEmptyItemFigures, 16,
       "0", 16, "2"},
      {"an escape device named 0 with a bonus below 0", {{16, "0,-3"}}, R::kEmptyItemFigures, 16,
       "0", 16, "-3"},
      // The weapon tables show none of an empty slot's figures, but its guard value counts
      // in the totals: beside figures left in the slot, it is named.
      {"an empty slot with an attack beside its guard value",
       {{33, "\"0\",\"\",\"\",12,0,0,0,0,0,0,0,0,0,0"}}, R::kEmptyItemFigures, 33, "0", 35, "4"},
      {"an empty slot with its hit values beside its guard value",
       {{33, "\"0\",\"\",\"\",0,0,5,6,7,0,0,0,0,0,0"}}, R::kEmptyItemFigures, 33, "0", 35, "4"},
      {"an empty slot with a power beside its guard value", {{34, "0,0,0,0,9,0,0,0,0,0"}},
       R::kEmptyItemFigures, 33, "0", 35, "4"},
      {"an empty slot with a weight beside its guard value", {{35, "0,0,0,0,0,4,0,7,0,0"}},
       R::kEmptyItemFigures, 33, "0", 35, "4"},
      {"an empty slot that keeps 盾 and its guard value",
       {{33, "\"0\",\"\",\"盾\",0,0,0,0,0,0,0,0,0,0,0"}}, R::kEmptyItemFigures, 33, "0", 35, "4"},
      {"a frame named 0 with its evasion", {{8, "\"0\",5"}}, R::kEmptyItemFigures, 8, "0", 8, "5"},
      {"a COM named 0 with its level",
       {{10, "\"0\",4,0,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"}},
       R::kEmptyItemFigures, 10, "0", 10, "4"},
  };
  // clang-format on
  for (const AcrossRow& row : kRows) ExpectAcross(row);
}

TEST(ContradictionsAcrossFields, ASensorNamedAsNoneThatKeepsItsType) {
  using R = RuleCode;
  // clang-format off
  const AcrossRow kRows[] = {
      {"LC", {{14, "\"0\",0,0,0,0,\"LC\""}}, R::kSensorTypeLeft, 14, "0", 14, "LC"},
      {"WC", {{14, "\"0\",0,0,0,0,\"WC\""}}, R::kSensorTypeLeft, 14, "0", 14, "WC"},
      {"LC with an attack the type replaces", {{14, "\"0\",0,0,3,0,\"LC\""}}, R::kSensorTypeLeft,
       14, "0", 14, "LC"},
      {"a sensor named 0 unquoted", {{14, "0,0,0,0,0,\"WC\""}}, R::kSensorTypeLeft, 14, "0", 14,
       "WC"},
  };
  // clang-format on
  for (const AcrossRow& row : kRows) ExpectAcross(row);
}

TEST(ContradictionsAcrossFields, AnArmourAndItsParts) {
  using R = RuleCode;
  // clang-format off
  const AcrossRow kRows[] = {
      {"named, every part 0", {{13, "\"複合装甲\",0,0,0,0,0,0"}}, R::kArmourParts, 13, "複合",
       13, "0"},
      {"named, parts that cancel", {{13, "\"複合装甲\",5,-5,0,0,0,0"}}, R::kArmourParts, 13,
       "複合", 13, "5"},
      {"named 0, a part given", {{13, "\"0\",0,0,1,0,0,0"}}, R::kArmourParts, 13, "0", 13, "1"},
      {"named 0, the left leg given", {{13, "\"0\",0,0,0,0,0,3"}}, R::kArmourParts, 13, "0", 13,
       "3"},
      {"named なし, parts given", {{13, "\"なし\",2,3,1,1,1,1"}}, R::kArmourParts, 13, "なし",
       13, "2"},
  };
  // clang-format on
  for (const AcrossRow& row : kRows) ExpectAcross(row);
}

TEST(ContradictionsAcrossFields, OneNameInDesignationsThatExcludeEachOther) {
  using R = RuleCode;
  // clang-format off
  const AcrossRow kRows[] = {
      {"enemy and friend",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［赤い彗星］チーム［ＴＥＡＭ１］"}},
       R::kOpposedDesignations, 7, "赤い彗星", 7, "赤い彗星"},
      {"enemy and alliance",
       {{7, "出現位置［Ａ３］敵［青の部隊］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"}},
       R::kOpposedDesignations, 7, "青の部隊", 7, "青の部隊"},
      {"enemy and team",
       {{7, "出現位置［Ａ３］敵［ＴＥＡＭ１］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"}},
       R::kOpposedDesignations, 7, "ＴＥＡＭ１", 7, "ＴＥＡＭ１"},
      {"one of two enemies a friend",
       {{7, "出現位置［Ａ３］敵［赤い彗星、白狼］同盟［青の部隊］味方［白狼］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "白狼", 7, "白狼"},
      {"a friend among friends",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼　赤い彗星］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "赤い彗星", 7, "赤い彗星"},
      // Lists written with the other marks that part names.
      {"the friend in enemies parted by ・",
       {{7, "出現位置［Ａ３］敵［赤い彗星・白狼］同盟［青の部隊］味方［白狼］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "白狼", 7, "白狼"},
      {"an ally in enemies parted by ；",
       {{7, "出現位置［Ａ３］敵［白狼；青の部隊］同盟［青の部隊］味方［Ｘ］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "青の部隊", 7, "青の部隊"},
      {"the team in enemies parted by &",
       {{7, "出現位置［Ａ３］敵［Ｔ１&赤い彗星］同盟［青の部隊］味方［白狼］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "Ｔ１", 7, "Ｔ１"},
      {"an enemy among friends parted by ・",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼・赤い彗星］チーム［Ｔ１］"}},
       R::kOpposedDesignations, 7, "赤い彗星", 7, "赤い彗星"},
  };
  // clang-format on
  for (const AcrossRow& row : kRows) ExpectAcross(row);
}

// What the sheet says once, or says as none everywhere, is no contradiction.
TEST(ContradictionsAcrossFields, SheetsThatSayItOnceStayQuiet) {
  // clang-format off
  const struct {
    const char* what;
    std::vector<std::pair<int, std::string>> edits;
  } kRows[] = {
      {"an MD named 0 with no figures", {{10, std::string(kCom) + "\"0\",0,0,0"}}},
      {"a sensor named 0, its type in lower case", {{14, "\"0\",0,0,0,0,\"lc\""}}},
      {"a sensor named 0 without a type", {{14, "\"0\",0,0,0,0,\"\""}}},
      {"an amplifier named 0 with nothing", {{48, "\"0\",0,0,0,0"}}},
      {"no armour, every part 0", {{13, "\"0\",0,0,0,0,0,0"}}},
      {"an armour named なし, every part 0", {{13, "\"なし\",0,0,0,0,0,0"}}},
      {"an armour with one part", {{13, "\"複合装甲\",0,0,0,0,0,1"}}},
      {"no armour, its parts adding up to 0", {{13, "\"0\",1,-1,0,0,0,0"}}},
      {"an unnamed armour, its parts adding up to 0", {{13, "\"\",2,0,0,-2,0,0"}}},
      {"none in every designation",
       {{7, "出現位置［Ａ３］敵［なし］同盟［なし］味方［なし］チーム［なし］"}}},
      {"the same name as ally and friend",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［白狼］味方［白狼］チーム［白狼］"}}},
      {"the alliance also designated friend",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［青の部隊］チーム［ＴＥＡＭ１］"}}},
      {"the own team also designated friend",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［ＴＥＡＭ１］チーム［ＴＥＡＭ１］"}}},
      {"a name inside another",
       {{7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［赤い彗星改］チーム［Ｔ１］"}}},
      {"an empty slot with its guard value", {{33, "\"0\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"}}},
      {"an empty slot written 0(空き)", {{33, "\"0(空き)\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"}}},
      // Figures of an item named as none that the report leaves out either way: the sheet
      // shows no amplifier, and the weapon tables nothing of an empty slot but its guard.
      {"an amplifier named 0 with its percentage", {{48, "\"0\",20,0,0,30"}}},
      {"an amplifier named 0 with its minutes only", {{48, "\"0\",0,0,0,30"}}},
      {"an empty slot with a TR", {{47, "1,0,0,2,3,0"}}},
      {"an empty slot with an attack and no guard value",
       {{33, "\"0\",\"\",\"\",12,0,0,0,0,0,0,0,0,0,0"}, {35, "0,0,0,0,0,0,0,0,0,0"}}},
      {"an empty slot with a weight, a credit and a TR", {{35, "0,0,0,0,0,0,0,7,900,0"},
                                                         {47, "1,0,0,2,3,0"}}},
  };
  // clang-format on
  for (const auto& row : kRows) {
    CheckSession session;
    const EntryCheck check = check_entry_bytes(session, Edited(row.edits), "RSK01.TXT");
    for (const Finding& f : check.findings) {
      EXPECT_NE(RuleFamilyCode::kContradictions, rule_of(f.code).family) << row.what << "\n"
                                                                         << Places(check.findings);
    }
  }
}

}  // namespace
}  // namespace tova
