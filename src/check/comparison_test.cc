// tova's reports of the sheets, as the checker compares them and as a session keeps them.

#include <memory>
#include <string>
#include <vector>
#include "check/comparison.h"
#include "check_util.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "gtest/gtest.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"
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

// The reports kept for the last sheets asked about are those of the same bytes and label.
TEST(Projections, AReportKeptIsTheOneOfTheSameSheetAndLabel) {
  std::vector<std::string> sheets;
  for (int i = 0; i < 12; ++i) sheets.push_back(WithLine(14, "30,40," + std::to_string(30 + i)));
  for (int round = 0; round < 3; ++round) {
    for (const std::string& sheet : sheets) {
      for (const char* label : {"RSK01.TXT", "HEN02.TXT"}) {
        ASSERT_EQ(report_projection(sheet, label), remembered_projection(Session(), sheet, label))
            << label;
      }
    }
  }
  EXPECT_NE(remembered_projection(Session(), sheets[0], "RSK01.TXT"),
            remembered_projection(Session(), sheets[0], "HEN02.TXT"));
}

// Sheets read up to their limit are a megabyte each: the reports kept for them stay within
// their bound, and each is still the report of its own sheet.
TEST(Projections, TheReportsKeptStayWithinTheirBound) {
  for (int i = 0; i < 24; ++i) {
    const std::string sheet = WithLine(14, "30,40," + std::to_string(30 + i)) +
                              std::string(size_t{1} << 20, 'x');
    ASSERT_EQ(report_projection(sheet, "RSK01.TXT"),
              remembered_projection(Session(), sheet, "RSK01.TXT"));
    EXPECT_LE(remembered_bytes(Session()), (size_t{17} << 20) + (size_t{1} << 16)) << i;
  }
}

// A report is read into a record that served the sheet before: nothing of that sheet may show.
// Each sheet's report is the one tova writes for it with a record of its own, whichever sheet
// (all three examples, a sheet of empty lines, a sheet cut short) was read before it.
TEST(Projections, AReportShowsNothingOfTheSheetReadBefore) {
  auto alone = [](const std::string& bytes) {
    std::string text;
    write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), &text);
    auto lines = std::make_unique<LineTable>();
    load_entry_bytes(bytes.data(), bytes.size(), *lines);
    EntryRecord entry;
    parse_entry(*lines, entry);
    rate_entry(entry);
    write_entry_block(1, "RSK01.TXT", entry, &text);
    return text;
  };
  std::string empty_lines;
  for (int i = 0; i < 59; ++i) empty_lines += "\r\n";
  const std::vector<std::string> sheets = {Example("RSK01.TXT"), empty_lines,
                                           Example("HEN02.TXT"), "", Example("E03.TXT"),
                                           Example().substr(0, 200)};
  for (const std::string& before : sheets) {
    for (const std::string& sheet : sheets) {
      report_projection(before, "RSK01.TXT");
      ASSERT_EQ(alone(sheet), report_projection(sheet, "RSK01.TXT"));
    }
  }
}

}  // namespace
}  // namespace tova
