/*
 * Checks how the four lines of a weapon slot become texts, numbers, guard figures and
 * one-character codes. Tests with worked cases call the small functions directly; two sweeps then
 * compare these with the same rules written out as plain branches and loops, because the code
 * under test uses table lookups and masks instead. The remaining tests run parse_weapon_slots on a
 * line table, where the attribute's score and the record's reaction together decide the bonus that
 * goes into the codes.
 */
#include "entry/weapon_slots.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;
using test::Sjis;
using test::Utf8;

// A marker counts when it starts at an even offset. In "ab盾" it starts at 2 and gives 2; in "a盾"
// it starts at 1, so its bytes fall into two different pairs and the result is 0.
TEST(GuardKind, LaterMarkerAtAnEvenOffsetDecides) {
  static const struct {
    const char* attribute;
    int kind;
  } kCases[] = {
      {"射撃", 0}, {"受", 1},     {"盾", 2},  {"盾受", 1},
      {"受盾", 2}, {"大型盾", 2}, {"a盾", 0},  // the marker sits at an odd offset
      {"ab盾", 2}, {"", 0},
  };
  for (const auto& c : kCases) {
    std::string attribute = Sjis(c.attribute);
    attribute.resize(18, ' ');
    EXPECT_EQ(c.kind, guard_kind(attribute)) << c.attribute;
  }
}

// 白兵剣 scores 10 + 0 + 1 = 11, the least that earns a reaction bonus in parse_weapon_slots; 白 alone
// stays at 10. A stop letter clears what was added before it as well as what follows, so 白兵Ｂ剣
// gives 0.
TEST(MeleeScore, CountsBladeAndStrikesUntilAStopLetter) {
  static const struct {
    const char* attribute;
    int score;
  } kCases[] = {
      {"白兵剣", 11}, {"白兵Ｂ剣", 0}, {"白白", 20}, {"白", 10},       {"剣切叩打投突", 6},
      {"白Ｅ", 0},    {"白Ｇ", 0},     {"a白剣", 0}, {"白兵剣切", 12}, {"", 0},
  };
  for (const auto& c : kCases) {
    std::string attribute = Sjis(c.attribute);
    attribute.resize(18, ' ');
    EXPECT_EQ(c.score, melee_score(attribute)) << c.attribute;
  }
}

// The bonuses are added before the character is chosen: 8 + 1 + 3 = 12 gives "C", and 33 + 3 = 36
// runs past "Z" to "[". A raw 0 ignores them and stays "0", while a raw -1 with a bonus of 1
// reaches 0 and also prints "0".
TEST(HitRateCode, DigitsThenLettersWithoutCap) {
  static const struct {
    int16_t raw;
    int hit_bonus, reaction_bonus;
    std::string code;
  } kCases[] = {
      {0, 1, 3, "0"},
      {5, 0, 0, "5"},
      {9, 1, 0, "A"},
      {8, 1, 3, "C"},
      {35, 0, 0, "Z"},
      {33, 0, 3, "["},
      {-1, 1, 0, "0"},
      {-5, 0, 3, "-"},
      {201, 0, 0, ""},  // code 256: its low
                        // byte 0 leaves the
                        // cell empty
      {202, 0, 0, "\x01"},
      {300, 0, 0, "c"},  // code 355 is written as its low byte 99
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.code, hit_rate_code(c.raw, c.hit_bonus, c.reaction_bonus))
        << c.raw << "+" << c.hit_bonus << "+" << c.reaction_bonus;
  }
}

