/*
 * Checks the rows, the totals line and the whole output of both tables against literal expected
 * text, then against the cells. The small row functions wrap the appending writers with a fresh
 * string, so each call gives one row to compare. The fixed cases pin the exact text of chosen
 * forms. The random test at the end rebuilds each row from the cell functions, so that a change to
 * a writer or to a cell function alone shows up as a difference.
 */
#include "report/weapon_tables.h"

#include <cstdint>
#include <string>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

// Name and attribute are filled with spaces to the record's 30 and 18 bytes, since the rows print
// them without padding of their own. The figures are left as WeaponSlot sets them, so a test
// assigns those it checks.
WeaponSlot Slot(const char* name, const char* equip) {
  WeaponSlot slot;
  slot.name = name;
  slot.name.resize(30, ' ');
  slot.attribute = "ATTR";
  slot.attribute.resize(18, ' ');
  slot.equip = equip;
  return slot;
}

std::string WeaponRow(int n, const WeaponSlot& slot) {
  std::string out;
  write_weapon_row(n, slot, &out);
  return out;
}

std::string PerformanceRow(int n, const WeaponSlot& slot) {
  std::string out;
  write_performance_row(n, slot, &out);
  return out;
}

// With TR and defence both 0, an attack other than 0 stands in brackets. Once TR is set, an attack
// of 0 is printed as 0, not as dashes.
TEST(WeaponTable, RowRules) {
  const std::string n = "Gun" + std::string(27, ' ');
  const std::string a = "ATTR" + std::string(14, ' ');
  static const struct {
    int16_t attack;
    int16_t defense;
    int16_t tr;
    const char* tail;  // what follows "%2d name attribute equip"
  } kCases[] = {
      {12, 0, 0, "  (12)  ---    5  3  -\n"},   // rule 2
      {0, 0, 0, "  ---  ---    5  3  -\n"},     // rule 3
      {12, 30, 0, "  ---   30    5  3  -\n"},   // rule 4: the attack is not shown
      {0, 0, 2, "    0  ---    5  3  2\n"},     // rule 5 whatever the attack
      {7, -4, 1, "    7   -4    5  3  1\n"},    // rule 6
      {-1, 0, 0, "  (-1)  ---    5  3  -\n"},
  };
  for (const auto& c : kCases) {
    WeaponSlot slot = Slot("Gun", "R1");
    slot.attack = c.attack;
    slot.defense = c.defense;
    slot.tr = c.tr;
    slot.hit_taken = 5;
    slot.ap = 3;
    EXPECT_EQ(" 4 " + n + " " + a + " R1" + c.tail, WeaponRow(4, slot))
        << c.attack << "/" << c.defense << "/" << c.tr;
  }
}

// The attribute, equip, attack and TR set here must all give way to the empty form, because the
// name alone decides it. The last check compares 38 bytes: 3 for the number, 30 for the name, of
// which the full-width zero takes 2, and 5 for the space and ATTR.
TEST(WeaponTable, EmptySlotRowShowsNoValues) {
  WeaponSlot slot = Slot("0", "R1");
  slot.attack = 12;
  slot.tr = 3;
  EXPECT_EQ(
      Sjis(" 6 　　　　　　　　　　 　　　　　　　　　　　　　　 ----  ---  ---  --- --  -\n"),
      WeaponRow(6, slot));
  // Only an ASCII zero marks an empty slot.
  EXPECT_EQ(" 6 " + Sjis("０") + std::string(28, ' ') + " ATTR",
            WeaponRow(6, Slot(Sjis("０").c_str(), "R1")).substr(0, 38));
}

TEST(WeaponTable, HasTheHeaderAndSixRows) {
  EntryRecord entry;
  for (WeaponSlot& slot : entry.weapon_slots) slot = Slot("0", "");
  std::string table;
  write_weapon_table(entry, &table);
  std::string expected =
      Sjis("No ------------武装名------------ -----武装属性----- 装備 攻撃 防御 被弾 AP TR\n");
  for (int n = 1; n <= 6; ++n) {
    expected +=
        " " + std::to_string(n) +
        Sjis(" 　　　　　　　　　　 　　　　　　　　　　　　　　 ----  ---  ---  --- --  -\n");
  }
  EXPECT_EQ(expected, table) << Utf8(table);
}

