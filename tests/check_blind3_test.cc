// The third blind table (tests/data/blind3/cases.json, written by make_cases.py there): other
// lines, other values and other ways to err than the second, made from the example sheets by
// hand and judged as blind_table.h says.

#include "blind_table.h"
#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(CheckBlind3Table, EachSheetFoundQuietOrMendedAsMeant) { test::RunBlindTable("blind3"); }

}  // namespace
}  // namespace tova
