#include "report/format.h"

#include <cmath>

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(FormatReal, RoundsTheExactValueHalfAwayFromZero) {
  static const struct {
    float value;
    int precision;
    const char* text;
  } kCases[] = {
      {3.125f, 2, "3.13"},       // an exact half: away from zero, not to even
      {312.5f, 0, "313"},
      {12.5f, 0, "13"},
      {2.5f, 0, "3"},
      {0.5f, 0, "1"},
      {-2.5f, 0, "-3"},
      {0.125f, 2, "0.13"},
      {0.0f, 0, "0"},
      {0.0f, 2, "0.00"},
      {100.0f, 2, "100.00"},
      {66.66666412f, 2, "66.67"},
      {0.005f, 2, "0.00"},       // the float is 0.00499999988...: below the half
      {1.005f, 2, "1.00"},       // 1.00499999523...
      {99.995f, 2, "100.00"},    // 99.9950027...: above the half, carries into a new digit
      {9.999f, 2, "10.00"},
      {-0.001f, 2, "-0.00"},     // a negative value keeps its sign
      {-0.0f, 2, "-0.00"},
      {123456.5f, 0, "123457"},
      {1e10f, 0, "10000000000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.text, format_real(c.value, c.precision)) << c.value << " %." << c.precision;
  }
}

TEST(AppendFormat, AppendsLongOutputWhole) {
  std::string out = "x";
  const std::string long_text(2000, 'y');
  append_format(&out, "%s|%5d|%-3s|", long_text.c_str(), 42, "a");
  EXPECT_EQ("x" + long_text + "|   42|a  |", out);
}

}  // namespace
}  // namespace tova
