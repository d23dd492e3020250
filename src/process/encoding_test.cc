#include "process/encoding.h"

#include <string>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

void hex_escape(unsigned char c, std::string* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  *out += "<";
  *out += kDigits[c >> 4];
  *out += kDigits[c & 15];
  *out += ">";
}

// Each character is converted once and remembered; asked again, the answer is the same, and
// while the converter is missing nothing remembered is given out.
TEST(SjisToUtf8, ConvertsCharacterByCharacterAndRemembersNothingWrong) {
  static const struct {
    std::string sjis;
    std::string utf8;
  } kCases[] = {
      {Sjis("機体名　：表ソ予"), "機体名　：表ソ予"},
      {"abc", "abc"},
      {"\xb1\xb2", "ｱｲ"},          // half-width katakana, one byte each
      {"\x82\xa0\x82", "あ<82>"},  // a lead byte at the end stands alone
      {"\x81\x7f"
       "a",
       "<81>\x7f"
       "a"},                     // no character 0x81 0x7F: the lead is escaped
      {"\xfd\xa0", "<FD><A0>"},  // bytes that start nothing
  };
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : kCases) {
      EXPECT_EQ(c.utf8, sjis_to_utf8(c.sjis, hex_escape)) << "round " << round;
    }
  }
  set_sjis_converter_missing(true);
  EXPECT_EQ("<8B>@a", sjis_to_utf8("\x8b\x40"
                                   "a",
                                   hex_escape));  // 機: no converter
  set_sjis_converter_missing(false);
  EXPECT_EQ("機a", sjis_to_utf8("\x8b\x40"
                                "a",
                                hex_escape));
}

}  // namespace
}  // namespace tova
