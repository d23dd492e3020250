#include "text/byte_tokenizer.h"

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

}  // namespace
}  // namespace tova
