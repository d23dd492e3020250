#include "check/line_shapes.h"

#include <string>

#include "check/tokens.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

// The alignment counts a line's values where the value reader cuts them: the two take what
// separates two values from one place, so a line reads as the same number of values to both.
TEST(LineShapes, CountValuesWhereTheValueReaderCutsThem) {
  static const struct {
    std::string text;
    int values;
  } kCases[] = {
      {"1,2,3", 3},
      {"1\t2\t3", 3},
      {"1" + Sjis("，") + "2", 2},
      {"1" + Sjis("、") + "2" + Sjis("、") + "3", 3},  // 、 typed for a comma
      {"\"a\"" + Sjis("、") + "\"b\"", 2},
      {Sjis("\"あ、い\""), 1},  // inside double quotes
      {Sjis("あ、い"), 1},      // not between two values
      {"\"a,b\",3", 2},
      {"1,2,,", 2},  // empty values at the end are not counted
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.values, shape_of(c.text).values) << test::Utf8(c.text);
    const int tokens = static_cast<int>(tokens_of(c.text).size());
    if (c.text.back() != ',') {
      EXPECT_EQ(c.values, tokens) << test::Utf8(c.text);
    }
  }
}

TEST(LineShapes, FirstValueIsNumericInEitherWidth) {
  static const struct {
    std::string text;
    bool numeric;
  } kCases[] = {
      {"12,3", true},     {Sjis("１２,3"), true}, {" -5,1", true}, {Sjis("　７"), true},
      {"\"12\",3", false}, {Sjis("グ"), false},    {"a,1", false},  {"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.numeric, shape_of(c.text).first_numeric) << test::Utf8(c.text);
  }
}

// The brackets that mark the emblem and the designation lines count only as characters of
// their own: the second byte of ー (81 5B) is an ASCII [ and that of ・ (81 45) no bracket, so
// a frame line "高機動フレーム",1 is no designation line.
TEST(LineShapes, BracketsAreCharactersOfTheirOwn) {
  static const struct {
    std::string text;
    bool emblem;
    bool designation;
  } kCases[] = {
      {Sjis("\"高機動フレーム\",1"), false, false},
      {Sjis("\"ジョン・ドゥ\",25"), false, false},
      {Sjis("敵［白狼］"), true, true},  // ［ also opens the draws of the emblem line
      {"[A3]", false, true},
      {Sjis("紋章《星》〔２〕"), true, false},
      {Sjis("メーター[1]"), false, true},
      {"<AB>", true, false},
  };
  for (const auto& c : kCases) {
    const LineShape shape = shape_of(c.text);
    EXPECT_EQ(c.emblem, shape.emblem_brackets) << test::Utf8(c.text);
    EXPECT_EQ(c.designation, shape.designation_brackets) << test::Utf8(c.text);
  }
}

}  // namespace
}  // namespace tova
