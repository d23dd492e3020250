// End-to-end tests of tova-check --fix and --diff: a clean sheet is not touched, a failed write
// leaves the sheet as it was, and --diff shows what --fix would change and writes nothing. What
// --fix makes of each fault is the fault tables', in tests/check_faults*_test.cc.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ExampleLines;
using test::Join;
using test::ScratchDir;

using Result = test::ProgramResult;
using test::RunProgram;
using test::WithLine;

TEST(TovaCheckFix, CleanSheetIsNotTouched) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  struct stat before;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &before));
  sleep(1);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  struct stat after;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &after));
  EXPECT_EQ(before.st_mtime, after.st_mtime);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(-1, access(dir.file("RSK01.TXT.orig").c_str(), F_OK));
}

TEST(TovaCheckFix, AFailedWriteLeavesTheSheetAsItWas) {
  const std::string faulty = WithLine(46, "30,４０,30");
  {
    // The disk is full: the temporary file cannot be written.
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"},
                                static_cast<long>(faulty.size()) - 10);
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos,
              r.err.find("cannot write 'RSK01.TXT', left as it was: File too large"))
        << r.err;
    EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(std::string::npos, file.path().filename().string().find(".tova-"))
          << "a temporary file is left: " << file.path();
    }
  }
  {
    // The original cannot be kept: nothing is written.
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    ASSERT_EQ(0, mkdir(dir.file("RSK01.TXT.orig").c_str(), 0755));
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
  }
}

TEST(TovaCheckFix, DiffShowsWhatFixWouldChangeAndWritesNothing) {
  ScratchDir dir;
  const std::string faulty = WithLine(46, "30,４０,30");
  dir.write("RSK01.TXT", faulty);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--diff", "RSK01.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "--- RSK01.TXT\n+++ RSK01.TXT\n@@ -44,7 +44,7 @@\n \n \n \n-30,４０,30\n+30,40,30\n"
      " 1,0,0,2,0,0\n \"ブースター\",20,0,0,30\n \"ブルーファルコン\"\n",
      r.out);
  EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
  const Result json = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", "RSK01.TXT"});
  const nlohmann::json finding = nlohmann::json::parse(json.out)["findings"][0];
  EXPECT_EQ(true, finding["fixable"]);
  EXPECT_EQ(false, finding["fixed"]);  // nothing was written
  EXPECT_EQ("40", finding["mend"]["text"]);
  const Result none = RunProgram(dir, TOVA_CHECK_BINARY, {"--diff", "--", "missing.txt"});
  EXPECT_EQ(2, none.status);
}

}  // namespace
}  // namespace tova
