// End-to-end tests of the Windows programs, tova.exe and tova-check.exe, run under wine in a
// fresh wine prefix: the same report bytes as the Linux build, console lines ending in CR LF,
// wildcards expanded by the program, Japanese file names shown in Shift-JIS, and tova-check's
// findings and JSON equal to the Linux build's.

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

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;
using Result = test::ProgramResult;

// A fresh wine prefix for the whole run, removed at its end.
class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* exe : {TOVA_WINDOWS_BINARY, TOVA_CHECK_WINDOWS_BINARY}) {
      ASSERT_TRUE(std::filesystem::exists(exe))
          << exe << " is missing: make windows (or cmake --preset windows and cmake --build "
          << "--preset windows) builds it";
    }
    setenv("WINEPREFIX", prefix_.path().c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // wine reads the Linux names and words as UTF-8
    ASSERT_EQ(0, std::system("wineboot -i >/dev/null 2>&1")) << "wine cannot start";
  }
  // Stops the wine server of this prefix only, named to it whatever the environment holds by
  // then: the user's other wine programs go on running.
  void TearDown() override {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("WINEPREFIX", prefix_.path().c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      execlp("wineserver", "wineserver", "-k", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
  }

 private:
  ScratchDir prefix_;
};

const auto* const kWine = ::testing::AddGlobalTestEnvironment(new WinePrefix);

// Runs the Windows program under wine in the locale (wine takes its code pages and the
// interface language from it).
Result RunExeIn(const char* locale, const ScratchDir& dir, const char* exe,
                const std::vector<std::string>& args) {
  std::vector<std::string> words = {exe};
  words.insert(words.end(), args.begin(), args.end());
  return test::RunWithLocaleVariable(dir, "LC_ALL", locale, "/usr/bin/wine", words);
}

Result RunExe(const ScratchDir& dir, const char* exe, const std::vector<std::string>& args) {
  return RunExeIn("C.UTF-8", dir, exe, args);
}

// A Japanese Windows: code page 932, Japanese interface.
Result RunJapaneseExe(const ScratchDir& dir, const char* exe,
                      const std::vector<std::string>& args) {
  return RunExeIn("ja_JP.UTF-8", dir, exe, args);
}

Result RunTovaExe(const ScratchDir& dir, const std::vector<std::string>& args) {
  return RunExe(dir, TOVA_WINDOWS_BINARY, args);
}

// The Linux build in the locale that wine runs in here, for comparison.
Result RunTovaLinux(const ScratchDir& dir, const std::vector<std::string>& args) {
  return test::RunInLocale(dir, "C.UTF-8", TOVA_BINARY, args);
}

Result RunCheckLinux(const ScratchDir& dir, const std::vector<std::string>& args) {
  return test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, args);
}

std::string Example(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name);
}

std::string Data(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/tests/data/" + name);
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

void WriteExamples(const ScratchDir& dir) {
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
}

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

// The terminal's bytes without the cursor controls that wine's console adds.
std::string WithoutEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
      continue;
    }
    out += text[i];
  }
  return out;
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

