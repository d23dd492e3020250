#include "check/terms.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/line_layout.h"
#include "process/translation.h"

namespace tova {
namespace {

bool IsAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Every role and every English label of the line layouts (lines 0, 1, 6 and 7 among them) has
// its Japanese name, so that no finding names a line or a value in English; the names written
// in Japanese stay, and so do the column names that the weapon performance table itself prints
// (Att, Eva, ... Credit). So has the role of a line that tova does not read.
TEST(Terms, EveryLineAndValueOfTheLayoutsHasItsJapaneseName) {
  set_language("ja");
  for (const LineLayout& layout : line_layouts()) {
    EXPECT_FALSE(IsAscii(term(layout.role))) << layout.role;
    for (const ValueLayout& value : layout.values) {
      const std::string label = value.label;
      const bool column = label == "Att" || label == "Eva" || label == "Mov" || label == "AP" ||
                          label == "BC" || label == "Credit" || label == "Com" || label == "Sns";
      if (column) {
        EXPECT_EQ(label, term(label));
      } else if (IsAscii(label)) {
        EXPECT_FALSE(IsAscii(term(label))) << layout.role << ": " << label;
      } else {
        EXPECT_EQ(label, term(label));
      }
    }
  }
  EXPECT_FALSE(IsAscii(term(line_role(2)))) << line_role(2);
  EXPECT_EQ("武装スロット 3 の 4 行目", term("weapon slot 3 (fourth line)"));
  EXPECT_EQ("weapon slot 3 (fifth line)", term("weapon slot 3 (fifth line)"));
  EXPECT_EQ("weapon slot  (first line)", term("weapon slot  (first line)"));
  set_language("");
  EXPECT_EQ("weapon slot 3 (fourth line)", term("weapon slot 3 (fourth line)"));
  EXPECT_EQ("pilot line", term("pilot line"));
}

}  // namespace
}  // namespace tova
