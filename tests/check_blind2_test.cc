// The second blind table: sheets made by hand from the example sheets, with the mistakes that
// come with hand entry and with mail, each beside the sheet the player meant, written from the
// entry format alone (tests/data/blind2/cases.json; make_cases.py there writes the sheets).
// blind_table.h says how each row is judged.

#include "blind_table.h"
#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(CheckBlindTable, EachSheetFoundQuietOrMendedAsMeant) { test::RunBlindTable("blind2"); }

}  // namespace
}  // namespace tova
