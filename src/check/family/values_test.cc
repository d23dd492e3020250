#include "check/family/values.h"

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

// The values family's findings of the example with entry line `line` replaced by text.
ValueFindings Found(int line, const std::string& text, std::string* bytes) {
  std::vector<std::string> lines =
      test::LinesOf(test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT"));
  lines[static_cast<size_t>(line)] = Sjis(text) + "\r\n";
  bytes->clear();
  for (const std::string& l : lines) *bytes += l;
  std::vector<int> physical(kEntryLineCount);
  for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i;
  CheckSession session;
  return value_findings(session, Sheet(*bytes), physical);
}

// A value of the wrong kind is a finding of the generic value rule only where no recognised
// mistake stands on it: the mend says more, and the two would be one fault said twice.
TEST(ValuesFamily, TheGenericRuleLeavesWhatAMendStandsOn) {
  const struct {
    const char* what;
    int line;
    std::string text;  // UTF-8
    RuleCode mend;     // kValueKind: none
    bool kind;         // a finding of the generic value rule
    std::string at;    // where the first finding points
  } kRows[] = {
      {"full-width digits", 46, "30,４０,30", RuleCode::kFullwidthDigits, false, "４０"},
      {"a tab for a comma", 46, "30\t40,30", RuleCode::kSeparator, false, "\t"},
      {"a letter in a number", 46, "30,4x,30", RuleCode::kValueKind, true, "4x"},
      {"a number too large for 16 bits", 46, "30,70000,30", RuleCode::kValueKind, true, "70000"},
  };
  for (const auto& row : kRows) {
    std::string bytes;
    const ValueFindings found = Found(row.line, row.text, &bytes);
    const size_t begin = bytes.find(Sjis(row.text));
    if (row.mend != RuleCode::kValueKind) {
      ASSERT_EQ(1u, found.mends.size()) << row.what;
      EXPECT_EQ(row.mend, found.mends[0].code) << row.what;
      EXPECT_EQ(begin + Sjis(row.text).find(Sjis(row.at)), found.mends[0].offset) << row.what;
    } else {
      EXPECT_TRUE(found.mends.empty()) << row.what;
    }
    ASSERT_EQ(row.kind ? 1u : 0u, found.kinds.size()) << row.what;
    if (row.kind) {
      const Finding& f = found.kinds[0];
      EXPECT_EQ(RuleCode::kValueKind, f.code) << row.what;
      EXPECT_EQ(row.line + 1, f.line) << row.what;
      EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.what;
      EXPECT_FALSE(f.fixable) << row.what;
    }
  }
}

}  // namespace
}  // namespace tova
