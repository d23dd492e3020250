// The fourth blind table (tests/data/blind4/cases.json, written by make_cases.py there): other
// lines, other values and other ways to err than the first three, made from the example sheets by
// hand and judged as blind_table.h says.

#include "blind_table.h"
#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(CheckBlind4Table, EachSheetFoundQuietOrMendedAsMeant) { test::RunBlindTable("blind4"); }

}  // namespace
}  // namespace tova
