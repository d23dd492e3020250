#include "rating/derived_figures.h"

#include <cmath>
#include <cstring>

#include "gtest/gtest.h"

namespace tova {
namespace {

uint32_t Bits(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

EntryRecord Record(int32_t machine_value, int16_t battles, int16_t wins, int16_t destroyed) {
  EntryRecord e;
  e.machine_value = machine_value;
  e.battles = battles;
  e.wins = wins;
  e.destroyed = destroyed;
  return e;
}

TEST(DerivedFigures, WinRateAndBountyToTheBit) {
  static const struct {
    int32_t machine_value;
    int16_t battles, wins, destroyed;
    float win_rate;
    float bounty;
  } kCases[] = {
      {5000, 4, 1, 0, 25.0f, 312.5f},
      {1500, 3, 2, 1, 200.0f / 3.0f, 200.0f / 3.0f},  // 66.66666412..., the float nearest 200/3
      {3000, 0, 5, 9, 0.0f, 100.0f},                   // no battles: no division
      {2000, 2, 3, 0, 150.0f, 75.0f},                  // more wins than battles
      {2009, -2, 1, 0, -50.0f, 5.0f},                  // -50 * -10 / 100
      {2010, 32, 1, 0, 3.125f, 1.0f + 3.125f * 330 / 100},
      {12345, 10, 5, 2, 50.0f, 1034.0f + 50.0f * 250 / 100},
      {1000000, 1, 1, 0, 100.0f, 99800.0f + 20.0f},    // exact, not the low 16 bits
      {0, 1, 1, 700, 100.0f, 35020.0f},                // a record sum beyond 16 bits is exact
  };
  for (const auto& c : kCases) {
    EntryRecord e = Record(c.machine_value, c.battles, c.wins, c.destroyed);
    compute_derived_figures(e);
    EXPECT_EQ(Bits(c.win_rate), Bits(e.win_rate)) << c.machine_value << " " << e.win_rate;
    EXPECT_EQ(Bits(c.bounty), Bits(e.bounty)) << c.machine_value << " " << e.bounty;
  }
}

TEST(DerivedFigures, BountyUsesTheStoredSinglePrecisionWinRate) {
  // 2 wins in 3 battles with 1 machine destroyed: the record sum is 100, so the bounty is the
  // stored win rate itself; the long double quotient 66.666...67 would round differently.
  EntryRecord e = Record(1500, 3, 2, 1);
  compute_derived_figures(e);
  EXPECT_EQ(Bits(66.66666412353515625f), Bits(e.bounty));
  // 1 win in 3 battles, record sum 40: (33.3333320617675781 * 40) / 100 in extended
  // precision, then rounded once to single precision.
  e = Record(0, 3, 1, 0);
  compute_derived_figures(e);
  const long double expected = static_cast<long double>(e.win_rate) * 40 / 100.0L;
  EXPECT_EQ(Bits(static_cast<float>(expected)), Bits(e.bounty));
}

TEST(DerivedFigures, NegativeZeroWinRateKeepsItsSign) {
  EntryRecord e = Record(0, -5, 0, 0);
  compute_derived_figures(e);
  EXPECT_TRUE(std::signbit(e.win_rate));
  EXPECT_EQ(0.0f, e.win_rate);
}

TEST(DerivedFigures, AttackAndEvasionTotals) {
  EntryRecord e;
  e.reaction = 103;
  compute_derived_figures(e);
  EXPECT_EQ(25, e.attack_total);
  EXPECT_EQ(25, e.evade_total);

  e = EntryRecord();
  e.com_level = 4;
  compute_derived_figures(e);
  EXPECT_EQ(12, e.attack_total);
  EXPECT_EQ(12, e.evade_total);

  e = EntryRecord();
  e.frame_evade = 5;
  compute_derived_figures(e);
  EXPECT_EQ(0, e.attack_total);
  EXPECT_EQ(5, e.evade_total);

  e = EntryRecord();
  e.reaction = -7;  // truncates toward zero: -1
  e.attack_mod = 3;
  e.sensor_attack = 10;
  e.aux_move_attack = 2;
  e.md_attack = 1;
  e.evade_mod = 2;
  e.sensor_evade = 1;
  e.aux_move_evade = 3;
  e.md_evade = 4;
  compute_derived_figures(e);
  EXPECT_EQ(-1 + 3 + 10 + 2 + 1, e.attack_total);
  EXPECT_EQ(-1 + 2 + 1 + 3 + 4, e.evade_total);

  e = EntryRecord();
  e.com_level = 20000;  // 60000: exact, not wrapped to 16 bits
  e.attack_mod = 32767;
  compute_derived_figures(e);
  EXPECT_EQ(92767, e.attack_total);
}

TEST(MtlBonus, SignedFourthRootOfATenth) {
  static const struct {
    int16_t x;
    int16_t bonus;
  } kCases[] = {
      {0, 0},      {9, 0},      {-9, 0},     {10, 1},     {-10, -1},   {159, 1},
      {160, 2},    {809, 2},    {810, 3},    {2559, 3},   {2560, 4},   {6249, 4},
      {6250, 5},   {12959, 5},  {12960, 6},  {24009, 6},  {24010, 7},  {32767, 7},
      {-32768, -7},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.bonus, mtl_bonus(c.x)) << c.x;
}

TEST(MtlBonus, MatchesTheClosedFormOverTheWholeRange) {
  for (int x = -32768; x <= 32767; ++x) {
    const int magnitude = x < 0 ? -x : x;
    int k = 0;
    while (10 * (k + 1) * (k + 1) * (k + 1) * (k + 1) <= magnitude) ++k;
    ASSERT_EQ(x < 0 ? -k : k, mtl_bonus(static_cast<int16_t>(x))) << x;
  }
}

}  // namespace
}  // namespace tova
