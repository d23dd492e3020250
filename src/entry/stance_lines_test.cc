#include "entry/stance_lines.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;

// Empty values are skipped, so "1,,0,2" fills the slots with 1, 0, 2 and then zeros. With values
// to spare, the third stance text keeps its comma as "30,10", while the sixth figure is read from
// "6,7" and stops at 6.
TEST(ParseStanceAndTr, ReadsPercentagesAndTrFigures) {
  static const struct {
    const char* line46;
    const char* line47;
    const char* defend;
    const char* move;
    const char* still;
    int16_t tr[6];
  } kCases[] = {
      {"30,40,30\n", "1,0,0,2,0,0\n", "30", "40", "30", {1, 0, 0, 2, 0, 0}},
      {"30,,40,30\n", "1,,0,2\n", "30", "40", "30", {1, 0, 2, 0, 0, 0}},  // shifts
      {"30,40,30,10\n", "1,2,3,4,5,6,7\n", "30", "40", "30,10", {1, 2, 3, 4, 5, 6}},
      {"", "", "", "", "", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : kCases) {
    LineTable lines = MakeLines({{46, c.line46}, {47, c.line47}});
    EntryRecord entry;
    parse_stance_and_tr(lines, entry);
    EXPECT_EQ(c.defend, entry.defend_pct) << c.line46;
    EXPECT_EQ(c.move, entry.move_pct) << c.line46;
    EXPECT_EQ(c.still, entry.still_pct) << c.line46;
    for (int k = 0; k < 6; ++k) EXPECT_EQ(c.tr[k], entry.weapon_slots[k].tr) << c.line47 << k;
  }
}

}  // namespace
}  // namespace tova