// On a Japanese Windows both programs speak Japanese: redirected in code page 932 with CR LF,
// on a console as wide characters; tova's console lines stay as they are.
TEST(WindowsJapanese, TovaSpeaksJapanese) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  Result r = RunJapaneseExe(dir, TOVA_WINDOWS_BINARY, {"E03.TXT", "none.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Sjis("->E03.TXT\r\n->none.TXT\r\n機体数：   2\r\n"), r.out);
  EXPECT_EQ(Sjis("tova: エントリーファイル 'none.TXT' を読めません: "
                 "ファイルまたはフォルダーがありません\r\n"),
            r.err)
      << Utf8(r.err);
  r = RunJapaneseExe(dir, TOVA_WINDOWS_BINARY, {});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Crlf(Sjis("Command Error!\nファイルが指定されていません。終了します。\n")), r.out);
  // Help as --help or /?, the only word; the same text as the Linux build's.
  const Result linux = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_BINARY,
                                                   {"--help"});
  ASSERT_EQ(0u, linux.out.find(Sjis("使い方: tova")));
  for (const char* help : {"--help", "/?"}) {
    r = RunJapaneseExe(dir, TOVA_WINDOWS_BINARY, {help});
    EXPECT_EQ(0, r.status) << help;
    EXPECT_EQ(Crlf(linux.out), r.out) << help;
  }
  r = RunJapaneseExe(dir, TOVA_WINDOWS_BINARY, {"--version"});
  EXPECT_EQ(Crlf(Sjis("tova (TOVA) 1.33\nTOVA のエントリーシートからレポート START.txt を作ります。\n")),
            r.out);
  // Beside another word /? is a file name.
  r = RunJapaneseExe(dir, TOVA_WINDOWS_BINARY, {"/?", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Crlf("->/?\n") + Sjis("機体数：   1\r\n"), r.out);
  // Under an English locale /? is the English help.
  r = RunTovaExe(dir, {"/?"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("Usage: tova FILE... [/w|/a]\r\n"));
}

TEST(WindowsJapanese, TovaCheckSpeaksJapaneseInCodePage932) {
  ScratchDir dir;
  WriteExamples(dir);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"RSK01.TXT", "HEN02.TXT", "E03.TXT"},
        std::vector<std::string>{"--help"}, std::vector<std::string>{"--list-rules"},
        std::vector<std::string>{"--version"}, std::vector<std::string>{"none.TXT"},
        std::vector<std::string>{}}) {
    const Result windows = RunJapaneseExe(dir, TOVA_CHECK_WINDOWS_BINARY, args);
    const Result linux =
        test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_CHECK_BINARY, args);
    const std::string shown = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(linux.status, windows.status) << shown;
    EXPECT_EQ(Crlf(linux.out), windows.out) << shown;
    EXPECT_EQ(Crlf(linux.err), windows.err) << shown;
  }
  // JSON stays UTF-8, its messages Japanese.
  const Result json = RunJapaneseExe(dir, TOVA_CHECK_WINDOWS_BINARY, {"--json", "E03.TXT"});
  const Result linux_json = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8",
                                                        TOVA_CHECK_BINARY, {"--json", "E03.TXT"});
  EXPECT_NE(std::string::npos, json.out.find("センサーの種類")) << json.out;
  EXPECT_EQ(linux_json.out, WithoutCr(json.out));
  // On a console: wide characters, which the terminal here shows in UTF-8.
  const Result console = test::RunOnTerminal(dir, "ja_JP.UTF-8", "/usr/bin/wine",
                                             {TOVA_CHECK_WINDOWS_BINARY, "none.TXT"});
  EXPECT_NE(std::string::npos,
            WithoutEscapes(console.out)
                .find("tova-check: エントリーファイル 'none.TXT' を読めません: "
                      "ファイルまたはフォルダーがありません"))
      << console.out;
}

TEST(WindowsJapanese, FileLabelKeepsCharactersThatEndInTheByte5C) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("データ"));
  for (const char* name : {"表.TXT", "データ/ソフト.TXT", "RSK予定.TXT"}) {
    dir.write(name, Example("RSK01.TXT"));
  }
  const Result r =
      RunTovaExe(dir, {"表.TXT", "データ\\ソフト.TXT", "データ/ソフト.TXT", "RSK*.TXT", "/w"});
  EXPECT_EQ(0, r.status) << r.err;
  const std::string report = dir.read("START.txt");
  for (const char* heading :
       {"【No.1　[表.TXT]】", "【No.2　[ソフト.TXT]】", "【No.3　[ソフト.TXT]】", "【No.4　[RSK予定.TXT]】"}) {
    EXPECT_NE(std::string::npos, report.find(Sjis(heading))) << heading;
  }
  // The class is shown for RSK予定.TXT.
  const size_t fourth = report.find(Sjis("【No.4"));
  EXPECT_NE(std::string::npos, report.find(Sjis("クラス)"), fourth));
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

