// End-to-end tests of tova under the user's locale: file names, the console and the messages.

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

// The user's encoding at the edges: under a UTF-8 locale a UTF-8 file name is shown in
// Shift-JIS wherever tova shows a name, the console lines keep their Shift-JIS bytes in a file
// and reach a terminal in UTF-8, and the messages are UTF-8; under C nothing changes.
TEST(Locale, Utf8FileNamesAreShownInShiftJisUnderAUtf8Locale) {
  ScratchDir dir;
  dir.write("山田.TXT", Example("E03.TXT"));
  Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_BINARY, {"山田.TXT", "田中.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Sjis("->山田.TXT\n->田中.TXT\n") + CountLine(2), r.out);
  EXPECT_EQ("tova: cannot read entry file '田中.TXT': No such file or directory\n", r.err);
  std::string report = dir.read("START.txt");
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.1　[山田.TXT]】\r\n")));
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.2　[田中.TXT]】\r\n")));
  // The same entry named by its Shift-JIS form gives the same report.
  ScratchDir same;
  same.write(Sjis("山田.TXT"), Example("E03.TXT"));
  ASSERT_EQ(
      1,
      test::RunInLocale(same, "C", TOVA_BINARY, {Sjis("山田.TXT"), Sjis("田中.TXT"), "/w"}).status);
  EXPECT_EQ(same.read("START.txt"), report);

  // Under C the UTF-8 bytes are shown as they are.
  r = test::RunInLocale(dir, "C", TOVA_BINARY, {"山田.TXT", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("->山田.TXT\n" + CountLine(1), r.out);
  EXPECT_NE(std::string::npos, dir.read("START.txt").find(Sjis("【No.1　[") + "山田.TXT"));
}

TEST(Locale, OtherNamesAreShownAsTheirBytes) {
  // A Shift-JIS name (as copied from a Windows disk), a name that is not UTF-8, a name with a
  // character that has no Shift-JIS form: shown as their bytes under every locale.
  const std::string names[] = {Sjis("山田.TXT"), "\xff\xfe.TXT", "\xf0\x9f\x98\x80.TXT"};
  for (const std::string& name : names) {
    ScratchDir dir;
    dir.write(name, Example("E03.TXT"));
    const Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_BINARY, {name, "/w"});
    EXPECT_EQ(0, r.status) << Utf8(name);
    EXPECT_EQ("->" + name + "\n" + CountLine(1), r.out) << Utf8(name);
    EXPECT_NE(std::string::npos,
              dir.read("START.txt").find(Sjis("【No.1　[") + name + Sjis("]】")));
  }
}

TEST(Locale, TerminalShowsUtf8UnderAUtf8LocaleAndShiftJisOtherwise) {
  ScratchDir dir;
  dir.write("山田.TXT", Example("E03.TXT"));
  Result r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {"山田.TXT", "田中.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "->山田.TXT\n->田中.TXT\n機体数：   2\n"
      "tova: cannot read entry file '田中.TXT': No such file or directory\n",
      r.out);
  r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {});
  EXPECT_EQ("Command Error!\nファイルが指定されていません。終了します。\n", r.out);
  // A byte that is not Shift-JIS reaches the terminal as it is.
  dir.write("\xff.TXT", "");
  r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {"\xff.TXT", "/w"});
  EXPECT_EQ("->\xff.TXT\n機体数：   1\n", r.out);
  // Under C the terminal gets the Shift-JIS bytes of today.
  r = test::RunOnTerminal(dir, "C", TOVA_BINARY, {"E03.TXT", "/w"});
  EXPECT_EQ("->E03.TXT\n" + CountLine(1) +
                "tova: cannot read entry file 'E03.TXT': No such file or directory\n",
            r.out);
}

}  // namespace
}  // namespace tova