// "Z" is the code of 35, so 34 still gives "Y" and 33 + 3 = 36 is held at "Z".
TEST(PowerCode, CappedAtZ) {
  static const struct {
    int16_t raw;
    int reaction_bonus;
    const char* code;
  } kCases[] = {
      {0, 3, "0"},  {9, 0, "9"},  {9, 1, "A"},  {33, 3, "Z"},
      {34, 0, "Y"}, {99, 0, "Z"}, {-2, 1, "-"}, {-1, 1, "0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.code, power_code(c.raw, c.reaction_bonus)) << c.raw << "+" << c.reaction_bonus;
  }
}

// The codes are looked up by clamped values rather than chosen by branches: they must be the
// rule as it reads, for every raw value and bonus around the edges and far beyond them.
TEST(HitRateAndPowerCodes, AgreeWithTheRuleOnEveryValue) {
  auto rule = [](int v) -> std::string {  // the cell for a value with its bonuses
    if (v < 0) return "-";
    if (v < 10) return std::string(1, static_cast<char>('0' + v));
    const char c = static_cast<char>((v + 55) & 0xFF);
    return c == '\0' ? "" : std::string(1, c);
  };
  // Steps of 1 near zero cover the edges at 0, 10 and 35 and the sums 201 and 457, whose codes 256
  // and 512 have a low byte of 0. Beyond that, steps of 97 go past the 16-bit range, so that 40000
  // is tested as -25536.
  for (int raw = -40000; raw <= 40000; raw += raw > -300 && raw < 600 ? 1 : 97) {
    const int16_t r = static_cast<int16_t>(raw);
    for (int hit_bonus = 0; hit_bonus <= 1; ++hit_bonus) {
      for (int reaction_bonus = 0; reaction_bonus <= 3; ++reaction_bonus) {
        // The sum is cut to 16 bits as in the code under test: 32767 + 1 counts as -32768 and
        // gives "-".
        const int v = static_cast<int16_t>(r + hit_bonus + reaction_bonus);
        const std::string hit = r == 0 ? "0" : rule(v);
        ASSERT_EQ(hit, hit_rate_code(r, hit_bonus, reaction_bonus))
            << r << "+" << hit_bonus << "+" << reaction_bonus;
      }
    }
    for (int reaction_bonus = 0; reaction_bonus <= 3; ++reaction_bonus) {
      const int v = static_cast<int16_t>(r + reaction_bonus);
      // The raw 0 is tested before the cap and the bonus, as a bonus of 3 would otherwise turn it
      // into "3".
      const std::string power = r == 0 ? "0" : v >= 35 ? "Z" : rule(v);
      ASSERT_EQ(power, power_code(r, reaction_bonus)) << r << "+" << reaction_bonus;
    }
  }
}

// The marks are looked up in a table in one walk: both figures must be those of the two
// walks through the marks as listed, on random attributes of marks, their neighbours in the
// code table, single bytes that shift the pairs, and every width up to the attribute's.
TEST(GuardKindAndMeleeScore, AgreeWithThePlainWalksOnRandomAttributes) {
  const std::vector<std::string> kPieces = {
      Sjis("受"), Sjis("盾"), Sjis("白"), Sjis("剣"), Sjis("切"), Sjis("叩"), Sjis("打"),
      Sjis("投"), Sjis("突"), Sjis("Ｂ"), Sjis("Ｅ"), Sjis("Ｇ"), Sjis("兵"), Sjis("Ｃ"),
      Sjis("Ｆ"), "\x8e\xf2", "\x8f\x83", "\x93\xcc", "a", " ", "\x82"};
  // The casts keep bytes from 0x80 up from turning negative where char is signed, which would
  // spoil the combined code.
  auto code = [](const std::string& text, size_t i) -> unsigned {
    return static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
  };
  const unsigned catch_code = code(Sjis("受"), 0);
  const unsigned shield_code = code(Sjis("盾"), 0);
  const unsigned blade_code = code(Sjis("白"), 0);
  std::vector<unsigned> stop_codes;
  for (const char* stop : {"Ｂ", "Ｅ", "Ｇ"}) stop_codes.push_back(code(Sjis(stop), 0));
  std::vector<unsigned> strike_codes;
  for (const char* strike : {"剣", "切", "叩", "打", "投", "突"}) {
    strike_codes.push_back(code(Sjis(strike), 0));
  }
  // The fixed seed gives the same attributes on each run, so a failure can be repeated. The upper
  // 16 bits are used because the low bits of such a generator repeat after short periods.
  uint32_t state = 7;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    std::string attribute;
    // At most nine pieces of one or two bytes make 18 bytes, so the full width below pads but does
    // not cut; the random width of 0 to 18 can cut through a character.
    for (size_t pieces = next() % 10; pieces > 0; --pieces) {
      attribute += kPieces[next() % kPieces.size()];
    }
    attribute.resize(next() % 2 == 0 ? 18 : next() % 19, ' ');
    int guard = 0;
    int score = 0;
    bool stopped = false;
    for (size_t i = 0; i < attribute.size(); i += 2) {
      const unsigned pair = code(attribute, i);  // the string's NUL behind an odd size
      if (pair == catch_code) guard = 1;
      if (pair == shield_code) guard = 2;
      // After a stop the score no longer matters, but the walk goes on because a later guard
      // marker still decides the guard kind.
      if (stopped) continue;
      for (const unsigned stop : stop_codes) stopped = stopped || pair == stop;
      if (pair == blade_code) score += 10;
      for (const unsigned strike : strike_codes) score += pair == strike ? 1 : 0;
    }
    ASSERT_EQ(guard, guard_kind(attribute)) << Utf8(attribute);
    ASSERT_EQ(stopped ? 0 : score, melee_score(attribute)) << Utf8(attribute);
  }
}

