/*
 * Builds roster text in a string and compares it byte for byte with the expected table. One test
 * writes a complete table with a filled and a blank row; the other gives a row figures too wide
 * for their columns.
 */
#include "report/roster_table.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

const char kRule[] = "+---+--------------+----------------+-------------------+-----+------+\n";

TEST(RosterTable, WritesHeadRowsAndFoot) {
  RosterRow full;
  // Two double-byte characters and ten spaces make the 14 bytes of the owner column; the pilot's
  // three and ten make 16.
  full.owner = Sjis("山田") + std::string(10, ' ');
  full.pilot = Sjis("ジョン") + std::string(10, ' ');
  full.battles = 12;
  full.wins = 7;
  full.draws = 3;
  full.escapes = 1;
  full.destroyed = 4;
  full.kills = 12;
  full.machine_value = 5000;
  full.emblem = Sjis("★");
  RosterRow blank;
  // Names are expected at full width already. The emblem stays empty and is not padded, so this
  // row ends two bytes short of the border.
  blank.owner.assign(14, ' ');
  blank.pilot.assign(16, ' ');
  std::string table;
  write_roster_head(&table);
  write_roster_row(1, full, &table);
  write_roster_row(2, blank, &table);
  write_roster_foot(&table);

  const std::string expected =
      std::string(kRule) +
      Sjis("|No.|  オーナー名  |  パイロット名  | 戦- 勝-分-脱 壊-殺| 機体|EMBLEM|\n") + kRule +
      Sjis("|  1|山田          |ジョン          | 12-  7- 3- 1- 4-12| 5000|《★》|\n") +
      Sjis("|  2|              |                |  0-  0- 0- 0- 0- 0|    0|《》|\n") + kRule + "\n";
  EXPECT_EQ(expected, table) << Utf8(table);
}

// Column widths are minimums: 1000, -1200 and 123456 are written in full and push the rest of the
// row to the right, and a long emblem is not cut.
TEST(RosterTable, WideFiguresWidenTheirColumns) {
  RosterRow row;
  row.owner.assign(14, ' ');
  row.pilot.assign(16, ' ');
  row.battles = -1200;
  row.machine_value = 123456;
  row.emblem = Sjis("長い紋章");
  std::string text;
  write_roster_row(1000, row, &text);
  EXPECT_EQ("|1000|" + std::string(14, ' ') + "|" + std::string(16, ' ') +
                "|-1200-  0- 0- 0- 0- 0|123456|" + Sjis("《長い紋章》|\n"),
            text)
      << Utf8(text);
}

}  // namespace
}  // namespace tova
