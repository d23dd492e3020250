// End-to-end tests of tova-check.exe under wine: findings, JSON, --fix and --diff equal to the
// Linux build's, the files it leaves alone, backups and hard links, wildcards and /?.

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

TEST(WindowsTovaCheck, FindingsAndJsonEqualTheLinuxBuild) {
  ScratchDir dir;
  WriteExamples(dir);
  dir.write("山田.TXT", Example("E03.TXT"));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"RSK01.TXT", "HEN02.TXT", "E03.TXT", "山田.TXT"},
        std::vector<std::string>{"--json", "RSK01.TXT", "HEN02.TXT", "E03.TXT", "山田.TXT"}}) {
    const Result windows = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, args);
    const Result linux = RunCheckLinux(dir, args);
    EXPECT_EQ(linux.status, windows.status) << args[0];
    EXPECT_FALSE(linux.out.empty()) << args[0];
    EXPECT_EQ(linux.out, WithoutCr(windows.out)) << args[0];
    EXPECT_EQ(Crlf(linux.out), windows.out) << args[0];
  }
  const Result missing = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"none.TXT"});
  EXPECT_EQ(2, missing.status);
  EXPECT_EQ("tova-check: cannot read entry file 'none.TXT': No such file or directory\r\n",
            missing.err);
}

TEST(WindowsTovaCheck, FixAndDiffEqualTheLinuxBuild) {
  // A sheet with four certain faults and one that is not.
  std::string sheet = Example("RSK01.TXT");
  auto replace = [&sheet](const std::string& from, const std::string& to) {
    sheet.replace(sheet.find(Sjis(from)), Sjis(from).size(), Sjis(to));
  };
  replace("〔１２〕", "〔12〕");
  replace("敵［", "敵指定［");
  replace("30,40,30", "30,４０,30");
  replace("5000,300", "5,000,300");
  replace(",3,2,1,7,12,4", ",3,,1,7,12,4");
  ScratchDir windows_dir;
  ScratchDir linux_dir;
  windows_dir.write("RSK01.TXT", sheet);
  linux_dir.write("RSK01.TXT", sheet);
  const Result windows_diff =
      RunExe(windows_dir, TOVA_CHECK_WINDOWS_BINARY, {"--diff", "RSK01.TXT"});
  const Result linux_diff = RunCheckLinux(linux_dir, {"--diff", "RSK01.TXT"});
  EXPECT_EQ(linux_diff.out, WithoutCr(windows_diff.out));
  const Result windows = RunExe(windows_dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"});
  const Result linux = RunCheckLinux(linux_dir, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(1, windows.status);  // the empty value is left
  EXPECT_EQ(linux.status, windows.status);
  EXPECT_EQ(linux.out, WithoutCr(windows.out));
  EXPECT_TRUE(linux_dir.read("RSK01.TXT") == windows_dir.read("RSK01.TXT"));
  EXPECT_EQ(sheet, windows_dir.read("RSK01.TXT.orig"));
  EXPECT_TRUE(sheet != windows_dir.read("RSK01.TXT"));
}

// The read-only attribute (a sheet without write bits, as wine shows it) is respected: the
// sheet is left with the message, and nothing is written beside it. A link is followed and
// stays a link; a folder is refused.
TEST(WindowsTovaCheck, ReadOnlySheetsLinksAndFolders) {
  std::string sheet = Example("RSK01.TXT");
  sheet.replace(sheet.find("30,40,30"), 8, Sjis("30,４０,30"));
  ScratchDir dir;
  dir.write("RSK01.TXT", sheet);
  ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), 0444));
  Result r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_NE(std::string::npos,
            r.err.find("tova-check: 'RSK01.TXT' is read-only: it is left as it was"))
      << r.err;
  EXPECT_NE(std::string::npos, r.out.find("[not mended: the file is read-only]")) << r.out;
  EXPECT_EQ(sheet, dir.read("RSK01.TXT"));
  size_t names = 0;
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
    names += 1;
    EXPECT_EQ("RSK01.TXT", file.path().filename().string());
  }
  EXPECT_EQ(1u, names);
  ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), 0644));
  r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(sheet, dir.read("RSK01.TXT.orig"));
  ASSERT_EQ(0, symlink("RSK01.TXT.orig", dir.file("link.TXT").c_str()));
  r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "--no-backup", "link.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("link.TXT").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("RSK01.TXT"), dir.read("RSK01.TXT.orig"));
  ASSERT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
  r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "folder.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_NE(std::string::npos, r.err.find("'folder.TXT' is a directory, not a regular file"))
      << r.err;
}

