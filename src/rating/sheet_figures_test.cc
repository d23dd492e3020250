#include "rating/sheet_figures.h"

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(SheetFigures, HoldingsLossesAndEscapeTotalKeepTheirWidths) {
  EntryRecord e;
  e.machine_value = 2147483647;
  e.cash = 1;
  EXPECT_EQ(-2147483647 - 1, holdings(e));  // 32-bit, low bits kept
  e.battles = -32768;
  e.wins = 32767;
  e.draws = 99999;
  EXPECT_EQ(-32768 - 32767 - 99999, losses(e));  // 32-bit, exact
  e.escape_mod = 32767;
  e.escape_device_bonus = 2;
  EXPECT_EQ(-32767, escape_total(e));  // 16-bit
}

TEST(SheetFigures, ArmourShowsOnlyWithANameAndParts) {
  static const struct {
    const char* name;
    const char* parts[6];
    int16_t sum;
    bool no_armor;
  } kCases[] = {
      {"0x", {"1", "1", "1", "1", "1", "1"}, 6, true},  // the name says none
      {"A", {"0", "0", "0", "0", "0", "0\n"}, 0, true},
      {"A", {"5", "-5", "", "x", " 0", "0"}, 0, true},
      {"A", {"0", "0", "0", "0", "0", "1\n"}, 1, false},
      {"", {"32767", "1", "", "", "", ""}, -32768, false},  // 16-bit sum
      {"A", {"65536", "", "", "", "", ""}, 0, true},        // each part read in 16 bits
  };
  for (const auto& c : kCases) {
    EntryRecord e;
    e.armor_name = c.name;
    e.armor_head = c.parts[0];
    e.armor_body = c.parts[1];
    e.armor_right_arm = c.parts[2];
    e.armor_left_arm = c.parts[3];
    e.armor_right_leg = c.parts[4];
    e.armor_left_leg = c.parts[5];
    EXPECT_EQ(c.sum, armor_sum(e)) << c.name << c.parts[0];
    EXPECT_EQ(c.no_armor, shows_no_armor(e)) << c.name << c.parts[0];
  }
}

TEST(SheetFigures, GuardTotalsCountEverySlotIn16Bits) {
  EntryRecord e;
  const int16_t defense[] = {10, 0, 32767, 1, 0, 0};
  const int16_t hit_taken[] = {5, 20, -3, 0, 7, 0};
  for (int k = 0; k < 6; ++k) {
    e.weapon_slots[k].defense = defense[k];
    e.weapon_slots[k].hit_taken = hit_taken[k];
  }
  e.weapon_slots[1].name = "0";  // an empty slot still counts
  const GuardTotals totals = guard_totals(e);
  EXPECT_EQ(-32768 + 10, totals.defense);
  EXPECT_EQ(29, totals.hit_taken);
}

}  // namespace
}  // namespace tova
