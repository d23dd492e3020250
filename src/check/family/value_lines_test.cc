// The values family's rules of whole lines: swapped brackets of the emblem line are mended by
// exchanging them alone; the blanks of a line that a lone first byte begins are not its
// indentation.

#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::LinesOf;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::WithLine;

// Swapped brackets are mended by exchanging the two brackets alone: what follows them on the
// line is no part of the mend, whatever it holds (a text after them once made the mend's old
// and new text differ in more than the brackets).
TEST(Brackets, SwappedBracketsAreExchangedAndNothingElse) {
  for (const char* tail : {"借金：１０００Ｃｒ", "出現位置ｕmn", ""}) {
    const std::string bytes = WithLine(6, std::string("紋章《★》〔１２〕］３［") + tail);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    const Finding* swap = nullptr;
    for (const Finding& f : check.findings) {
      if (f.code == RuleCode::kBracket && f.fixable) swap = &f;
    }
    ASSERT_NE(nullptr, swap) << tail << "\n" << Places(check.findings);
    EXPECT_EQ(bytes.find(Sjis("］３［")), swap->offset) << tail;
    EXPECT_EQ(Sjis("］３［").size(), swap->length) << tail;
    EXPECT_EQ(Sjis("［３］"), swap->text) << tail;
    EXPECT_TRUE(mend_keeps_meaning(*swap, bytes)) << tail;
  }
}

// A lone first byte at the start of a line takes the blank or tab after it as its second byte,
// so tova reads the line as begun with that character, not with blanks. Its mend takes the
// first byte out; the blanks it leaves are the line's indentation only in the next round, so
// the indented-line finding behind it comes without a mend (taking both out at once would take
// a character of the line).
TEST(IndentedLines, BlanksThatALoneFirstByteTakesAreNoIndentation) {
  const struct {
    const char* what;
    int line;            // entry line (0-based)
    std::string before;  // Shift-JIS, put before the line
  } kRows[] = {
      {"a katakana first byte and a blank on the auxiliary movement line", 15, "\x83 "},
      {"a katakana first byte and a tab on the auxiliary movement line", 15, "\x83\t"},
      {"a kanji first byte and two blanks on the pilot line", 4, "\x88  "},
      {"a first byte and a blank on a weapon's first line", 17, "\x83 "},
      {"a first byte and a blank on the frame line", 8, "\x93 "},
  };
  for (const auto& row : kRows) {
    std::vector<std::string> lines = LinesOf(Example());
    lines[static_cast<size_t>(row.line)] = row.before + lines[static_cast<size_t>(row.line)];
    const std::string bytes = Join(lines);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    bool lone = false;
    for (const Finding& f : check.findings) {
      EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.what << "\n" << Places({f});
      lone = lone || f.code == RuleCode::kLoneLeadByte;
      if (f.code == RuleCode::kIndentedLine) {
        EXPECT_FALSE(f.fixable) << row.what;
        EXPECT_FALSE(f.why_not.empty()) << row.what;
      }
    }
    EXPECT_TRUE(lone) << row.what << "\n" << Places(check.findings);
  }
}

}  // namespace
}  // namespace tova
