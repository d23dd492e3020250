// End-to-end test of tova on the regression corpus in tests/data/regression.

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/report_file.h"
#include "gtest/gtest.h"
#include "report_util.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;

using Result = test::ProgramResult;
using test::CountLine;
using test::Data;
using test::EmptyRosterReport;
using test::Example;
using test::kLocales;
using test::kRule;
using test::Renumbered;
using test::ReportBytes;
using test::ReportOfOne;
using test::ReportParts;
using test::RunTova;
using test::SplitReport;

// The regression corpus: generated sheets with the exact report and console output they must
// give, one folder run as a whole.
TEST(Regression, GeneratedSheetsGiveTheirExactReports) {
  for (const char* locale : kLocales) {
    for (const char* folder : {"realistic", "edge", "bytes"}) {
      const std::string from = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/" + folder;
      // A fresh directory for each run, so a START.txt left by one folder or locale cannot pass
      // for the next one's.
      ScratchDir dir;
      std::vector<std::string> names;
      // The order of a directory listing is unspecified, so the names are gathered here and sorted
      // below; the expected console output fits one order of arguments.
      for (const auto& file : std::filesystem::directory_iterator(from)) {
        names.push_back(file.path().filename().string());
        dir.write(names.back(), ReadFile(file.path().string()));
      }
      ASSERT_FALSE(names.empty()) << folder;
      std::sort(names.begin(), names.end());
      // Added after the sort, which would put it ahead of names that begin with a letter or digit.
      names.push_back("/w");
      const Result r = test::RunInLocale(dir, locale, TOVA_BINARY, names);
      const std::string expected_dir = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/";
      // The expected files stand beside the folder under its name and hold for both locales;
      // std::stoi ignores a line end after the digits.
      EXPECT_EQ(std::stoi(ReadFile(expected_dir + folder + ".exit")), r.status) << folder;
      // Compared inside EXPECT_TRUE, so a mismatch names the folder and locale without printing
      // both texts.
      EXPECT_TRUE(ReadFile(expected_dir + folder + ".stdout") == r.out) << folder << " " << locale;
      EXPECT_TRUE(ReadFile(expected_dir + folder + ".START.txt") == dir.read("START.txt"))
          << folder << " " << locale;
    }
  }
}

}  // namespace
}  // namespace tova
