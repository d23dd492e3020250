#include "entry/field_value.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Utf8;

TEST(LineRoom, HoldsOnlyBytesInsideTheTable) {
  char table[64] = {};
  const LineRoom room(table, sizeof table);
  static const struct {
    int offset;
    size_t size;
    bool held;
  } kCases[] = {
      {0, 64, true}, {0, 65, false}, {40, 24, true}, {40, 25, false},
      {63, 1, true}, {63, 2, false}, {64, 0, true},  {10, 0, true},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.held, room.holds(table + c.offset, c.size)) << c.offset << " " << c.size;
  }
  EXPECT_FALSE(room.holds(nullptr, 8));
  const char other[32] = {};
  EXPECT_FALSE(room.holds(other, 8));
}

// The setters that copy the whole width from the table against the ones that copy the kept
// bytes, on random names of every length and script around the widths, placed anywhere in a
// table (up to its very end, where the room no longer holds the width), written over names of
// other widths left by an entry before.
TEST(LineRoom, SettersFromTheTableAgreeWithThePlainOnes) {
  const char kBytes[] = {'a',    '0',    ' ',    ',',    '"',    '\x81', '\x82', '\x88',
                         '\x9f', '\xe0', '\xfc', '\x40', '\x6e', '\xa0', '\xdf', '\x7f'};
  const int kWidths[] = {5, 8, 9, 14, 16, 18, 24, 30, 32, 33, 40};
  uint32_t state = 77;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  std::vector<char> table(400);
  const LineRoom room(table.data(), table.size());
  std::string fast_name = "left over";
  std::string fast_whole = "old";
  for (int round = 0; round < 30000; ++round) {
    for (char& c : table) c = kBytes[next() % sizeof kBytes];
    const int width = kWidths[next() % (sizeof kWidths / sizeof kWidths[0])];
    const size_t length = next() % 45;
    // Now and then a field that ends at the table's end, so the width runs past it.
    const size_t offset =
        next() % 4 == 0 ? table.size() - length : next() % (table.size() - length + 1);
    const std::string_view field(table.data() + offset, length);
    const std::string shown = Utf8(std::string(field)) + " width " + std::to_string(width) +
                              " at " + std::to_string(offset);
    std::string name;
    std::string whole;
    switch (round % 3) {
      case 0:
        set_cut_name(field, width, &name, &whole);
        set_cut_name(field, width, &fast_name, &fast_whole, room);
        break;
      case 1:
        set_filled_name(field, width, &name, &whole);
        set_filled_name(field, width, &fast_name, &fast_whole, room);
        break;
      default:
        set_filled_name_zero_rule(field, width, &name, &whole);
        set_filled_name_zero_rule(field, width, &fast_name, &fast_whole, room);
        break;
    }
    ASSERT_EQ(name, fast_name) << shown;
    ASSERT_EQ(whole, fast_whole) << shown;
    std::string no_whole;
    set_filled_name(field, width, &no_whole, nullptr, room);
    ASSERT_EQ(static_cast<size_t>(width), no_whole.size()) << shown;
  }
}

TEST(LineRoom, EmptyFieldsAndTheZeroRuleFillWithSpaces) {
  char table[64];
  std::memset(table, 'x', sizeof table);
  const LineRoom room(table, sizeof table);
  std::string name = "an earlier name, longer than the width";
  set_filled_name(std::string_view(), kNameWidth, &name, nullptr, room);
  EXPECT_EQ(std::string(kNameWidth, ' '), name);
  set_cut_name(std::string_view(table, 0), kNameWidth, &name, nullptr, room);
  EXPECT_EQ(std::string(kNameWidth, ' '), name);
  table[0] = '0';
  set_filled_name_zero_rule(std::string_view(table, 5), kNameWidth, &name, nullptr, room);
  EXPECT_EQ(std::string(kNameWidth, ' '), name);
  set_filled_name(std::string_view(table, 5), kAmplifierNameWidth, &name, nullptr, room);
  EXPECT_EQ("0xxxx" + std::string(kAmplifierNameWidth - 5, ' '), name);
}

}  // namespace
}  // namespace tova
