#include "check/line_shapes.h"

#include <string>

#include "check/tokens.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

// The alignment and the value reader cut a line at the same separators, but for a 、 between
// two values, which the reader alone takes for a comma (once the lines stand aligned).
TEST(LineShapes, CountValuesWhereTheValueReaderCutsThem) {
  static const struct {
    std::string text;
    int shape_values;
    int reader_values;
  } kCases[] = {
      {"1,2,3", 3, 3},
      {"1\t2\t3", 3, 3},
      {"1" + Sjis("，") + "2", 2, 2},
      {"1" + Sjis("、") + "2" + Sjis("、") + "3", 1, 3},  // 、 typed for a comma
      {"\"a\"" + Sjis("、") + "\"b\"", 1, 2},
      {Sjis("\"あ、い\""), 1, 1},  // inside double quotes
      {Sjis("あ、い"), 1, 1},      // not between two values
      {"\"a,b\",3", 2, 2},
      {"1,2,,", 2, 4},  // empty values at the end count to the reader only
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.shape_values, shape_of(c.text).values) << test::Utf8(c.text);
    EXPECT_EQ(c.reader_values, static_cast<int>(tokens_of(c.text).size())) << test::Utf8(c.text);
  }
}

TEST(LineShapes, FirstValueIsNumericInEitherWidth) {
  static const struct {
    std::string text;
    bool numeric;
  } kCases[] = {
      {"12,3", true},      {Sjis("１２,3"), true}, {" -5,1", true}, {Sjis("　７"), true},
      {"\"12\",3", false}, {Sjis("グ"), false},    {"a,1", false},  {"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.numeric, shape_of(c.text).first_numeric) << test::Utf8(c.text);
  }
}

}  // namespace
}  // namespace tova
