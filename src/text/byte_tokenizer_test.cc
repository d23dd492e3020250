#include "text/byte_tokenizer.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(ByteTokenizer, FollowsStrtok) {
  std::string text = ",,a,b,,c";
  ByteTokenizer tokenizer;
  EXPECT_STREQ("a", tokenizer.next(&text[0], ","));
  EXPECT_STREQ("b", tokenizer.next(nullptr, ","));
  EXPECT_STREQ("c", tokenizer.next(nullptr, ","));
  EXPECT_EQ(nullptr, tokenizer.next(nullptr, ","));
  EXPECT_EQ(nullptr, tokenizer.next(nullptr, ","));
}

TEST(ByteTokenizer, DelimiterSetsMayChangeBetweenCalls) {
  // The roster's reading of line 4: the pilot in quotes, then the rest at the quote, then
  // the numbers at the comma.
  std::string text = "\"Ace\",20,\"x\",3,2";
  ByteTokenizer tokenizer;
  EXPECT_STREQ("Ace", tokenizer.next(&text[0], "\""));
  EXPECT_STREQ(",20,", tokenizer.next(nullptr, "\""));
  EXPECT_STREQ("x\"", tokenizer.next(nullptr, ","));
  EXPECT_STREQ("3", tokenizer.next(nullptr, ","));
}

TEST(ByteTokenizer, NothingButDelimitersOrNoTextYieldsNone) {
  ByteTokenizer tokenizer;
  EXPECT_EQ(nullptr, tokenizer.next(nullptr, ","));
  std::string text = ",,,";
  EXPECT_EQ(nullptr, tokenizer.next(&text[0], ","));
  std::string bytes =
      "\x95\x5c"
      "a";  // byte-wise: the second byte 0x5C separates
  EXPECT_STREQ("\x95", tokenizer.next(&bytes[0], "\\"));
}

// The sets of one or two delimiters are compared byte by byte: on random text, with the
// sets changing from call to call, every token is the one the C library's strspn and strcspn
// give, and so is where the next call starts.
TEST(ByteTokenizer, ShortSetsCutAsTheLibraryDoes) {
  const char* const sets[] = {",", "\"", "\"(", ",\"", "\",(", "", "(("};
  uint32_t state = 5;
  auto random = [&state](uint32_t range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const uint32_t size = random(40);
    for (uint32_t i = 0; i < size; ++i) text += ",\"(a1\x81 "[random(8)];
    std::string copy = text;
    ByteTokenizer tokenizer;
    char* at = &copy[0];  // where the library's reading stands
    for (int call = 0; call < 8; ++call) {
      const char* set = sets[random(7)];
      char* token = tokenizer.next(call == 0 ? &text[0] : nullptr, set);
      at += std::strspn(at, set);
      if (*at == '\0') {
        ASSERT_EQ(nullptr, token) << ::testing::PrintToString(copy) << " set " << set;
        continue;
      }
      const size_t length = std::strcspn(at, set);
      const std::string expected(at, length);
      at += length;
      if (*at != '\0') ++at;
      ASSERT_NE(nullptr, token) << ::testing::PrintToString(copy) << " set " << set;
      ASSERT_EQ(expected, token) << ::testing::PrintToString(copy) << " set " << set;
    }
  }
}

}  // namespace
}  // namespace tova
