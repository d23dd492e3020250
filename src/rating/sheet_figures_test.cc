#include "rating/sheet_figures.h"

#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "text/decimal.h"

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

TEST(SheetFigures, ArmourSumReadsEveryPartAsTheDecimalReaderDoes) {
  // The short parts are read in arithmetic; held against read_decimal16 on generated texts
  // of up to four bytes, the usual shapes (digits, a sign and digits, an LF behind) and
  // others (blanks, signs alone, letters, high bytes) mixed.
  const char kBytes[] = "0123456789-+ \tx\n\x82\xff";
  uint32_t state = 11;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    EntryRecord e;
    e.armor_name = "A";
    int16_t expected = 0;
    std::string shown;
    for (std::string* part : {&e.armor_head, &e.armor_body, &e.armor_right_arm, &e.armor_left_arm,
                              &e.armor_right_leg, &e.armor_left_leg}) {
      const size_t size = next() % 5;
      for (size_t i = 0; i < size; ++i) *part += kBytes[next() % (sizeof kBytes - 1)];
      expected = static_cast<int16_t>(expected + read_decimal16(*part));
      shown += "[" + *part + "]";
    }
    ASSERT_EQ(expected, armor_sum(e)) << shown;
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
