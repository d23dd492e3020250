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
      {1500, 3, 2, 1, 66.66666412353515625f, 66.66666412353515625f},  // the float nearest 200/3
      {3000, 0, 5, 9, 0.0f, 100.0f},                                  // no battles: no division
      {2000, 2, 3, 0, 150.0f, 75.0f},                                 // more wins than battles
      {2009, -2, 1, 0, -50.0f, 5.0f},                                 // -50 * -10 / 100
      {2010, 32, 1, 0, 3.125f, 11.3125f},                             // 1 + 3.125 * 330 / 100
      {12345, 10, 5, 2, 50.0f, 1159.0f},                              // 1034 + 50 * 250 / 100
      {1000000, 1, 1, 0, 100.0f, 99820.0f},  // 99800 + 20: exact, not the low 16 bits
      {0, 1, 1, 700, 100.0f, 35020.0f},      // a record sum beyond 16 bits is exact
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
  EXPECT_EQ(Bits(33.33333206176757812f), Bits(e.win_rate));
  EXPECT_EQ(Bits(13.33333301544189453f), Bits(e.bounty));
}

TEST(DerivedFigures, NegativeZeroWinRateKeepsItsSign) {
  EntryRecord e = Record(0, -5, 0, 0);
  compute_derived_figures(e);
  EXPECT_TRUE(std::signbit(e.win_rate));
  EXPECT_EQ(0.0f, e.win_rate);
}

TEST(DerivedFigures, AttackAndEvasionTotals) {
  // The reaction counts a quarter (truncated toward zero), the COM level three times; the
  // frame adds to the evasion only.
  static const struct {
    int16_t reaction, com_level, frame_evade;
    int16_t attack_mod, sensor_attack, aux_move_attack, md_attack;
    int16_t evade_mod, sensor_evade, aux_move_evade, md_evade;
    int32_t attack_total, evade_total;
  } kCases[] = {
      {103, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 25},
      {0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 12},
      {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5},
      {-7, 0, 0, 3, 10, 2, 1, 2, 1, 3, 4, 15, 9},               // -7 / 4 is -1
      {0, 20000, 0, 32767, 0, 0, 0, 0, 0, 0, 0, 92767, 60000},  // exact, not wrapped to 16 bits
  };
  for (const auto& c : kCases) {
    EntryRecord e;
    e.reaction = c.reaction;
    e.com_level = c.com_level;
    e.frame_evade = c.frame_evade;
    e.attack_mod = c.attack_mod;
    e.sensor_attack = c.sensor_attack;
    e.aux_move_attack = c.aux_move_attack;
    e.md_attack = c.md_attack;
    e.evade_mod = c.evade_mod;
    e.sensor_evade = c.sensor_evade;
    e.aux_move_evade = c.aux_move_evade;
    e.md_evade = c.md_evade;
    compute_derived_figures(e);
    EXPECT_EQ(c.attack_total, e.attack_total) << c.reaction << " " << c.com_level;
    EXPECT_EQ(c.evade_total, e.evade_total) << c.reaction << " " << c.com_level;
  }
}

TEST(MtlBonus, SignedFourthRootOfATenth) {
  static const struct {
    int16_t x;
    int16_t bonus;
  } kCases[] = {
      {0, 0},     {9, 0},     {-9, 0},    {10, 1},    {-10, -1},    {159, 1},  {160, 2},
      {809, 2},   {810, 3},   {2559, 3},  {2560, 4},  {6249, 4},    {6250, 5}, {12959, 5},
      {12960, 6}, {24009, 6}, {24010, 7}, {32767, 7}, {-32768, -7},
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
