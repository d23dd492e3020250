#include "report/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

// text with every LF turned into CR LF, the plain way.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// What snprintf takes for an argument of append_format.
const char* c_arg(const std::string& text) { return text.c_str(); }
const char* c_arg(const char* text) { return text; }
template <typename T>
T c_arg(T value) {
  return value;
}

TEST(FormatReal, RoundsTheExactValueHalfAwayFromZero) {
  static const struct {
    float value;
    int precision;
    const char* text;
  } kCases[] = {
      {3.125f, 2, "3.13"},  // an exact half: away from zero, not to even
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
      {0.005f, 2, "0.00"},     // the float is 0.00499999988...: below the half
      {1.005f, 2, "1.00"},     // 1.00499999523...
      {99.995f, 2, "100.00"},  // 99.9950027...: above the half, carries into a new digit
      {9.999f, 2, "10.00"},
      {-0.001f, 2, "-0.00"},  // a negative value keeps its sign
      {-0.0f, 2, "-0.00"},
      {123456.5f, 0, "123457"},
      {1e10f, 0, "10000000000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.text, format_real(c.value, c.precision)) << c.value << " %." << c.precision;
  }
  // Values beyond the fast path: the exact decimal expansion decides.
  EXPECT_EQ("340282346638528859811704183484516925440", format_real(3.4028234663852886e38f, 0));
  EXPECT_EQ("-340282346638528859811704183484516925440.00", format_real(-3.4028234663852886e38f, 2));
  EXPECT_EQ("0.3", format_real(0.25, 1));
  EXPECT_EQ("0.1", format_real(0.125, 1));
  EXPECT_EQ("10.0", format_real(9.96, 1));
}

// value rounded to precision decimals, half away from zero, the plain way: from the exact
// decimal expansion that the C library writes, digit by digit.
std::string RoundedByDigits(float value, int precision) {
  char exact[512];
  std::snprintf(exact, sizeof exact, "%.200f", static_cast<double>(value));
  std::string text = exact[0] == '-' ? exact + 1 : exact;
  const size_t point = text.find('.');
  std::string digits = text.substr(0, point) + text.substr(point + 1, precision);
  if (text[point + 1 + precision] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  if (precision > 0) digits.insert(digits.size() - precision, 1, '.');
  return (std::signbit(value) ? "-" : "") + digits;
}

// Random single-precision figures of every size, exact halves among them, against the
// rounding of their exact expansion.
TEST(FormatReal, RoundsRandomFiguresLikeTheirExactExpansion) {
  std::mt19937 random(5);
  for (int i = 0; i < 20000; ++i) {
    const float scale = std::pow(10.0f, static_cast<float>(random() % 11) - 3.0f);
    float value = static_cast<float>(random() % 100000) / 8.0f * scale;
    if (random() % 2 == 0) value = -value;
    for (int precision : {0, 2}) {
      ASSERT_EQ(RoundedByDigits(value, precision), format_real(value, precision))
          << value << " %." << precision;
    }
  }
}

// The report's conversions must come out exactly as the C library writes them. The formats
// come from a table here, so the compiler cannot check them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
TEST(AppendFormat, MatchesTheCLibrary) {
  static const char* const kIntFormats[] = {"%d",   "%2d",  "%3d",   "%4d",  "%5d",   "%6d", "%+d",
                                            "%+2d", "%+3d", "%-3d|", "%03d", "%+04d", "[%c]"};
  static const int kInts[] = {
      0, 1, -1, 7, -7, 42, 99, 100, -100, 12345, -32768, 32767, 99999, -2147483647 - 1, 2147483647};
  for (const char* format : kIntFormats) {
    for (int value : kInts) {
      if (std::strchr(format, 'c') != nullptr && (value < 32 || value > 126)) continue;
      char expected[64];
      std::snprintf(expected, sizeof expected, format, value);
      std::string out;
      append_format(&out, format, value);
      EXPECT_EQ(expected, out) << format << " " << value;
    }
  }
  for (long value : {0L, -5L, 5000L, 123456L, -2147483648L, 2147483647L}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "(%5ldCr)", value);
    std::string out;
    append_format(&out, "(%5ldCr)", value);
    EXPECT_EQ(expected, out) << value;
  }
  for (const char* text : {"", "a", "abcdef", "\x82\xa0"}) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "<%s|%3s|%-3s>%%", text, text, text);
    std::string out;
    append_format(&out, "<%s|%3s|%-3s>%%", text, text, text);
    EXPECT_EQ(expected, out) << text;
  }
  std::string out;
  append_format(&out, "%.2f|%5.1f|%x", 1.005, 2.25, 255u);  // left to the library
  EXPECT_EQ("1.00|  2.2|ff", out);
}
#pragma GCC diagnostic pop

TEST(AppendFormat, AppendsLongOutputWhole) {
  std::string out = "x";
  const std::string long_text(2000, 'y');
  append_format(&out, "%s|%5d|%-3s|", long_text.c_str(), 42, "a");
  EXPECT_EQ("x" + long_text + "|   42|a  |", out);
}