// Com and Sns are neutral at 1, so Com 0 prints as 0 and Sns 1 as dashes, while Att 0 gives
// dashes. The second half swaps these cases.
TEST(WeaponPerformanceTable, RowPieces) {
  WeaponSlot slot = Slot("Gun", "");
  const char* hits[] = {"0", "0", "1", "2", "3", "4", "5", "A", "B"};
  const char* powers[] = {"2", "2", "3", "3", "4", "4", "5", "5", "6"};
  for (int j = 0; j < 9; ++j) {
    slot.hit_rates[j] = hits[j];
    slot.powers[j] = powers[j];
  }
  slot.destruction = 2;
  slot.simultaneous = 1;
  slot.att = 0;
  slot.eva = 3;
  slot.mov = -1;
  slot.com = 0;
  slot.sns = 1;
  slot.bc = 1;
  slot.explosion = 3;
  slot.weight = 12;
  slot.credit = 1500;
  slot.armament = 1;
  EXPECT_EQ(" 1 0012345AB 223344556    2    1 ---   3  -1   0 ---  o    3   12   1500     1\n",
            PerformanceRow(1, slot));

  slot.destruction = 0;
  slot.simultaneous = 0;
  slot.att = 12;
  slot.eva = 0;
  slot.mov = 0;
  slot.com = 1;
  slot.sns = 0;
  slot.bc = 2;
  slot.hit_rates[0] = "";  // an empty cell shifts the row
  EXPECT_EQ(" 1 012345AB 223344556   --  ---  12 --- --- ---   0  x    3   12   1500     1\n",
            PerformanceRow(1, slot));
  // Both 2 and 0 show x; the first row has shown o for 1.
  slot.bc = 0;
  EXPECT_NE(std::string::npos, PerformanceRow(1, slot).find("   0  x "));

  // Cells longer than the parser makes them, as a record filled by hand may hold, are
  // printed whole, the widest figures too.
  for (int j = 0; j < 9; ++j) {
    // Nine cells of 20 bytes make 180 bytes per group, so the two groups alone take 360 bytes of
    // the row.
    slot.hit_rates[j] = std::string(20, static_cast<char>('a' + j));
    slot.powers[j] = std::string(20, static_cast<char>('A' + j));
  }
  slot.explosion = slot.weight = slot.credit = slot.armament = -32768;
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // Its 11 characters overrun the two-wide number column.
  const std::string row = PerformanceRow(-2147483647 - 1, slot);
  std::string cells;
  for (int j = 0; j < 9; ++j) cells += slot.hit_rates[j];
  cells += ' ';
  for (int j = 0; j < 9; ++j) cells += slot.powers[j];
  EXPECT_EQ("-2147483648 " + cells +
                "   --  ---  12 --- --- ---   0  x -32768 -32768 -32768  -32768\n",
            row);
}

TEST(WeaponPerformanceTable, TotalsCountEmptySlotsAndTheBlockEndsWithARule) {
  EntryRecord entry;
  for (WeaponSlot& slot : entry.weapon_slots) {
    slot = Slot("0", "");
    slot.defense = 0;
    slot.hit_taken = 0;
  }
  entry.weapon_slots[0] = Slot("Shield", "");
  // The totals are plain sums over the slots: defence 10 + 0 = 10, hit taken 5 + 20 = 25.
  entry.weapon_slots[0].defense = 10;
  entry.weapon_slots[0].hit_taken = 5;
  entry.weapon_slots[1].hit_taken = 20;  // an empty slot still counts
  std::string table;
  write_weapon_performance_table(entry, &table);
  const std::string tail =
      Sjis("　　　　　　　　　　　　　　　　　　　　　 総合防御率：  10% 総合被弾率：  25%\n") +
      std::string(78, '-') + "\n\n";
  // Stops the test on a short table, where the subtraction below would wrap and substr would
  // throw.
  ASSERT_GE(table.size(), tail.size());
  EXPECT_EQ(tail, table.substr(table.size() - tail.size())) << Utf8(table);
  // Slot 2 holds the hit taken of 20 that the total counts, yet its own row still shows only
  // dashes.
  EXPECT_NE(
      std::string::npos,
      table.find(
          " 2 --------- ---------   --  --- --- --- --- --- ---  -  ---  ---  -----   ---\n"));
  EXPECT_EQ(
      0u, table.find(Sjis(
              "No --命中率- ---威力-- 破壊 同時 Att Eva Mov Com Sns BC 誘爆 重量 Credit  武装\n")));
}

