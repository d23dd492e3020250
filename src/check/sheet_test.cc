// The bytes of a sheet with a stage's mends made, and without any one of them.

#include <string>
#include <vector>
#include "check/finding.h"
#include "gtest/gtest.h"

namespace tova {
namespace {


// Each mend left out of a stage's mends gives the bytes with_mends gives without it: mends apart,
// side by side, inserted at one place, overlapping, and one past the end of the bytes.
TEST(MendedBytes, EachMendLeftOutIsWithMendsWithoutIt) {
  auto mend = [](size_t offset, size_t length, const std::string& text) {
    Finding f;
    f.offset = offset;
    f.length = length;
    f.text = text;
    return f;
  };
  const std::string bytes = "0123456789abcdef";
  const std::vector<std::vector<Finding>> sets = {
      {mend(1, 2, "XY"), mend(8, 1, ""), mend(12, 0, "+++")},
      {mend(3, 2, "A"), mend(5, 2, "BBBB"), mend(0, 1, "")},
      {mend(4, 0, "x"), mend(4, 0, "y"), mend(4, 2, "z")},
      {mend(2, 5, "long"), mend(4, 1, "in"), mend(10, 1, "!")},
      {mend(6, 1, "-"), mend(15, 3, "past"), mend(16, 0, "end")},
  };
  for (const std::vector<Finding>& set : sets) {
    std::vector<const Finding*> mends;
    for (const Finding& f : set) mends.push_back(&f);
    const MendedBytes mended(bytes, mends);
    EXPECT_EQ(with_mends(bytes, set), mended.all());
    for (size_t i = 0; i < set.size(); ++i) {
      EXPECT_EQ(with_mends(bytes, set, i), mended.without(i)) << i;
    }
  }
}

}  // namespace
}  // namespace tova
