#include "text/sjis_string.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

TEST(SjisCut, KeepsWholeCharactersOnly) {
  static const struct {
    std::string text;
    int n;
    std::string expected;
  } kCases[] = {
      {Sjis("あいう"), 4, Sjis("あい")},
      {Sjis("abcあ"), 4, "abc"},            // byte 4 is the first byte of あ
      {"ab", 4, "ab"},                      // shorter: unchanged
      {"abcd", 4, "abcd"},                  // exactly n single-byte characters
      {"abc\x82", 4, "abc"},                // exactly n bytes ending in a lone first byte
      {Sjis("aあい"), 4, Sjis("aあ")},      // a, あ: 3 bytes; byte 4 is the first byte of い
      {Sjis("あいう"), 0, Sjis("あいう")},  // n of 0 cuts nothing
      {Sjis("あいう"), -3, Sjis("あいう")},
      // Bytes after a first byte are its second byte whatever they are: ア (0x83 0x41)
      // followed by 0x83 0x83 (ャ) keeps pairs aligned.
      {Sjis("アャ"), 3, Sjis("ア")},
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    sjis_cut(text, c.n);
    EXPECT_EQ(c.expected, text) << Utf8(c.text) << " n=" << c.n;
  }
}

TEST(PadTo, FillsWithSpacesOrCutsBytewise) {
  static const struct {
    std::string text;
    int n;
    std::string expected;
  } kCases[] = {
      {"ab", 6, "ab    "},
      {"", 6, "      "},
      {"abcdef", 6, "abcdef"},
      {Sjis("あいう"), 5, Sjis("あい") + "\x82"},  // cut splits う
  };
  for (const auto& c : kCases) {
    std::string text = c.text;
    pad_to(text, c.n);
    EXPECT_EQ(c.expected, text) << Utf8(c.text) << " n=" << c.n;
  }
}

TEST(SjisCutThenPadTo, GivesExactWidthWithoutHalfCharacters) {
  std::string text = Sjis("あいう");
  sjis_cut(text, 5);
  pad_to(text, 5);
  EXPECT_EQ(Sjis("あい") + " ", text);
}

TEST(FullwidthAtoi, ReadsUpToFiveFullWidthDigitsAtEvenOffsets) {
  static const struct {
    const char* text;
    int32_t value;
  } kCases[] = {
      {"１２", 12}, {"０７", 7},  {"１２３４５６", 12345}, {"１２〕", 12}, {"12", 0},   {"　５", 0},
      {"", 0},      {"a１２", 0}, {"９９９９９", 99999},   {"３ ４", 3},   {"－５", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.value, fullwidth_atoi(Sjis(c.text).c_str())) << c.text;
  }
  EXPECT_EQ(0, fullwidth_atoi(nullptr));
  EXPECT_EQ(1, fullwidth_atoi("\x82\x50\x82"));  // a lone first byte at the end stops it
}

}  // namespace
}  // namespace tova
