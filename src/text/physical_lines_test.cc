#include "text/physical_lines.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace tova {
namespace {

// The lines as "text|end" pieces, the line end written out, so that a case reads as the file.
std::string Pieces(std::string_view text) {
  std::string out;
  for (const PhysicalLine& line : physical_lines(text)) {
    out += '[' + std::string(text.substr(line.begin, line.end - line.begin)) + '|';
    for (char c : text.substr(line.end, line.next - line.end)) out += c == '\r' ? "CR" : "LF";
    out += ']';
  }
  return out;
}

TEST(PhysicalLines, EndAtLfOrCrLfAndKeepALoneCr) {
  static const struct {
    const char* text;
    const char* expected;
  } kCases[] = {
      {"", ""},
      {"a", "[a|]"},
      {"a\n", "[a|LF]"},
      {"a\r\nb\n", "[a|CRLF][b|LF]"},
      {"a\nb", "[a|LF][b|]"},
      {"\n\n", "[|LF][|LF]"},
      {"\r\n", "[|CRLF]"},
      // A CR before no LF is a byte of its line, at the end of the file too.
      {"a\rb\n", "[a\rb|LF]"},
      {"a\r", "[a\r|]"},
      // CRs right before an LF end the line with it: tova drops them all.
      {"a\r\r\n", "[a|CRCRLF]"},
      {"a\rb\r\r\n", "[a\rb|CRCRLF]"},
      {"\r", "[\r|]"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected, Pieces(c.text)) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(PhysicalLines, CoverEveryByteInOrder) {
  const std::string text = "x\r\n\ry\n\nz\rw";
  const std::vector<PhysicalLine> lines = physical_lines(text);
  size_t at = 0;
  for (const PhysicalLine& line : lines) {
    EXPECT_EQ(at, line.begin);
    EXPECT_LE(line.begin, line.end);
    EXPECT_LE(line.end, line.next);
    at = line.next;
  }
  EXPECT_EQ(text.size(), at);
}

TEST(PhysicalLines, FindTheLoneCrs) {
  static const struct {
    const char* text;
    size_t from;
    size_t expected;
  } kCases[] = {
      {"a\r\nb\n", 0, std::string_view::npos},
      {"a\rb", 0, 1},
      {"a\r\nb\r", 0, 4},  // at the end of the text
      {"\r\r\n", 0, 0},
      {"\r\r\n", 1, std::string_view::npos},
      {"", 0, std::string_view::npos},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected, find_lone_cr(c.text, c.from))
        << ::testing::PrintToString(std::string(c.text));
  }
}

}  // namespace
}  // namespace tova
