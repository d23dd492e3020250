#include "text/sjis_string.h"

#include <cstdint>
#include <string>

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

// The cut measured over the last bytes against the walk from the first byte, on random texts
// of first bytes, second bytes and single-byte characters, with long runs of bytes that can
// be first bytes (where the walk decides) as often as short ones.
TEST(SjisCut, LengthAgreesWithTheWalkOnRandomText) {
  const char kBytes[] = {'a',    ' ',    '\x40', '\x7f', '\x80', '\x81', '\x82', '\x9f',
                         '\xa0', '\xdf', '\xe0', '\xfc', '\xfd', '\x6e', '\x5c', '\xff'};
  const char kFirstBytes[] = {'\x81', '\x83', '\x9f', '\xe0', '\xea', '\xfc'};
  uint32_t state = 5;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const size_t length = next() % 48;
    const bool long_runs = next() % 2 == 0;
    for (size_t i = 0; i < length; ++i) {
      text += long_runs && next() % 8 != 0 ? kFirstBytes[next() % sizeof kFirstBytes]
                                           : kBytes[next() % sizeof kBytes];
    }
    const int n = static_cast<int>(next() % 50) - 2;
    size_t walked = text.size();
    if (n > 0 && text.size() >= static_cast<size_t>(n)) {
      bool last_is_lead = false;
      for (int i = 0; i < n; ++i) {
        last_is_lead = !last_is_lead && is_lead_byte(static_cast<unsigned char>(text[i]));
      }
      walked = static_cast<size_t>(last_is_lead ? n - 1 : n);
    }
    ASSERT_EQ(walked, sjis_cut_length(text, n)) << Utf8(text) << " n=" << n;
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
