// The numbers of the pilot, TR and reaction lines are read from the line table's slots, which
// have room behind them, so a short number is taken from one load. Here they are held against
// the plain reading (the same cuts on a text without room) on generated lines.

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/machine_lines.h"
#include "entry/pilot_lines.h"
#include "entry/stance_lines.h"
#include "gtest/gtest.h"
#include "test_util.h"
#include "text/field_splitter.h"

namespace tova {
namespace {

using test::MakeLines;

// A value of a number line: mostly short numbers, sometimes what the short reading must leave
// to the plain one (signs, four digits and more, other bytes behind the digits, a double-byte
// character, blanks, empty values).
std::string RandomValue(std::mt19937& random) {
  static const char* const kOdd[] = {"",     "+5", "-12", "1234", "99999", "7a", " 3",
                                     "0012", "x",  "\x82\x4f", "4\x82\x50", "65536", "-"};
  std::uniform_int_distribution<int> kind(0, 9);
  if (kind(random) < 7) {
    std::uniform_int_distribution<int> digits(1, 3), digit(0, 9);
    std::string value;
    for (int n = digits(random); n > 0; --n) value += static_cast<char>('0' + digit(random));
    return value;
  }
  std::uniform_int_distribution<size_t> odd(0, std::size(kOdd) - 1);
  return kOdd[odd(random)];
}

std::string RandomLine(std::mt19937& random, const std::string& head, int values) {
  std::uniform_int_distribution<int> extra(-2, 2), commas(1, 8), newline(0, 5);
  std::string line = head;
  const int count = values + extra(random);
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += commas(random) == 1 ? ",," : ",";
    line += RandomValue(random);
  }
  if (newline(random) != 0) line += "\n";
  return line;
}

TEST(NumberLines, ReadAsThePlainSplitterReadsThem) {
  std::mt19937 random(20261221);
  for (int round = 0; round < 3000; ++round) {
    const std::string pilot = RandomLine(random, "\"name\",\"a\",\"b\",", 6);
    const std::string tr = RandomLine(random, "", 6);
    const std::string reaction = RandomLine(random, "", 2);
    const std::string aux = RandomLine(random, "\"aux\",0,", 2);
    LineTable lines = MakeLines({{kPilotLine, pilot},
                                 {kTrLine, tr},
                                 {kReactionLine, reaction},
                                 {kAuxMoveLine, aux}});
    EntryRecord entry;
    parse_pilot_lines(lines, entry);
    parse_stance_and_tr(lines, entry);
    parse_machine_lines(lines, entry);

    FieldSplitter plain;
    plain.first(pilot.c_str(), kQuoteCommaSet);
    plain.next(kQuoteCommaSet);
    plain.next(kQuoteCommaSet);
    const int16_t figures[] = {entry.attack_mod, entry.evade_mod, entry.escape_mod,
                               entry.wins,       entry.battles,   entry.destroyed};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(plain.next_number16(i < 5 ? kCommaSet : kNewlineSet), figures[i]) << pilot << i;
    }
    plain.start(tr.c_str());
    for (int k = 0; k < kWeaponSlotCount; ++k) {
      EXPECT_EQ(plain.next_number16(k + 1 < kWeaponSlotCount ? kCommaSet : kNewlineSet),
                entry.weapon_slots[k].tr)
          << tr << k;
    }
    plain.start(reaction.c_str());
    EXPECT_EQ(plain.next_number16(kCommaSet), entry.reaction) << reaction;
    EXPECT_EQ(plain.next_number16(kNewlineSet), entry.mobility) << reaction;
    plain.first(aux.c_str(), kQuoteCommaSet);
    plain.next(kCommaSet);
    EXPECT_EQ(plain.next_number16(kCommaSet), entry.aux_move_attack) << aux;
    EXPECT_EQ(plain.next_number16(kCommaSet), entry.aux_move_evade) << aux;
  }
}

}  // namespace
}  // namespace tova