// The page shows the cells, the text rows are written straight from the slot: on slots of
// every form (empty, bracketed attack, TR or none, neutral and widest figures, empty code
// cells), each text row is its cells padded to their columns.
std::string Right(const std::string& text, size_t width) {
  // Widths count bytes. A text as wide as its column or wider is returned whole, so 32767 in a
  // column of 4 moves the rest of the row by one.
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

TEST(WeaponTables, TextRowsAreTheirCellsPadded) {
  const int16_t kValues[] = {0, 1, -1, 2, 9, 10, 99, 100, 999, 1000, 9999, 32767, -32768, -7};
  uint32_t state = 5;
  // The high half of the state is used because the low bits of such a generator repeat after short
  // periods.
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  auto value = [&] { return kValues[next() % (sizeof kValues / sizeof kValues[0])]; };
  for (int round = 0; round < 3000; ++round) {
    WeaponSlot slot = Slot(next() % 5 == 0 ? "0" : "Gun", next() % 2 ? "R1" : Sjis("右手").c_str());
    // The extra zeros make the rarer forms common: TR and defence are both 0 in about one slot in
    // seven, against one in 196 if kValues alone were drawn from.
    for (int16_t* figure : {&slot.attack, &slot.simultaneous, &slot.destruction, &slot.att,
                            &slot.eva, &slot.mov, &slot.ap, &slot.explosion, &slot.bc,
                            &slot.weight, &slot.credit, &slot.armament, &slot.com, &slot.sns,
                            &slot.hit_taken, &slot.defense, &slot.tr}) {
      *figure = next() % 3 == 0 ? 0 : value();
    }
    for (int j = 0; j < 9; ++j) {
      slot.hit_rates[j] = next() % 10 == 0 ? "" : std::string(1, "0123456789AZ-"[next() % 13]);
      slot.powers[j] = next() % 10 == 0 ? "" : std::string(1, "0123456789AZ-"[next() % 13]);
    }
    const int n = 1 + static_cast<int>(next() % 6);
    const std::string shown = "round " + std::to_string(round);

    const WeaponCells w = weapon_cells(slot);
    std::string row = " " + std::to_string(n) + " " + std::string(w.name) + " " +
                      std::string(w.attribute) + " " + std::string(w.equip);
    // A bracketed attack follows two fixed spaces and is not padded, so (2) gives a row one byte
    // shorter than (12).
    row += w.bracketed_attack ? "  " + w.attack : " " + Right(w.attack, 4);
    row += " " + Right(w.defense, 4) + " " + Right(w.hit_taken, 4) + " " + Right(w.ap, 2) + " " +
           Right(w.tr, 2) + "\n";
    ASSERT_EQ(row, WeaponRow(n, slot)) << shown;

    const PerformanceCells c = performance_cells(slot);
    // The codes are joined without padding, since an empty code cell shortens the row instead of
    // leaving a gap.
    row = " " + std::to_string(n) + " " + c.hit_codes + " " + c.power_codes + "   " +
          Right(c.destruction, 2) + " " + Right(c.simultaneous, 4) + " " + Right(c.att, 3) + " " +
          Right(c.eva, 3) + " " + Right(c.mov, 3) + " " + Right(c.com, 3) + " " +
          Right(c.sns, 3) + "  " + c.bc + " " + Right(c.explosion, 4) + " " +
          Right(c.weight, 4) + " " + Right(c.credit, 6) + "  " + Right(c.armament, 4) + "\n";
    ASSERT_EQ(row, PerformanceRow(n, slot)) << shown;
  }
}

}  // namespace
}  // namespace tova