// Line table with slot k on its four lines and reaction set on the record.
EntryRecord ParseSlot(int k, const std::string& first, const std::string& second,
                      const std::string& third, const std::string& fourth, int16_t reaction = 0) {
  const int at = weapon_slot_first_line(k);
  LineTable lines = MakeLines({{at, first}, {at + 1, second}, {at + 2, third}, {at + 3, fourth}});
  EntryRecord entry;
  // The reaction must be set before parsing, which turns it into the bonus inside the codes.
  entry.reaction = reaction;
  parse_weapon_slots(lines, entry);
  return entry;
}

TEST(ParseWeaponSlots, ReadsEveryValueOfTheFourLines) {
  const EntryRecord e =
      ParseSlot(1, Sjis("\"ビームライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6\n"),
                "3,4,5,6,7,8,9,9,9,2\n", "1,0,-1,2,3,5,1,12,1500,10\n", "1,0,1\n");
  const WeaponSlot& s = e.weapon_slots[0];
  std::string name = Sjis("ビームライフル");
  name.resize(30, ' ');
  std::string attribute = Sjis("射撃");
  attribute.resize(18, ' ');
  EXPECT_EQ(name, s.name);
  EXPECT_EQ(Sjis("右手"), s.equip);
  EXPECT_EQ(attribute, s.attribute);
  EXPECT_EQ(12, s.attack);
  EXPECT_EQ(1, s.simultaneous);
  // The hit bonus of the tenth value 10 raises every nonzero hit value by one.
  const std::string hits[] = {"6", "7", "8", "9", "A", "A", "9", "8", "7"};
  // The powers stay as read: the hit bonus does not apply to them, and 射撃 has no close-combat
  // score.
  const std::string powers[] = {"3", "4", "5", "6", "7", "8", "9", "9", "9"};
  for (int j = 0; j < 9; ++j) {
    EXPECT_EQ(hits[j], s.hit_rates[j]) << j;
    EXPECT_EQ(powers[j], s.powers[j]) << j;
  }
  EXPECT_EQ(2, s.destruction);
  EXPECT_EQ(1, s.att);
  EXPECT_EQ(0, s.eva);
  EXPECT_EQ(-1, s.mov);
  EXPECT_EQ(2, s.ap);
  EXPECT_EQ(3, s.explosion);
  EXPECT_EQ(1, s.bc);
  EXPECT_EQ(12, s.weight);
  EXPECT_EQ(1500, s.credit);
  EXPECT_EQ(1, s.armament);
  EXPECT_EQ(0, s.com);
  EXPECT_EQ(1, s.sns);
  EXPECT_EQ(5, s.hit_taken);
  EXPECT_EQ(0, s.defense);
}

TEST(ParseWeaponSlots, HitBonusOnlyForATenthValueOfTen) {
  // The tenth value must equal 10, not reach it: a raw hit of 9 becomes "A" with 10 but stays "9"
  // with 9 or 11. Text after the number, as in " 10,5", does not change it.
  for (const auto& [tenth, code] : std::vector<std::pair<std::string, std::string>>{
           {"10\n", "A"}, {"10", "A"}, {" 10,5\n", "A"}, {"9\n", "9"}, {"11\n", "9"}, {"", "9"}}) {
    const EntryRecord e =
        ParseSlot(2, "\"W\",\"E\",\"A\",1,1,9\n", "1\n", "0,0,0,0,0,0,0,0,0," + tenth, "0\n");
    EXPECT_EQ(code, e.weapon_slots[1].hit_rates[0]) << tenth;
  }
}

