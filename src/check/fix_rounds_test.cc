// --fix in rounds: every mend written is reported at its place in the original file, and a fault
// that is not mended blocks only the mends of the lines it moves.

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

// --fix: every mend written is reported at its place in the original file, in one pass; a
// fault that is not mended blocks only the mends of the lines it moves.
TEST(FixRounds, EveryMendWrittenIsReportedInTheOriginalFile) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines.insert(lines.begin() + 13, "\r\n");
  lines[47] = Sjis("30,４０,30\r\n");  // the stance line, one line down
  const std::string bytes = Join(lines);
  const FixOutcome fix = fix_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(14, fix.findings[0].line);
  EXPECT_EQ(RuleCode::kExtraLine, fix.findings[0].code);
  EXPECT_EQ(48, fix.findings[1].line);
  EXPECT_EQ(4, fix.findings[1].column);
  EXPECT_EQ(RuleCode::kFullwidthDigits, fix.findings[1].code);
  for (const Finding& f : fix.findings) {
    EXPECT_TRUE(f.fixed) << Places({f});
    EXPECT_TRUE(mend_keeps_meaning(f, bytes));
  }
  EXPECT_TRUE(Example() == fix.bytes);
  EXPECT_TRUE(fix.bytes == with_mends(bytes, fix.findings));
}

TEST(FixRounds, AFaultBlocksOnlyTheMendsOfTheLinesItMoves) {
  // An over-long line far down does not block a mend above it.
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[4] = Sjis("\"ジョン・ドゥ\",20,\"男\",３,2,1,7,12,4\r\n");
  lines[54] = std::string(300, 'x') + "\r\n";
  FixOutcome fix = fix_entry_bytes(Session(), Join(lines), "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(5, fix.findings[0].line);
  EXPECT_TRUE(fix.findings[0].fixed);
  EXPECT_EQ(RuleCode::kLongLine, fix.findings[1].code);
  EXPECT_FALSE(fix.findings[1].fixed);
  // A line left out above a value fault blocks its mend, and says where it is.
  lines = test::LinesOf(Example());
  lines[46] = Sjis("30,４０,30\r\n");
  lines.erase(lines.begin() + 13);
  fix = fix_entry_bytes(Session(), Join(lines), "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(RuleCode::kMissingLine, fix.findings[0].code);
  EXPECT_EQ(46, fix.findings[1].line);
  EXPECT_FALSE(fix.findings[1].fixable);
  EXPECT_NE(std::string::npos, fix.findings[1].why_not.find("missing-line at line 14"))
      << fix.findings[1].why_not;
  EXPECT_TRUE(Join(lines) == fix.bytes);
}

TEST(FixRounds, TheExamplesStayAsTheyAreButForE03sSensorType) {
  {
    const FixOutcome fix = fix_entry_bytes(Session(), Example("RSK01.TXT"), "RSK01.TXT");
    EXPECT_EQ("", Places(fix.findings));
    EXPECT_TRUE(Example("RSK01.TXT") == fix.bytes);
  }
  // HEN02's contradiction (no sensor, but its type) is never mended.
  {
    const FixOutcome fix = fix_entry_bytes(Session(), Example("HEN02.TXT"), "HEN02.TXT");
    ASSERT_EQ(1u, fix.findings.size()) << Places(fix.findings);
    EXPECT_EQ(RuleCode::kSensorTypeLeft, fix.findings[0].code);
    EXPECT_FALSE(fix.findings[0].fixed);
    EXPECT_TRUE(Example("HEN02.TXT") == fix.bytes);
  }
  const FixOutcome fix = fix_entry_bytes(Session(), Example("E03.TXT"), "E03.TXT");
  ASSERT_EQ(3u, fix.findings.size()) << Places(fix.findings);
  for (const Finding& f : fix.findings) {
    EXPECT_EQ(f.code == RuleCode::kSensorType, f.fixed) << Places({f});
  }
}

}  // namespace
}  // namespace tova
