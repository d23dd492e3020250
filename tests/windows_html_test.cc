// End-to-end tests of tova-html.exe under wine: the page equal to the Linux build's, its
// messages and exit status in English and in Japanese, and /?.

#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"
#include "windows_util.h"

namespace tova {
namespace {

using test::Crlf;
using test::Example;
using test::RunExe;
using test::RunJapaneseExe;
using test::ScratchDir;
using test::WithoutCr;
using test::WriteExamples;
using Result = test::ProgramResult;

// The same sheets, a Japanese name and a missing sheet among them, give the same page.
TEST(WindowsTovaHtml, PageEqualsTheLinuxBuild) {
  const std::vector<std::string> args = {"RSK01.TXT", "HEN02.TXT", "none.TXT",
                                         "E03.TXT",   "山田.TXT",  "/w"};
  ScratchDir windows_dir, linux_dir;
  for (const ScratchDir* dir : {&windows_dir, &linux_dir}) {
    WriteExamples(*dir);
    dir->write("山田.TXT", Example("E03.TXT"));
  }
  const Result windows = RunExe(windows_dir, TOVA_HTML_WINDOWS_BINARY, args);
  const Result linux = test::RunInLocale(linux_dir, "C.UTF-8", TOVA_HTML_BINARY, args);
  EXPECT_EQ(2, windows.status);
  EXPECT_EQ(linux.status, windows.status);
  EXPECT_EQ(Crlf(linux.out), windows.out);
  EXPECT_EQ("tova-html: cannot read entry file 'none.TXT': No such file or directory\r\n",
            windows.err);
  const std::string page = windows_dir.read("START.html");
  // The Japanese file name reaches the page as UTF-8 (the owner and pilot follow it).
  EXPECT_NE(std::string::npos, page.find("<h2>【No.5　[山田.TXT]】"));
  EXPECT_EQ(linux_dir.read("START.html"), page);
}

TEST(WindowsTovaHtml, SpeaksJapaneseInCodePage932) {
  ScratchDir dir;
  WriteExamples(dir);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"},
        std::vector<std::string>{"none.TXT"}, std::vector<std::string>{}}) {
    const Result windows = RunJapaneseExe(dir, TOVA_HTML_WINDOWS_BINARY, args);
    const Result linux =
        test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_HTML_BINARY, args);
    const std::string shown = args.empty() ? "(none)" : args[0];
    EXPECT_EQ(linux.status, windows.status) << shown;
    EXPECT_EQ(Crlf(linux.out), windows.out) << shown;
    EXPECT_EQ(Crlf(linux.err), windows.err) << shown;
    for (const std::string& line : test::LinesOf(test::Utf8(WithoutCr(windows.out)))) {
      EXPECT_LE(test::DisplayColumns(line.substr(0, line.size() - 1)), 79) << line;
    }
  }
  // The findings on the page are the Japanese user's.
  ASSERT_EQ(1, RunJapaneseExe(dir, TOVA_HTML_WINDOWS_BINARY, {"HEN02.TXT"}).status);
  EXPECT_NE(std::string::npos, dir.read("START.html").find("センサーは「0」で"))
      << dir.read("START.html");
}

// /? is the help, alone or beside sheets, in both languages.
TEST(WindowsTovaHtml, SlashQuestionMarkIsTheHelp) {
  ScratchDir dir;
  WriteExamples(dir);
  for (const bool japanese : {false, true}) {
    auto run = [&](const std::vector<std::string>& args) {
      return japanese ? RunJapaneseExe(dir, TOVA_HTML_WINDOWS_BINARY, args)
                      : RunExe(dir, TOVA_HTML_WINDOWS_BINARY, args);
    };
    const Result help = run({"--help"});
    ASSERT_EQ(0, help.status);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/?"}, std::vector<std::string>{"E03.TXT", "/?"}}) {
      const Result asked = run(args);
      EXPECT_EQ(0, asked.status) << japanese;
      EXPECT_EQ(help.out, asked.out) << japanese;
    }
  }
  EXPECT_EQ("", dir.read("START.html"));
}

// Sheets dropped on tova-html.exe in Explorer: the page goes beside the first of them, the
// window says where and waits for Enter.
TEST(WindowsTovaHtml, FromExplorerThePageGoesBesideTheFirstSheet) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file("sheets"));
  dir.write("sheets/RSK01.TXT", Example("RSK01.TXT"));
  dir.write("sheets/E03.TXT", Example("E03.TXT"));
  auto windows_path = [](const std::string& path) {
    std::string out = "Z:" + path;
    for (char& c : out) c = c == '/' ? '\\' : c;
    return out;
  };
  test::TerminalRun run =
      test::RunOnOwnTerminal(dir, "C.UTF-8", "/usr/bin/wine",
                             {TOVA_HTML_WINDOWS_BINARY, windows_path(dir.file("sheets/RSK01.TXT")),
                              windows_path(dir.file("sheets/E03.TXT"))},
                             "Press Enter to close.", "\r");
  const std::string shown = test::WithoutEscapes(run.result.out);
  EXPECT_TRUE(run.waited) << shown;
  EXPECT_EQ(1, run.result.status) << shown;  // E03.TXT has findings
  EXPECT_NE(std::string::npos,
            shown.find("The page was written to " + windows_path(dir.file("sheets/START.html")) +
                       "\r\nPress Enter to close.\r\n"))
      << shown;
  EXPECT_EQ("", dir.read("START.html"));
  EXPECT_NE(std::string::npos,
            dir.read("sheets/START.html").find("<section class=\"entry\" id=\"entry-2\">"));
}

}  // namespace
}  // namespace tova