// The bonus steps up at reactions of 50, 100 and 150. For a raw power of 33 the last two steps
// look alike, as 35 and the capped 36 both give "Z"; the raw hit of 5 tells them apart as "7" and
// "8".
TEST(ParseWeaponSlots, ReactionBonusForCloseCombatWeapons) {
  static const struct {
    const char* attribute;
    int16_t reaction;
    const char* hit;    // raw hit 5
    const char* power;  // raw power 33
  } kCases[] = {
      {"白兵剣", 150, "8", "Z"}, {"白兵剣", 149, "7", "Z"},   {"白兵剣", 100, "7", "Z"},
      {"白兵剣", 99, "6", "Y"},  {"白兵剣", 50, "6", "Y"},    {"白兵剣", 49, "5", "X"},
      {"白", 200, "5", "X"},     {"白兵Ｂ剣", 200, "5", "X"}, {"白兵剣", -100, "5", "X"},
  };
  for (const auto& c : kCases) {
    const EntryRecord e =
        ParseSlot(3, Sjis(std::string("\"W\",\"E\",\"") + c.attribute + "\",1,1,5\n"), "33\n",
                  "0\n", "0\n", c.reaction);
    EXPECT_EQ(c.hit, e.weapon_slots[2].hit_rates[0]) << c.attribute << " " << c.reaction;
    EXPECT_EQ(c.power, e.weapon_slots[2].powers[0]) << c.attribute << " " << c.reaction;
  }
}

// 受 doubles the guard value and 盾 halves it towards zero, so 7 gives 3 and -7 gives -3. Doubling
// 20000 makes 40000, which is stored in 16 bits as 40000 - 65536 = -25536.
TEST(ParseWeaponSlots, GuardFiguresFromTheGuardValueAndMarker) {
  static const struct {
    const char* attribute;
    const char* guard;
    int16_t hit_taken;
    int16_t defense;
  } kCases[] = {
      {"射撃", "7", 7, 0},        {"受", "7", 14, 0},   {"盾", "7", 3, 7},
      {"盾", "-7", -3, -7},       {"盾受", "7", 14, 0}, {"a盾", "7", 7, 0},
      {"受", "20000", -25536, 0},  // 16-bit product
  };
  for (const auto& c : kCases) {
    const EntryRecord e = ParseSlot(4, Sjis(std::string("\"W\",\"E\",\"") + c.attribute + "\"\n"),
                                    "", std::string("0,0,0,0,0,") + c.guard + ",0\n", "");
    EXPECT_EQ(c.hit_taken, e.weapon_slots[3].hit_taken) << c.attribute << " " << c.guard;
    EXPECT_EQ(c.defense, e.weapon_slots[3].defense) << c.attribute << " " << c.guard;
  }
}

TEST(ParseWeaponSlots, SlotSixEndsAtLineFortyAndEmptySlotsAreStillParsed) {
  LineTable lines = MakeLines(
      {{37, "\"0\",\"\",\"\",0,0\n"}, {39, "0,0,0,0,0,9\n"}, {41, "\"late\",\"x\",\"y\",5\n"}});
  EntryRecord entry;
  parse_weapon_slots(lines, entry);
  const WeaponSlot& s = entry.weapon_slots[5];
  EXPECT_EQ("0" + std::string(29, ' '), s.name);
  EXPECT_EQ(9, s.hit_taken);  // an empty slot still has guard figures
  // Slot 1 was given no lines: its texts are blanks of full width and its raw hits count as 0.
  EXPECT_EQ(std::string(30, ' '), entry.weapon_slots[0].name);
  EXPECT_EQ(std::string(18, ' '), entry.weapon_slots[0].attribute);
  EXPECT_EQ("0", entry.weapon_slots[0].hit_rates[0]);
}

// In "12,,3,4" the 3 moves up to the simultaneous figure and the 4 becomes the first raw hit
// value.
TEST(ParseWeaponSlots, LongNamesAreCutAndValuesShiftOnDoubledCommas) {
  const EntryRecord e =
      ParseSlot(1, "\"" + std::string(35, 'N') + "\",\"E\",\"A\",12,,3,4\n", "", "", "");
  EXPECT_EQ(std::string(30, 'N'), e.weapon_slots[0].name);
  EXPECT_EQ(12, e.weapon_slots[0].attack);
  EXPECT_EQ(3, e.weapon_slots[0].simultaneous);  // the empty value is skipped
  EXPECT_EQ("4", e.weapon_slots[0].hit_rates[0]);
}

}  // namespace
}  // namespace tova
