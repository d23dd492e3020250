// The brackets of the emblem line: swapped brackets are mended by exchanging them alone.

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

}  // namespace
}  // namespace tova
