/*
 * Runs compute_class_rank on wins at both sides of each limit and on odd records, such as negative
 * counts or more wins than battles.
 */
#include "rating/class_rank.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

TEST(ClassRank, WinsDecideOnceThereAreBattles) {
  // Only a battle count of exactly 0 overrides the wins: -3 battles with 20 wins still give Ｃ.
  static const struct {
    int16_t battles, wins;
    const char* rank;
  } kCases[] = {
      {0, 150, "Ｅ"}, {12, 9, "Ｅ"},  {12, 10, "Ｄ"},         {12, 19, "Ｄ"},    {12, 20, "Ｃ"},
      {12, 29, "Ｃ"}, {12, 30, "Ｂ"}, {12, 49, "Ｂ"},         {12, 50, "Ａ"},    {12, 74, "Ａ"},
      {12, 75, "Ｓ"}, {12, 99, "Ｓ"}, {12, 100, "SS"},        {12, 32767, "SS"}, {-3, 20, "Ｃ"},
      {5, -1, "Ｅ"},  {1, 60, "Ａ"},  {-32768, -32768, "Ｅ"},
  };
  for (const auto& c : kCases) {
    EntryRecord entry;
    entry.battles = c.battles;
    entry.wins = c.wins;
    compute_class_rank(entry);
    EXPECT_EQ(Sjis(c.rank), entry.class_rank) << c.battles << "/" << c.wins;
    EXPECT_EQ(2u, entry.class_rank.size());
  }
}

}  // namespace
}  // namespace tova
