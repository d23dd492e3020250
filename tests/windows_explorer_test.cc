// End-to-end test of the Windows programs started from Explorer under wine, alone on a window
// of their own.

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

}  // namespace
}  // namespace tova