// The formats the compiler reads must come out exactly as the C library writes them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Both line ends: the CR LF text is the LF text with every LF turned into CR LF.
template <typename Format, typename... Args>
void ExpectLikePrintf(Format format, const Args&... args) {
  char expected[512];
  std::snprintf(expected, sizeof expected, Format::text().data(), c_arg(args)...);
  std::string out = "x";  // appended to, not replaced
  append_format(&out, format, args...);
  EXPECT_EQ(std::string("x") + expected, out) << Format::text();
  std::string crlf = "x\n";
  {
    TextBuffer text(&crlf);
    append_format<LineEnd::kCrLf>(text, format, args...);
  }
  EXPECT_EQ(std::string("x\n") + WithCrLf(expected), crlf) << Format::text();
}
#pragma GCC diagnostic pop

TEST(CompiledFormat, MatchesTheCLibrary) {
  static const int kInts[] = {
      0, 1, -1, 7, -7, 42, 99, 100, -100, 12345, -32768, 32767, 99999, -2147483647 - 1, 2147483647};
  for (int v : kInts) {
    ExpectLikePrintf(REPORT_FORMAT("%d"), v);
    ExpectLikePrintf(REPORT_FORMAT("%2d|%3d|%4d|%5d|%6d"), v, v, v, v, v);
    ExpectLikePrintf(REPORT_FORMAT("%+d|%+2d|%+3d"), v, v, v);
    ExpectLikePrintf(REPORT_FORMAT("%-3d|%03d|%+04d|%-+5d|"), v, v, v, v);
    ExpectLikePrintf(REPORT_FORMAT("(%5ldCr)"), static_cast<long>(v));
    const int16_t narrow = static_cast<int16_t>(v);
    ExpectLikePrintf(REPORT_FORMAT("[%3d-%3d-%2d]"), narrow, narrow, narrow);
  }
  for (char c : {'A', 'Z', '[', '0', ' '})
    ExpectLikePrintf(REPORT_FORMAT("[%c|%3c|%-2c]"), c, c, c);
  ExpectLikePrintf(REPORT_FORMAT("[%c|%3c|%-2c]\n"), '\n', '\n', '\n');
  // Values with LFs anywhere (a name filled to its width after the LF of its line), widths
  // counting the LF alone.
  for (const char* text :
       {"", "a", "abcdef", "\x82\xa0", "line\n", "\n", "ab\n   ", "\n\n",
        "a name of twenty bytes\n", "seventeen bytes\n\n and more after them\n"}) {
    ExpectLikePrintf(REPORT_FORMAT("<%s|%3s|%-3s>%%"), std::string(text), std::string(text),
                     std::string(text));
    ExpectLikePrintf(REPORT_FORMAT("%s%s"), text, std::string(text));
    ExpectLikePrintf(REPORT_FORMAT("\n%-20s|%20s\n\n"), std::string(text), std::string(text));
  }
  ExpectLikePrintf(REPORT_FORMAT("no conversion at all\n"));
  ExpectLikePrintf(REPORT_FORMAT("two\nlines\n"));
  ExpectLikePrintf(REPORT_FORMAT("%%%d%%%%"), 5);
}

// The integers written eight bytes at once, against the C library on random values of every
// size (the digits, the sign and the widths around seven digits, where the plain path takes
// over).
TEST(CompiledFormat, WritesRandomIntegersLikeTheCLibrary) {
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const int digits = static_cast<int>(random() % 11);
    long long limit = 1;
    for (int d = 0; d < digits; ++d) limit *= 10;
    long long v = static_cast<long long>(random() % static_cast<unsigned long long>(limit));
    if (random() % 2 == 0) v = -v;
    const int n = static_cast<int>(v);
    ExpectLikePrintf(REPORT_FORMAT("%d|%2d|%3d|%4d|%5d|%6d|%8d|"), n, n, n, n, n, n, n);
    ExpectLikePrintf(REPORT_FORMAT("%+d|%+2d|%+3d|%-3d|%-8d|%-+4d|%03d|"), n, n, n, n, n, n, n);
    ExpectLikePrintf(REPORT_FORMAT("%5ld|%ld"), static_cast<long>(v), static_cast<long>(v));
    if (HasFailure()) {
      ADD_FAILURE() << "at " << v;
      return;
    }
  }
}

TEST(CompiledFormat, WritesLiteralsAsTheyStand) {
  std::string lf = "x";
  std::string crlf = "x";
  {
    TextBuffer lf_text(&lf);
    TextBuffer crlf_text(&crlf);
    append_literal<LineEnd::kLf>(lf_text, REPORT_FORMAT("100%\n\n-%d-\n"));
    append_literal<LineEnd::kCrLf>(crlf_text, REPORT_FORMAT("100%\n\n-%d-\n"));
  }
  EXPECT_EQ("x100%\n\n-%d-\n", lf);
  EXPECT_EQ("x100%\r\n\r\n-%d-\r\n", crlf);
}

TEST(CompiledFormat, TakesLongTextsWhole) {
  std::string out = "x";
  const std::string long_text(2000, 'y');
  append_format(&out, REPORT_FORMAT("%s|%5d|%-3s|"), long_text, 42, std::string("a"));
  EXPECT_EQ("x" + long_text + "|   42|a  |", out);
}

}  // namespace
}  // namespace tova