// A path of this machine as wine names it: on the drive Z:, with backslashes.
std::string WindowsPath(const std::string& path) {
  std::string out = "Z:" + path;
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

// Started from Explorer (a double-click, or sheets dropped on it) a program is alone on a
// window of its own: wine makes one of a terminal that is the program's input and output. It
// ends by waiting for Enter, and tova writes START.txt beside the first sheet it was given and
// says where. From a command prompt (cmd shares the window) nothing of this happens.
TEST(WindowsExplorer, AProgramAloneOnItsWindowWaitsForEnter) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("sheets"));
  dir.write("sheets/RSK01.TXT", Example("RSK01.TXT"));
  dir.write("sheets/E03.TXT", Example("E03.TXT"));
  const std::string first = WindowsPath(dir.file("sheets/RSK01.TXT"));
  const std::string second = WindowsPath(dir.file("sheets/E03.TXT"));
  const std::string report_path = WindowsPath(dir.file("sheets/START.txt"));
  ScratchDir linux_dir;
  linux_dir.write("RSK01.TXT", Example("RSK01.TXT"));
  linux_dir.write("E03.TXT", Example("E03.TXT"));
  RunTovaLinux(linux_dir, {"RSK01.TXT", "E03.TXT"});

  test::TerminalRun run = test::RunOnOwnTerminal(
      dir, "C.UTF-8", "/usr/bin/wine", {TOVA_WINDOWS_BINARY, first, second},
      "Press Enter to close.", "\r");
  std::string shown = WithoutEscapes(run.result.out);
  EXPECT_TRUE(run.prompted) << shown;
  EXPECT_TRUE(run.waited) << shown;
  EXPECT_EQ(0, run.result.status) << shown;
  EXPECT_NE(std::string::npos,
            shown.find("->" + first + "\r\n->" + second + "\r\n機体数：   2\r\n" +
                       "The report was written to " + report_path +
                       "\r\nPress Enter to close.\r\n"))
      << shown;
  EXPECT_EQ("", dir.read("START.txt"));
  EXPECT_TRUE(linux_dir.read("START.txt") == dir.read("sheets/START.txt"));

  // In Japanese; a second drop appends.
  run = test::RunOnOwnTerminal(dir, "ja_JP.UTF-8", "/usr/bin/wine",
                               {TOVA_WINDOWS_BINARY, first, second},
                               "Enter キーを押すと閉じます", "\r");
  shown = WithoutEscapes(run.result.out);
  EXPECT_TRUE(run.waited) << shown;
  EXPECT_NE(std::string::npos, shown.find("レポートを " + report_path + " に書きました\r\n"))
      << shown;
  RunTovaLinux(linux_dir, {"RSK01.TXT", "E03.TXT"});
  EXPECT_TRUE(linux_dir.read("START.txt") == dir.read("sheets/START.txt"));

  // A double-click without sheets: the error stays on the window until Enter.
  run = test::RunOnOwnTerminal(dir, "C.UTF-8", "/usr/bin/wine", {TOVA_WINDOWS_BINARY},
                               "Press Enter to close.", "\r");
  shown = WithoutEscapes(run.result.out);
  EXPECT_TRUE(run.waited) << shown;
  EXPECT_EQ(2, run.result.status);
  EXPECT_NE(std::string::npos, shown.find("Command Error!\r\n")) << shown;

  // Sheets dropped on tova-check: the findings stay until Enter.
  run = test::RunOnOwnTerminal(dir, "C.UTF-8", "/usr/bin/wine", {TOVA_CHECK_WINDOWS_BINARY, second},
                               "Press Enter to close.", "\r");
  shown = WithoutEscapes(run.result.out);
  EXPECT_TRUE(run.waited) << shown;
  EXPECT_EQ(1, run.result.status);
  EXPECT_NE(std::string::npos, shown.find(second + ":15:24: sensor-type ")) << shown;

  // From a command prompt: no wait, and the report in the current folder.
  for (const char* exe : {TOVA_WINDOWS_BINARY, TOVA_CHECK_WINDOWS_BINARY}) {
    run = test::RunOnOwnTerminal(dir, "C.UTF-8", "/usr/bin/wine",
                                 {"cmd", "/c", WindowsPath(exe), "sheets\\E03.TXT"},
                                 "Press Enter to close.", "\r");
    shown = WithoutEscapes(run.result.out);
    EXPECT_FALSE(run.prompted) << exe << shown;
    EXPECT_NE(std::string::npos, shown.find("E03.TXT")) << exe << shown;
  }
  EXPECT_NE("", dir.read("START.txt"));
  EXPECT_EQ(std::string::npos, WithoutEscapes(run.result.out).find("written to"));
}

// What a Windows console shows of help, version and rule list, in English and in Japanese
// (code page 932): every line fits an 80-column window with room for the cursor.
TEST(WindowsJapanese, HelpVersionAndRuleListFitTheWindow) {
  ScratchDir dir;
  const std::vector<std::pair<const char*, std::vector<std::string>>> kRuns = {
      {TOVA_WINDOWS_BINARY, {"/?"}},          {TOVA_WINDOWS_BINARY, {"--version"}},
      {TOVA_CHECK_WINDOWS_BINARY, {"/?"}},    {TOVA_CHECK_WINDOWS_BINARY, {"--version"}},
      {TOVA_CHECK_WINDOWS_BINARY, {"--list-rules"}},
  };
  for (const bool japanese : {false, true}) {
    for (const auto& [exe, args] : kRuns) {
      const Result r = japanese ? RunJapaneseExe(dir, exe, args) : RunExe(dir, exe, args);
      EXPECT_EQ(0, r.status) << exe << " " << args[0];
      // The Japanese window's code page is 932, the English one here UTF-8.
      const std::string shown = japanese ? Utf8(WithoutCr(r.out)) : WithoutCr(r.out);
      for (const std::string& line : test::LinesOf(shown)) {
        EXPECT_LE(test::DisplayColumns(line.substr(0, line.size() - 1)), 79)
            << exe << " " << args[0] << (japanese ? " (Japanese): " : ": ") << line;
      }
    }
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
