#include "check/mail/iso2022jp.h"

#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

// ISO-2022-JP written by Python's iso2022_jp and iso2022_jp_ext codecs, and its Shift-JIS.
TEST(Iso2022Jp, ConvertsToShiftJis) {
  static const struct {
    const char* jis;
    std::string sjis;
    bool kana;
  } kCases[] = {
      // 機体 between ESC $ B and ESC ( B; JIS X 0201 kana after ESC ( I.
      {"\x1b$B5!BN\x1b(B,1\r\n", "\x8b\x40\x91\xcc,1\r\n", false},
      {"\x1b(I123\x1b$B5!BN\x1b(B", "\xb1\xb2\xb3\x8b\x40\x91\xcc", true},
      // The older ESC $ @, JIS-Roman (ESC ( J), and the kana between SO and SI.
      {"\x1b$@5!\x1b(Jx", "\x8b\x40x", false},
      {"a\x0e\x31\x32\x0f" "b", "a\xb1\xb2" "b", true},
      // The last row of JIS X 0208 and a character of the NEC row 13 (①).
      {"\x1b$B-!\x1b(B", "\x87\x40", false},
      {"\x1b$Bt&\x1b(B", "\xea\xa4", false},
  };
  for (const auto& c : kCases) {
    std::string sjis;
    bool kana = false;
    EXPECT_TRUE(iso2022jp_to_sjis(c.jis, &sjis, &kana)) << c.jis;
    EXPECT_EQ(c.sjis, sjis) << c.jis;
    EXPECT_EQ(c.kana, kana) << c.jis;
    EXPECT_TRUE(looks_iso2022jp(c.jis)) << c.jis;
  }
}

TEST(Iso2022Jp, RefusesWhatItCannotConvertExactly) {
  static const char* const kCases[] = {
      "\x1b$(Q-!\x1b(B",  // JIS X 0213 (iso2022_jp_2004): no Shift-JIS of its own
      "\x1b$(D\x30\x21\x1b(B",  // JIS X 0212
      "\x1b$A\x30\x21\x1b(B",   // GB 2312 of ISO-2022-JP-2
      "\x1b$B5",                // a pair cut by the end
      "\x1b$B5!\x82",           // an eighth-bit byte
      "\x1b(I\x60",             // no kana there
  };
  for (const char* c : kCases) {
    std::string sjis;
    bool kana = false;
    EXPECT_FALSE(iso2022jp_to_sjis(c, &sjis, &kana)) << c;
  }
}

TEST(Iso2022Jp, ASheetWithoutEscapesIsNotIt) {
  EXPECT_FALSE(looks_iso2022jp("5000,300\r\n\"yamada\"\r\n"));
  EXPECT_FALSE(looks_iso2022jp("\x1b(B only back to ASCII\r\n"));
  EXPECT_FALSE(looks_iso2022jp("\x8b\x40\x1b$B5!"));
}

}  // namespace
}  // namespace tova
