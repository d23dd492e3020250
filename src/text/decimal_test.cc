#include "text/decimal.h"

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(ReadDecimal16, ReadsTheLeadingNumberInSixteenBits) {
  static const struct {
    const char* text;
    int16_t value;
  } kCases[] = {
      {"12", 12},
      {"  \t-7x", -7},
      {"+5", 5},
      {"3\n", 3},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"\n5", 0},  // only spaces and tabs are skipped
      {"32767", 32767},
      {"32768", -32768},
      {"65537", 1},
      {"-32769", 32767},
      {"99999999999999999999", -1},  // 10^20 - 1 keeps the low 16 bits 0xFFFF
      {"1 2", 1},
      {"+-3", 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.value, read_decimal16(c.text)) << c.text;
  EXPECT_EQ(0, read_decimal16(nullptr));
}

TEST(ReadDecimal32, KeepsThirtyTwoBits) {
  EXPECT_EQ(123456, read_decimal32("123456"));
  EXPECT_EQ(-2000, read_decimal32(" -2000,5"));
  EXPECT_EQ(0, read_decimal32("x1"));
}

TEST(ScanMoneyLine, ReadsTwoNumbersAroundAComma) {
  static const struct {
    const char* text;
    int read;
    int32_t first;
    int32_t second;
  } kCases[] = {
      {"1500,300\n", 2, 1500, 300},
      {" 1500 \t, 300\n", 2, 1500, 300},  // blanks before each number and before the comma
      {"1500\n,\n300", 2, 1500, 300},     // all six C blanks count
      {"-200,50", 2, -200, 50},
      {"+7,-0", 2, 7, 0},
      {"900\n", 1, 900, -1},
      {"900;300", 1, 900, -1},
      {"900,x", 1, 900, -1},
      {"\"1500\",300", 0, -1, -1},
      {"", 0, -1, -1},
      {"-,5", 0, -1, -1},
      {"5000,300,77", 2, 5000, 300},  // nothing after the second number is read
  };
  for (const auto& c : kCases) {
    int32_t first = -1;
    int32_t second = -1;
    EXPECT_EQ(c.read, scan_money_line(c.text, &first, &second)) << c.text;
    EXPECT_EQ(c.first, first) << c.text;
    EXPECT_EQ(c.second, second) << c.text;
  }
}

}  // namespace
}  // namespace tova
