// End-to-end tests of both Windows programs on a Japanese Windows under wine (code page 932,
// Japanese interface): their texts in Japanese, file labels, and texts that fit the window.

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

}  // namespace
}  // namespace tova
