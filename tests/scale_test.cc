// End-to-end test of tova at scale: thousands of entries with the longest names, each given its
// checked row and block of the report.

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

TEST(Scale, FiveThousandEntriesWithLongNames) {
  ScratchDir dir;
  // Three directory levels make names of exactly 300 bytes: 96 + 1 + 96 + 1 + 94 + 1 + 11.
  const std::string parent =
      std::string(96, 'a') + "/" + std::string(96, 'b') + "/" + std::string(94, 'c');
  std::filesystem::create_directories(dir.file(parent));
  const std::string entry = Example("E03.TXT");
  std::vector<std::string> names;
  std::vector<std::string> labels;
  for (int k = 1; k <= 5000; ++k) {
    char label[16];
    std::snprintf(label, sizeof label, "ENT%04d.TXT", k);
    labels.push_back(label);
    names.push_back(parent + "/" + label);
    ASSERT_EQ(300u, names.back().size());
    dir.write(names.back(), entry);
  }
  names.push_back("/w");
  const Result r = RunTova(dir, names);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  std::string out;
  for (int k = 0; k < 5000; ++k) out += "->" + names[k] + "\n";
  EXPECT_EQ(out + CountLine(5000), r.out);
  // Every entry gets E03.TXT's checked row and block, renumbered and relabelled; the number
  // column grows past its three bytes.
  const ReportParts checked = SplitReport(Data("examples.START.txt"));
  std::string expected = checked.head;
  for (int k = 1; k <= 5000; ++k) expected += Renumbered(checked.rows[2], k);
  expected += checked.foot;
  for (int k = 1; k <= 5000; ++k) expected += Renumbered(checked.blocks[2], k, labels[k - 1]);
  const std::string report = dir.read("START.txt");
  EXPECT_TRUE(expected == report) << "the report differs from the expected one";
  EXPECT_NE(std::string::npos, report.find("\r\n|5000|"));
}

}  // namespace
}  // namespace tova
