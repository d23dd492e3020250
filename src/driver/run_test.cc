#include "driver/run.h"

#include "gtest/gtest.h"
#include "report/pilot_sheet.h"
#include "report/weapon_tables.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;
using test::ReadFile;
using test::Utf8;

std::string Printed(const EntryRecord& e) {
  return format_pilot_sheet(1, "RSK01.TXT", e) + format_weapon_table(e) +
         format_weapon_performance_table(e);
}

TEST(ParseEntry, ReusedRecordKeepsNothingOfTheEntryBefore) {
  LineTable full;
  std::string err;
  ASSERT_TRUE(load_entry(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT", full, &err));
  EntryRecord reused;
  parse_entry(full, reused);
  ASSERT_EQ(5000, reused.machine_value);

  LineTable empty = MakeLines({});
  parse_entry(empty, reused);
  LineTable empty_again = MakeLines({});
  const EntryRecord fresh = parse_entry(empty_again);
  EXPECT_EQ(Printed(fresh), Printed(reused)) << Utf8(Printed(reused));
  EXPECT_EQ(0, reused.machine_value);
  EXPECT_EQ(0, reused.cash);
  EXPECT_EQ(fresh.class_rank, reused.class_rank);
  EXPECT_EQ(fresh.sensor_attack, reused.sensor_attack);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fresh.weapon_slots[k].tr, reused.weapon_slots[k].tr);
}

}  // namespace
}  // namespace tova
