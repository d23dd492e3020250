// End-to-end tests of tova.exe under wine: the same report bytes as the Linux build, console
// lines ending in CR LF, wildcards expanded by the program, Japanese file names shown in
// Shift-JIS, and the report written only where it may be.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"
#include "windows_util.h"

namespace tova {
namespace {

using test::Crlf;
using test::Data;
using test::Example;
using test::ReadFile;
using test::RunCheckLinux;
using test::RunExe;
using test::RunExeIn;
using test::RunJapaneseExe;
using test::RunTovaExe;
using test::RunTovaLinux;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;
using test::WithoutCr;
using test::WithoutEscapes;
using test::WriteExamples;
using Result = test::ProgramResult;

TEST(WindowsTova, ExampleEntriesGiveTheCheckedReport) {
  ScratchDir dir;
  WriteExamples(dir);
  const Result r = RunTovaExe(dir, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(Crlf(Data("examples.stdout")), r.out);
  EXPECT_EQ("", r.err);
  const std::string report = dir.read("START.txt");
  EXPECT_EQ(Data("examples.START.txt"), report);
  EXPECT_EQ(std::string::npos, report.find("\r\r"));
}

TEST(WindowsTova, SlashWEmptiesAndSlashAAppends) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  dir.write("START.txt", "old\r\n");
  ASSERT_EQ(0, RunTovaExe(dir, {"E03.TXT", "/w"}).status);
  const std::string once = dir.read("START.txt");
  ScratchDir linux_dir;
  linux_dir.write("E03.TXT", Example("E03.TXT"));
  RunTovaLinux(linux_dir, {"E03.TXT", "/w"});
  EXPECT_EQ(linux_dir.read("START.txt"), once);
  ASSERT_EQ(0, RunTovaExe(dir, {"E03.TXT", "/a"}).status);
  EXPECT_EQ(once + once, dir.read("START.txt"));
  ASSERT_EQ(0, RunTovaExe(dir, {"E03.TXT"}).status);
  EXPECT_EQ(once + once + once, dir.read("START.txt"));
}

// *.TXT matches START.txt too, as Windows compares names without regard to case; it never
// takes the report file of the folder the report goes to, so that the guide's command gives
// the same report on every run. Named by itself START.txt is read as far as it is written,
// and tova says so; a START.txt of another folder is a file like any other.
TEST(WindowsTova, WildcardsAreExpandedInNameOrderAndNeverTakeTheReport) {
  ScratchDir dir;
  WriteExamples(dir);
  ScratchDir linux_dir;
  WriteExamples(linux_dir);
  const std::string three =
      Crlf("->E03.TXT\n->HEN02.TXT\n->RSK01.TXT\n") + Sjis("機体数：   3\r\n");
  // Without START.txt: the three examples, in name order whatever their case.
  Result r = RunTovaExe(dir, {"*.TXT", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(three, r.out);
  RunTovaLinux(linux_dir, {"E03.TXT", "HEN02.TXT", "RSK01.TXT", "/w"});
  const std::string report = dir.read("START.txt");
  EXPECT_EQ(linux_dir.read("START.txt"), report);
  // With START.txt there: the same entries, the same report, nothing said.
  r = RunTovaExe(dir, {"*.TXT", "/w"});
  EXPECT_EQ(three, r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(report, dir.read("START.txt"));
  r = RunTovaExe(dir, {"*.txt"});
  EXPECT_EQ(three, r.out);
  EXPECT_EQ(report + report, dir.read("START.txt"));
  // Named by itself it is an entry, read as far as it is written, as on Linux.
  r = RunTovaExe(dir, {"E03.TXT", "START.txt", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(Crlf("->E03.TXT\n->START.txt\n") + Sjis("機体数：   2\r\n"), r.out);
  EXPECT_EQ("tova: entry file 'START.txt' is the report itself: it reads what this run has "
            "written so far\r\n",
            r.err);
  const Result linux = RunTovaLinux(linux_dir, {"E03.TXT", "START.txt", "/w"});
  EXPECT_EQ(linux_dir.read("START.txt"), dir.read("START.txt"));
  EXPECT_EQ(Crlf(linux.err), r.err);
  // The START.txt of another folder is matched; a pattern that matches nothing stays as
  // written, an unreadable entry; ? matches one character, and the folder stays in front of
  // each match.
  std::filesystem::create_directory(dir.file("DATA"));
  dir.write("DATA/A1.TXT", Example("E03.TXT"));
  dir.write("DATA/A22.TXT", Example("E03.TXT"));
  dir.write("DATA/START.txt", report);
  r = RunTovaExe(dir, {"DATA\\A?.TXT", "DATA\\*T.TXT", "*.NONE", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Crlf("->DATA\\A1.TXT\n->DATA\\START.txt\n->*.NONE\n") + Sjis("機体数：   3\r\n"),
            r.out);
  EXPECT_NE(std::string::npos, r.err.find("'*.NONE'"));
  EXPECT_EQ(std::string::npos, r.err.find("report itself")) << r.err;
}

TEST(WindowsTova, WildcardsMatchLongNamesAndNeverTheRedirectedOutput) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  dir.write("E03.TXT~", Example("E03.TXT"));  // an editor's backup
  dir.write("README", "");
  // The run's standard output and standard error are the files .out and .err in dir: *
  // does not name them, though they exist when the program starts.
  Result r = RunTovaExe(dir, {"*", "/w"});
  EXPECT_EQ(Crlf("->E03.TXT\n->E03.TXT~\n->README\n") + Sjis("機体数：   3\r\n"), r.out);
  // START.txt is there now, and not matched.
  r = RunTovaExe(dir, {"*.txt", "/w"});
  EXPECT_EQ(Crlf("->E03.TXT\n") + Sjis("機体数：   1\r\n"), r.out);
  r = RunTovaExe(dir, {"*.*", "/w"});
  EXPECT_EQ(Crlf("->E03.TXT\n->E03.TXT~\n->README\n") + Sjis("機体数：   3\r\n"), r.out);
  r = RunTovaExe(dir, {"E?3.TXT?", "*.err", "/w"});
  EXPECT_EQ(Crlf("->E03.TXT~\n->*.err\n") + Sjis("機体数：   2\r\n"), r.out);
}

TEST(WindowsTova, JapaneseFileNamesAreShownInShiftJis) {
  ScratchDir dir;
  dir.write("山田.TXT", Example("RSK01.TXT"));
  Result r = RunTovaExe(dir, {"山田.TXT", "/w"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(Sjis("->山田.TXT\r\n機体数：   1\r\n"), r.out);
  const std::string report = dir.read("START.txt");
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.1　[山田.TXT]】\r\n"))) << Utf8(report);
  // Through a wildcard too, and in the message about a missing file.
  r = RunTovaExe(dir, {"山*.TXT", "田中.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Sjis("->山田.TXT\r\n->田中.TXT\r\n機体数：   2\r\n"), r.out);
  EXPECT_EQ(Sjis("tova: cannot read entry file '田中.TXT': No such file or directory\r\n"), r.err);
}

TEST(WindowsTova, ANameWithoutAShiftJisFormIsOpenedByItsOwnName) {
  // 😀 has no Shift-JIS form: the file is still found and read, and its name is shown with "?".
  ScratchDir dir;
  dir.write("\xf0\x9f\x98\x80.TXT", Example("E03.TXT"));
  const Result r = RunTovaExe(dir, {"*.TXT", "/w"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(0u, r.out.find("->?")) << Utf8(r.out);
  ScratchDir linux_dir;
  linux_dir.write("E03.TXT", Example("E03.TXT"));
  RunTovaLinux(linux_dir, {"E03.TXT", "/w"});
  const std::string report = dir.read("START.txt");
  const std::string label = r.out.substr(2, r.out.find("\r\n") - 2);
  std::string expected = linux_dir.read("START.txt");
  expected.replace(expected.find("E03.TXT"), 7, label);
  EXPECT_EQ(expected, report);
}

TEST(WindowsTova, ConsoleShowsTheJapaneseTexts) {
  // On a console (wine makes one of a terminal) the texts go out as wide characters, which
  // the terminal here shows in UTF-8.
  ScratchDir dir;
  dir.write("山田.TXT", Example("E03.TXT"));
  Result r = test::RunOnTerminal(dir, "C.UTF-8", "/usr/bin/wine",
                                 {TOVA_WINDOWS_BINARY, "山田.TXT", "missing.txt", "/w"});
  EXPECT_EQ(1, r.status);
  const std::string shown = WithoutEscapes(r.out);
  EXPECT_NE(std::string::npos, shown.find("->山田.TXT\r\n->missing.txt\r\n機体数：   2\r\n"))
      << shown;
  EXPECT_NE(std::string::npos,
            shown.find("tova: cannot read entry file 'missing.txt': No such file or directory"));
  // The report is the same as when the console is a file.
  const std::string report = dir.read("START.txt");
  ASSERT_EQ(1, RunTovaExe(dir, {"山田.TXT", "missing.txt", "/w"}).status);
  EXPECT_EQ(report, dir.read("START.txt"));
  r = test::RunOnTerminal(dir, "C.UTF-8", "/usr/bin/wine", {TOVA_CHECK_WINDOWS_BINARY, "山田.TXT"});
  EXPECT_NE(std::string::npos, WithoutEscapes(r.out).find("山田.TXT:15:24: sensor-type ")) << r.out;
}

TEST(WindowsTova, MissingFileIsReportedWithStatusOne) {
  ScratchDir dir;
  const Result r = RunTovaExe(dir, {"missing.txt", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Crlf("->missing.txt\n") + Sjis("機体数：   1\r\n"), r.out);
  EXPECT_EQ("tova: cannot read entry file 'missing.txt': No such file or directory\r\n", r.err);
  ScratchDir linux_dir;
  RunTovaLinux(linux_dir, {"missing.txt", "/w"});
  EXPECT_EQ(linux_dir.read("START.txt"), dir.read("START.txt"));
  std::filesystem::create_directory(dir.file("folder"));
  const Result folder = RunTovaExe(dir, {"folder", "/w"});
  EXPECT_EQ(1, folder.status);
  EXPECT_EQ("tova: cannot read entry file 'folder': Is a directory\r\n", folder.err);
  const Result none = RunTovaExe(dir, {});
  EXPECT_EQ(2, none.status);
  EXPECT_EQ(Crlf(Sjis("Command Error!\nファイルが指定されていません。終了します。\n")), none.out);
}

TEST(WindowsTova, RegressionCorpusGivesItsExactReports) {
  for (const std::string folder : {"realistic", "edge", "bytes"}) {
    const std::string corpus = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/";
    ScratchDir dir;
    for (const auto& file : std::filesystem::directory_iterator(corpus + folder)) {
      dir.write(file.path().filename().string(), ReadFile(file.path().string()));
    }
    // The sheets are named RSK0001.TXT on: *.TXT gives them in the corpus's order.
    const Result r = RunTovaExe(dir, {"*.TXT", "/w"});
    EXPECT_EQ(std::stoi(ReadFile(corpus + folder + ".exit")), r.status) << folder;
    EXPECT_EQ(Crlf(ReadFile(corpus + folder + ".stdout")), r.out) << folder;
    EXPECT_TRUE(ReadFile(corpus + folder + ".START.txt") == dir.read("START.txt")) << folder;
  }
}

// START.txt with the read-only attribute (a file without write bits, as wine shows it) is left
// as it is, a folder of that name too; a run that writes it replaces it whole and leaves
// nothing else behind.
TEST(WindowsTova, ReportFileIsWrittenOnlyWhereItMayBe) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  dir.write("START.txt", "kept\r\n");
  ASSERT_EQ(0, chmod(dir.file("START.txt").c_str(), 0444));
  Result r = RunTovaExe(dir, {"E03.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("tova: cannot write report file 'START.txt': Permission denied\r\n", r.err);
  EXPECT_EQ("kept\r\n", dir.read("START.txt"));
  ASSERT_EQ(0, chmod(dir.file("START.txt").c_str(), 0644));
  r = RunTovaExe(dir, {"E03.TXT", "START.txt", "/w"});
  EXPECT_EQ(0, r.status) << r.err;
  ScratchDir linux_dir;
  linux_dir.write("E03.TXT", Example("E03.TXT"));
  linux_dir.write("START.txt", "kept\r\n");
  RunTovaLinux(linux_dir, {"E03.TXT", "START.txt", "/w"});
  EXPECT_EQ(linux_dir.read("START.txt"), dir.read("START.txt"));
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(std::string::npos, file.path().filename().string().find("tova-report"));
  }
  ScratchDir folder;
  ASSERT_EQ(0, mkdir(folder.file("START.txt").c_str(), 0755));
  r = RunTovaExe(folder, {"none.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_NE(std::string::npos,
            r.err.find("tova: cannot write report file 'START.txt': Is a directory\r\n"))
      << r.err;
}

}  // namespace
}  // namespace tova
