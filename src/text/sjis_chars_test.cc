#include "text/sjis_chars.h"

#include <string>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

TEST(SjisChars, FullwidthDigitsAreZeroToNineOnly) {
  // ０ (82 4F) and ９ (82 58) are the ends; the bytes on either side are other characters (
  // 82 4E does not exist, 82 60 is Ａ), and a lead byte without its second byte is no digit.
  static const struct {
    std::string text;
    bool digit;
  } kCases[] = {
      {Sjis("０"), true},  {Sjis("９"), true},  {"\x82\x4e", false}, {"\x82\x59", false},
      {Sjis("Ａ"), false}, {"\x81\x4f", false}, {"\x82", false},     {"0", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.digit, is_fullwidth_digit_at(c.text, 0)) << test::Utf8(c.text);
  }
  for (char d = '0'; d <= '9'; ++d) {
    EXPECT_TRUE(is_fullwidth_digit_at(fullwidth_digit(d), 0)) << d;
    EXPECT_EQ(std::string(1, d), to_ascii(fullwidth_digit(d)));
  }
}

TEST(SjisChars, ToAsciiTurnsOnlyTheFullwidthForms) {
  static const struct {
    std::string text;
    std::string expected;
  } kCases[] = {
      {Sjis("１２３"), "123"},
      {Sjis("－５"), "-5"},
      {Sjis("＋５"), "+5"},
      {Sjis("ＡＺａｚ"), "AZaz"},
      {Sjis("攻撃１"), Sjis("攻撃") + "1"},
      // The second byte of a double-byte character is never read as a character of its own:
      // 83 4F is グ, whose second byte is also that of ０.
      {Sjis("グ"), Sjis("グ")},
      {"\x82", "\x82"},  // a lone lead byte at the end is kept
      {Sjis("　"), Sjis("　")},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected, to_ascii(c.text)) << test::Utf8(c.text);
  }
}

TEST(SjisChars, SeparatorsBetweenValues) {
  // The width of the separator at each byte of the text, as digits.
  auto widths = [](const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
      out += static_cast<char>('0' + separator_width_at(text, i));
    return out;
  };
  EXPECT_EQ("0101", widths("1,2\t"));
  EXPECT_EQ("0200", widths("1" + Sjis("，") + "2"));
  EXPECT_EQ("0200", widths("1" + Sjis("、") + "2"));
  EXPECT_EQ("0000", widths(Sjis("あ、")));  // a 、 only between two values
  static const struct {
    std::string text;
    bool comma;
  } kCases[] = {
      {"1" + Sjis("、") + "2", true},  {"\"a\"" + Sjis("、") + "\"b\"", true},
      {"1" + Sjis("、") + "-2", true}, {Sjis("あ、い"), false},
      {Sjis("、") + "2", false},       {"1" + Sjis("、"), false},
  };
  for (const auto& c : kCases) {
    const size_t at = c.text.find(Sjis("、"));
    EXPECT_EQ(c.comma, at != std::string::npos && is_comma_typed_as_touten(c.text, at) &&
                           separator_width_at(c.text, at) == 2)
        << test::Utf8(c.text);
  }
}

TEST(SjisChars, BlanksOfEitherWidth) {
  const std::string text = " " + Sjis("　") + "a";
  EXPECT_TRUE(is_blank_at(text, 0));
  EXPECT_EQ(1u, blank_width(text, 0));
  EXPECT_TRUE(is_blank_at(text, 1));
  EXPECT_EQ(2u, blank_width(text, 1));
  EXPECT_FALSE(is_blank_at(text, 3));
}

}  // namespace
}  // namespace tova