// A second --fix keeps the first RSK01.TXT.orig and numbers the new backup; a sheet with a
// second name (a hard link, as NTFS has them) is left with the reason.
TEST(WindowsTovaCheck, EarlierBackupsAndHardLinksAreKept) {
  std::string sheet = Example("RSK01.TXT");
  sheet.replace(sheet.find("30,40,30"), 8, Sjis("30,４０,30"));
  std::string second = Example("RSK01.TXT");
  second.replace(second.find("30,40,30"), 8, Sjis("３０,40,30"));
  ScratchDir dir;
  dir.write("RSK01.TXT", sheet);
  ASSERT_EQ(0, RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"}).status);
  dir.write("RSK01.TXT", second);
  Result r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos,
            r.err.find("the sheet as it was before this run is kept as 'RSK01.TXT.orig.1'"))
      << r.err;
  EXPECT_EQ(sheet, dir.read("RSK01.TXT.orig"));
  EXPECT_EQ(second, dir.read("RSK01.TXT.orig.1"));
  EXPECT_EQ(Example("RSK01.TXT"), dir.read("RSK01.TXT"));

  ScratchDir linked;
  linked.write("RSK01.TXT", sheet);
  ASSERT_EQ(0, link(linked.file("RSK01.TXT").c_str(), linked.file("other.TXT").c_str()));
  r = RunExe(linked, TOVA_CHECK_WINDOWS_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_NE(std::string::npos, r.err.find("'RSK01.TXT' has 2 names (hard links)")) << r.err;
  EXPECT_EQ(sheet, linked.read("RSK01.TXT"));
  EXPECT_EQ(sheet, linked.read("other.TXT"));
  struct stat st;
  ASSERT_EQ(0, stat(linked.file("RSK01.TXT").c_str(), &st));
  EXPECT_EQ(2u, st.st_nlink);
}

TEST(WindowsTovaCheck, WildcardsNeverTakeTheReportAndSlashQuestionMarkIsHelp) {
  ScratchDir dir;
  WriteExamples(dir);
  ASSERT_EQ(0, RunTovaExe(dir, {"*.TXT", "/w"}).status);
  // The game master's own command line, checked as it is: the three sheets, not the report.
  const Result r = RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"*.TXT", "/w"});
  EXPECT_EQ(1, r.status);  // E03.TXT's sensor type
  EXPECT_EQ(std::string::npos, r.out.find("START.txt")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("E03.TXT:15:24: sensor-type ")) << r.out;
  EXPECT_EQ(r.out,
            RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"E03.TXT", "HEN02.TXT", "RSK01.TXT"}).out);
  // /? is the help, in English and in Japanese, alone or beside other words.
  for (const bool japanese : {false, true}) {
    auto check = [&](const std::vector<std::string>& args) {
      return japanese ? RunJapaneseExe(dir, TOVA_CHECK_WINDOWS_BINARY, args)
                      : RunExe(dir, TOVA_CHECK_WINDOWS_BINARY, args);
    };
    const Result help = check({"--help"});
    ASSERT_EQ(0, help.status);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/?"}, std::vector<std::string>{"--json", "/?", "E03.TXT"}}) {
      const Result asked = check(args);
      EXPECT_EQ(0, asked.status) << japanese;
      EXPECT_EQ(help.out, asked.out) << japanese;
    }
  }
}

}  // namespace
}  // namespace tova
