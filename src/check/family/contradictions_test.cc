#include "check/family/contradictions.h"

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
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
