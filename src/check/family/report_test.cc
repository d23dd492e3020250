#include "check/family/report.h"

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

// A name longer than its column is one finding at its place, whichever columns cut it: where
// both the report's and the roster's cut it, the report's, which cuts it shorter, is told.
TEST(ReportFamily, ANameCutIsOneFindingAtItsPlace) {
  const std::string owner10 = "山田山田山田山田山田";  // 20 bytes
  const std::string owner15 = owner10 + "太郎太郎太";  // 30 bytes
  const struct {
    const char* what;
    int line;
    std::string text;   // UTF-8
    size_t found;       // name-cut findings
    const char* shows;  // in the message: which column cuts it
  } kRows[] = {
      {"an owner that fits both columns", 1, "\"山田太郎\"(やまだたろう)", 0, ""},
      {"an owner wider than the roster's column", 1, "\"" + owner10 + "\"(やまだ)", 1,
       "the roster shows"},
      {"an owner wider than both columns", 1, "\"" + owner15 + "\"(やまだ)", 1, "the report shows"},
      {"a pilot wider than both columns", 4, "\"" + owner15 + "\",20,\"男\",3,2,1,7,12,4", 1,
       "the report shows"},
  };
  for (const auto& row : kRows) {
    std::vector<std::string> lines =
        test::LinesOf(test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT"));
    lines[static_cast<size_t>(row.line)] = Sjis(row.text) + "\r\n";
    std::string bytes;
    for (const std::string& l : lines) bytes += l;
    std::vector<int> physical(kEntryLineCount);
    for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i;
    CheckSession session;
    const EntryCheck check = check_entry_bytes(session, bytes, "RSK01.TXT");
    const std::vector<Finding> found =
        report_cuts(Sheet(bytes), physical, check.entry, check.roster);
    ASSERT_EQ(row.found, found.size()) << row.what;
    if (row.found == 0) continue;
    const Finding& f = found[0];
    EXPECT_EQ(RuleCode::kNameCut, f.code) << row.what;
    EXPECT_EQ(row.line + 1, f.line) << row.what;
    EXPECT_EQ(2, f.column) << row.what;  // after the opening quote
    EXPECT_NE(std::string::npos, f.message.find(row.shows)) << row.what << ": " << f.message;
    EXPECT_FALSE(f.fixable) << row.what;
  }
}

}  // namespace
}  // namespace tova
