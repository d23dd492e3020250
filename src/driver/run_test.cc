// The run reuses one line table and one entry record for all its entries; these tests show
// that nothing of an entry reaches the next one through them.

#include "driver/run.h"

#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "gtest/gtest.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;
using test::Utf8;

std::string Printed(const EntryRecord& e) {
  std::string block;
  write_entry_block(1, "RSK01.TXT", e, &block);
  return block;
}

TEST(ParseEntry, ReusedRecordKeepsNothingOfTheEntryBefore) {
  LineTable full;
  std::string err;
  ASSERT_TRUE(load_entry(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT", full, &err));
  EntryRecord reused;
  parse_entry(full, reused);
  rate_entry(reused);
  ASSERT_EQ(5000, reused.machine_value);

  LineTable empty = MakeLines({});
  parse_entry(empty, reused);
  rate_entry(reused);
  LineTable empty_again = MakeLines({});
  EntryRecord fresh;
  parse_entry(empty_again, fresh);
  rate_entry(fresh);
  EXPECT_EQ(Printed(fresh), Printed(reused)) << Utf8(Printed(reused));
  EXPECT_EQ(0, reused.machine_value);
  EXPECT_EQ(0, reused.cash);
  EXPECT_EQ(fresh.class_rank, reused.class_rank);
  EXPECT_EQ(fresh.sensor_attack, reused.sensor_attack);
  EXPECT_EQ(fresh.win_rate, reused.win_rate);
  EXPECT_EQ(fresh.bounty, reused.bounty);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fresh.weapon_slots[k].tr, reused.weapon_slots[k].tr);
}

TEST(ParseEntry, LeavesTheLineTableAsItWasLoaded) {
  LineTable lines;
  std::string err;
  ASSERT_TRUE(load_entry(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT", lines, &err));
  const LineTable loaded = lines;
  EntryRecord entry;
  parse_entry(lines, entry);
  for (int i = 0; i < kEntryLineCount; ++i) {
    EXPECT_EQ(std::string(loaded.lines[i], kLineSlotSize),
              std::string(lines.lines[i], kLineSlotSize))
        << "line " << i;
  }
  // So a second parse of the same table gives the same record.
  EntryRecord again;
  parse_entry(lines, again);
  rate_entry(entry);
  rate_entry(again);
  EXPECT_EQ(Printed(entry), Printed(again));
}

}  // namespace
}  // namespace tova
