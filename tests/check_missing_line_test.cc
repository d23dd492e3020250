// A line left out of the example sheet: tova-check names it, and --fix inserts an empty line in
// its place only where that gives the meant report (the line left out is one that tova does not
// read, and no other place nearby fits as well); where the line held a value that tova shows,
// what it held cannot be given back, and the file is left as it is.

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ProgramResult;
using test::RunProgram;
using test::ScratchDir;

std::string ReportOf(const std::string& bytes) {
  ScratchDir dir;
  dir.write("RSK01.TXT", bytes);
  RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

TEST(CheckMissingLine, MendedOnlyWhereTheEmptyLineGivesTheMeantReport) {
  const std::vector<std::string> lines = test::ExampleLines();
  const std::string meant = test::Join(lines);
  const std::string meant_report = ReportOf(meant);
  const struct {
    const char* what;
    size_t line;  // from 0, the line left out
    bool mended;
  } kRows[] = {
      {"the frame, a class line that fits it nearly after it", 8, false},
      {"the engine", 12, false},
      {"slot 1's second line", 18, false},
      {"the stance line", 46, false},
      {"the machine name", 49, false},
      // The engine's line holds a value more than tova reads there, so it may be the unread
      // line and the engine the line left out: no place is certain.
      {"the unread line between the computer and the engine", 11, false},
      {"the unread class line between the frame and the computer", 9, true},
  };
  for (const auto& row : kRows) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + static_cast<long>(row.line));
    const std::string bytes = test::Join(l);
    ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const ProgramResult found = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_NE(std::string::npos, found.out.find("missing-line")) << row.what << "\n" << found.out;
    RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"});
    const std::string mended = dir.read("RSK01.TXT");
    EXPECT_EQ(row.mended, mended != bytes) << row.what << "\n" << found.out;
    if (mended != bytes) {
      EXPECT_EQ(meant_report, ReportOf(mended)) << row.what << ": a wrong mend";
    }
  }
}

}  // namespace
}  // namespace tova
