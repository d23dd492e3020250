// What each row of the fault tables is held to (check_faults.h).

#include "check_faults.h"

#include <string>
#include <vector>

#include "check/entry_check.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "process/translation.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace faults {

using test::Example;
using test::ExampleLines;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::Utf8;

Fixture Edit(int line, const std::string& text, const std::string& at) {
  const size_t column = Sjis(text).find(Sjis(at));
  if (column == std::string::npos) ADD_FAILURE() << "no " << at << " in " << text;
  return {test::WithLine(line, text), line + 1, static_cast<int>(column) + 1, line, text};
}

Fixture Bytes(const std::string& bytes, int line, int column) { return {bytes, line, column}; }

std::string Edited(size_t at, size_t remove, const std::vector<std::string>& insert) {
  std::vector<std::string> lines = ExampleLines();
  lines.erase(lines.begin() + static_cast<long>(at),
              lines.begin() + static_cast<long>(at + remove));
  lines.insert(lines.begin() + static_cast<long>(at), insert.begin(), insert.end());
  return Join(lines);
}

namespace {

// The row as a failure names it: what it is, and the line it edits.
std::string Named(const FaultRow& row) {
  if (row.sheet.text.empty()) return row.what;
  return std::string(row.what) + " (line " + std::to_string(row.sheet.line) + ": " +
         row.sheet.text + ")";
}

// The report that the row's mend must give.
std::string Restored(const FaultRow& row) {
  return Report(row.restores.empty() ? Example() : row.restores);
}

// The finding of the row's sheet in Japanese: its message is not the English one, and neither
// it nor its reason has English outside its quotes.
void ExpectJapanese(const FaultRow& row, const Finding& english) {
  set_language("ja");
  const std::vector<Finding> findings =
      check_entry_bytes(Session(), row.sheet.bytes, "RSK01.TXT").findings;
  set_language("");
  ASSERT_EQ(1u, findings.size()) << Named(row) << "\n" << Places(findings);
  EXPECT_NE(english.message, findings[0].message) << Named(row);
  EXPECT_EQ(std::vector<std::string>{}, test::JapaneseMessageFaults(findings[0].message))
      << Named(row);
  EXPECT_EQ(std::vector<std::string>{}, test::JapaneseMessageFaults(findings[0].why_not))
      << Named(row);
}

// What --fix makes of the row's sheet: the mend where it is certain and nothing else, or the
// sheet as it was.
void ExpectFixed(const FaultRow& row) {
  const std::string& bytes = row.sheet.bytes;
  const FixOutcome fix = fix_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, fix.findings.size()) << Named(row) << "\n" << Places(fix.findings);
  const Finding& f = fix.findings[0];
  EXPECT_EQ(row.fixable, f.fixed) << Named(row);
  if (!row.fixable) {
    EXPECT_TRUE(bytes == fix.bytes) << Named(row) << ": a sheet not mended was changed";
    EXPECT_FALSE(f.why_not.empty()) << Named(row);
    EXPECT_NE(std::string::npos, f.why_not.find(row.why)) << Named(row) << ": " << f.why_not;
    return;
  }
  EXPECT_TRUE(Restored(row) == Report(fix.bytes)) << Named(row);
  EXPECT_EQ("", Places(check_entry_bytes(Session(), fix.bytes, "RSK01.TXT").findings))
      << Named(row) << ": the mended sheet still has a fault";
  if (!row.mended.empty()) {
    EXPECT_EQ(Utf8(row.mended), Utf8(fix.bytes)) << Named(row);
  }
  if (row.sheet.edited >= 0) {
    // Only the faulty line changed, and its line end stayed.
    const std::vector<std::string> before = test::LinesOf(bytes);
    const std::vector<std::string> after = test::LinesOf(fix.bytes);
    ASSERT_EQ(before.size(), after.size()) << Named(row);
    for (size_t i = 0; i < before.size(); ++i) {
      if (static_cast<int>(i) == row.sheet.edited) {
        EXPECT_EQ("\r\n", after[i].substr(after[i].size() - 2)) << Named(row);
      } else {
        EXPECT_EQ(before[i], after[i]) << Named(row) << ", line " << i;
      }
    }
  }
}

}  // namespace

void ExpectFoundOnce(const FaultRow& row) {
  const std::string& bytes = row.sheet.bytes;
  EXPECT_TRUE(Report(Example()) != Report(bytes)) << Named(row) << ": the fault changes nothing";
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << Named(row) << "\n" << Places(check.findings);
  const Finding& f = check.findings[0];
  EXPECT_EQ(row.sheet.line, f.line) << Named(row);
  EXPECT_EQ(row.sheet.column, f.column) << Named(row);
  EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << Named(row);
  EXPECT_EQ(row.fixable, f.fixable) << Named(row) << ": " << f.why_not;
  EXPECT_TRUE(!f.fixable || rule_of(f.code).mendable) << Named(row) << ": its rule is never mended";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << Named(row);
  if (f.fixable) {
    // The mend alone gives tova's report of the sheet as meant.
    EXPECT_TRUE(Restored(row) == Report(with_mends(bytes, {f}))) << Named(row);
  } else {
    EXPECT_FALSE(f.why_not.empty()) << Named(row);
  }
  ExpectJapanese(row, f);
  ExpectFixed(row);
}

}  // namespace faults
}  // namespace tova
