// tova in the user's language: under a Japanese locale every text for a person is Japanese, in
// the locale's charset; tova's console lines and the report stay as they are. Under C the
// English texts are the other tests' business.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "language_util.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ExampleLines;
using test::Join;

using test::Contains;
using test::Example;
using test::HasJapanese;
using test::ReadFile;
using test::RunJapanese;
using test::ScratchDir;
using test::Sjis;
using Result = test::ProgramResult;

TEST(JapaneseTova, FailuresAreReportedInJapanese) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  Result r = RunJapanese(dir, TOVA_BINARY, {"E03.TXT", "none.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("tova: エントリーファイル 'none.TXT' を読めません: ファイルまたはフォルダーがありません\n",
            r.err);
  // The console lines go with the report: the same Shift-JIS bytes in every language.
  EXPECT_EQ(Sjis("->E03.TXT\n->none.TXT\n機体数：   2\n"), r.out);

  ScratchDir folder;
  std::filesystem::create_directory(folder.file("START.txt"));
  folder.write("E03.TXT", Example("E03.TXT"));
  r = RunJapanese(folder, TOVA_BINARY, {"E03.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("tova: レポートファイル 'START.txt' に書き込めません: フォルダーです\n", r.err);
  r = RunJapanese(folder, TOVA_BINARY, {"START.txt"});
  EXPECT_EQ(
      "tova: レポートファイル 'START.txt' に書き込めません: フォルダーです\n"
      "tova: エントリーファイル 'START.txt' を読めません: フォルダーです\n",
      r.err);

  // No file list: the console's error stays as it is.
  r = RunJapanese(dir, TOVA_BINARY, {});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Sjis("Command Error!\nファイルが指定されていません。終了します。\n"), r.out);
}

TEST(JapaneseTova, ShiftJisLocaleGetsShiftJisAndTheLanguageComesFromTheFirstVariableSet) {
  ScratchDir dir;
  const std::string message = "tova: エントリーファイル 'none.TXT' を読めません: ファイルまたはフォルダーがありません\n";
  Result r = test::RunWithLocaleVariable(dir, "LC_ALL", "ja_JP.SJIS", TOVA_BINARY, {"none.TXT"});
  EXPECT_EQ(Sjis(message), r.err);
  // LANGUAGE alone: Japanese in the bytes tova writes under C, Shift-JIS, the help too.
  r = test::RunWithLocaleVariable(dir, "LANGUAGE", "ja", TOVA_BINARY, {"none.TXT"});
  EXPECT_EQ(Sjis(message), r.err);
  r = test::RunWithLocaleVariable(dir, "LANGUAGE", "ja", TOVA_BINARY, {"--version"});
  EXPECT_EQ(Sjis("tova (TOVA) 1.33\nTOVA のエントリーシートからレポート START.txt を作ります。\n"),
            r.out);
  for (const char* english : {"C", "POSIX", "en_US.UTF-8", "C.UTF-8"}) {
    r = test::RunWithLocaleVariable(dir, "LANG", english, TOVA_BINARY, {"none.TXT"});
    EXPECT_EQ("tova: cannot read entry file 'none.TXT': No such file or directory\n", r.err)
        << english;
  }
}

TEST(JapaneseTova, HelpAndVersionAsTheOnlyWord) {
  ScratchDir dir;
  Result r = RunJapanese(dir, TOVA_BINARY, {"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("使い方: tova ファイル... [/w|/a]\n")) << r.out;
  EXPECT_TRUE(Contains(r.out, "終了ステータス")) << r.out;
  r = RunJapanese(dir, TOVA_BINARY, {"--version"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("tova (TOVA) 1.33\nTOVA のエントリーシートからレポート START.txt を作ります。\n", r.out);
  EXPECT_EQ("", dir.read("START.txt"));  // no file touched

  r = test::RunProgram(dir, TOVA_BINARY, {"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("Usage: tova FILE... [/w|/a]\n")) << r.out;
  EXPECT_FALSE(HasJapanese(r.out));
  r = test::RunProgram(dir, TOVA_BINARY, {"--version"});
  EXPECT_EQ("tova (TOVA) 1.33\nWrites the report START.txt from TOVA entry sheets.\n", r.out);
  EXPECT_EQ("", dir.read("START.txt"));

  // Beside another word they are entry file names; /? is one on Linux.
  r = test::RunProgram(dir, TOVA_BINARY, {"--help", "--version", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->--help\n->--version\n" + Sjis("機体数：   2\n"), r.out);
  r = test::RunProgram(dir, TOVA_BINARY, {"/?"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->/?\n" + Sjis("機体数：   1\n"), r.out);
}

// The sheet heading names the file by its last run of characters: 表, ソ and 予, whose second
// byte is 0x5C, are characters, not separators.
TEST(JapaneseTova, FileLabelKeepsCharactersThatEndInTheByte5C) {
  ScratchDir dir;
  std::filesystem::create_directory(dir.file(Sjis("データ")));
  const std::string entry = Example("RSK01.TXT");
  const struct {
    std::string name;   // as on the command line, Shift-JIS
    std::string label;  // UTF-8
    bool class_shown;
  } kCases[] = {
      {Sjis("表.TXT"), "表.TXT", false},
      {Sjis("データ/ソフト.TXT"), "ソフト.TXT", false},
      {Sjis("RSK予定.TXT"), "RSK予定.TXT", true},
      {Sjis("データ/予"), "予", false},
      {Sjis("コRSK.TXT"), "コRSK.TXT", true},
  };
  std::vector<std::string> args;
  for (const auto& c : kCases) {
    dir.write(c.name, entry);
    args.push_back(c.name);
  }
  args.push_back("/w");
  ASSERT_EQ(0, test::RunProgram(dir, TOVA_BINARY, args).status);
  const std::string report = dir.read("START.txt");
  int k = 0;
  for (const auto& c : kCases) {
    ++k;
    const std::string heading = Sjis("【No." + std::to_string(k) + "　[" + c.label + "]】\r\n");
    const size_t at = report.find(heading);
    ASSERT_NE(std::string::npos, at) << c.label;
    const size_t record = report.find(Sjis("戦績　　　："), at);
    const size_t end = report.find("\r\n", record);
    EXPECT_EQ(c.class_shown, Contains(report.substr(record, end - record), Sjis("クラス")))
        << c.label;
  }
}

}  // namespace
}  // namespace tova
