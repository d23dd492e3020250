// tova-check in the user's language: under a Japanese locale its help, version, rule list,
// errors and findings are Japanese, in the locale's charset.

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

TEST(JapaneseTovaCheck, HelpVersionAndRulesAreJapanese) {
  ScratchDir dir;
  Result r = RunJapanese(dir, TOVA_CHECK_BINARY, {"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("使い方: tova-check [オプション]... ファイル... [/w|/a]\n")) << r.out;
  r = RunJapanese(dir, TOVA_CHECK_BINARY, {"--version"});
  EXPECT_EQ("tova-check (TOVA) 1.33\ntova 1.33 と同じ読み込みと解析でエントリーシートを調べます。\n",
            r.out);
  // Every rule is explained in Japanese; the codes and the families stay as they are. The
  // heading (up to the first blank line) and the explanations' further lines are Japanese.
  r = RunJapanese(dir, TOVA_CHECK_BINARY, {"--list-rules"});
  const Result english = test::RunProgram(dir, TOVA_CHECK_BINARY, {"--list-rules"});
  size_t rules = 0;
  bool heading = true;
  for (size_t begin = 0, e = 0; begin < r.out.size(); begin = e + 1) {
    e = r.out.find('\n', begin);
    const std::string line = r.out.substr(begin, e - begin);
    heading = heading && !line.empty();
    if (heading || line.compare(0, 24, std::string(24, ' ')) == 0) {
      EXPECT_TRUE(HasJapanese(line)) << line;
    } else if (line.compare(0, 2, "  ") != 0) {
      EXPECT_TRUE(line.empty() || Contains(english.out, "\n" + line + "\n")) << line;
    } else {
      ++rules;
      const std::string code = line.substr(0, 24);
      EXPECT_TRUE(Contains(english.out, "\n" + code)) << line;
      EXPECT_TRUE(HasJapanese(line.substr(24))) << line;
    }
  }
  size_t english_rules = 0;
  for (size_t at = english.out.find("\n  "); at != std::string::npos;
       at = english.out.find("\n  ", at + 1)) {
    if (english.out[at + 3] != ' ') ++english_rules;
  }
  EXPECT_EQ(english_rules, rules);  // every rule has its Japanese line
}

TEST(JapaneseTovaCheck, ErrorsAreJapanese) {
  ScratchDir dir;
  Result r = RunJapanese(dir, TOVA_CHECK_BINARY, {});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: ファイルが指定されていません\n"
            "詳しくは 'tova-check --help' を実行してください。\n",
            r.err);
  r = RunJapanese(dir, TOVA_CHECK_BINARY, {"--frobnicate", "x"});
  EXPECT_EQ("tova-check: '--frobnicate' というオプションはありません\n"
            "詳しくは 'tova-check --help' を実行してください。\n",
            r.err);
  r = RunJapanese(dir, TOVA_CHECK_BINARY, {"missing.txt"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: エントリーファイル 'missing.txt' を読めません: "
            "ファイルまたはフォルダーがありません\n",
            r.err);
  // Under Shift-JIS the same words in Shift-JIS.
  r = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_CHECK_BINARY, {"missing.txt"});
  EXPECT_EQ(Sjis("tova-check: エントリーファイル 'missing.txt' を読めません: "
                 "ファイルまたはフォルダーがありません\n"),
            r.err);
}

// A sheet with faults of many rules; every finding, in check, --fix and JSON, is said in
// Japanese, with the rule code and place as in English.
TEST(JapaneseTovaCheck, FindingsAreJapanese) {
  std::string sheet = Join(ExampleLines());
  auto replace = [&sheet](const std::string& from, const std::string& to) {
    const size_t at = sheet.find(Sjis(from));
    ASSERT_NE(std::string::npos, at) << from;
    sheet.replace(at, Sjis(from).size(), Sjis(to));
  };
  replace("〔１２〕", "〔12〕");
  replace("敵［", "敵指定［");
  replace("30,40,30", "30,４０,30");
  replace("5000,300", "5,000,300");
  replace(",3,2,1,7,12,4", ",3,,1,7,12,4");
  replace("\"LC\"", "\"lc\"");
  ScratchDir dir;
  dir.write("RSK01.TXT", sheet);
  std::vector<std::string> long_lines = ExampleLines();
  long_lines[20] = std::string(300, 'x') + "\r\n";
  long_lines.erase(long_lines.begin() + 40);
  dir.write("LONG.TXT", Join(long_lines));
  dir.write("EMPTY.TXT", "");
  dir.write("UTF8.TXT", test::Utf8(Join(ExampleLines())));
  const std::vector<std::string> files = {"RSK01.TXT", "LONG.TXT", "EMPTY.TXT", "UTF8.TXT"};
  const Result english = test::RunProgram(dir, TOVA_CHECK_BINARY, files);
  const Result r = RunJapanese(dir, TOVA_CHECK_BINARY, files);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(english.status, r.status);
  // Line by line: the same place and code, the message in Japanese.
  auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    for (size_t b = 0, e = 0; b < text.size(); b = e + 1) {
      e = text.find('\n', b);
      lines.push_back(text.substr(b, e - b));
    }
    return lines;
  };
  const std::vector<std::string> japanese = lines_of(r.out);
  const std::vector<std::string> in_english = lines_of(english.out);
  ASSERT_EQ(in_english.size(), japanese.size()) << r.out;
  EXPECT_GE(japanese.size(), 9u) << r.out;
  for (size_t i = 0; i < japanese.size(); ++i) {
    const std::string& line = japanese[i];
    // FILE:LINE:COLUMN: CODE, then the message.
    size_t at = 0;
    for (int colons = 0; colons < 3; ++colons) at = line.find(':', at) + 1;
    const size_t code_end = line.find(' ', at + 1);
    EXPECT_EQ(in_english[i].substr(0, code_end), line.substr(0, code_end));
    const std::string message = line.substr(code_end + 1);
    EXPECT_TRUE(HasJapanese(message)) << line;
    for (const char* english_word : {" the ", " is ", " reads ", "write "}) {
      EXPECT_FALSE(Contains(message, english_word)) << line;
    }
  }
  const Result fixed = RunJapanese(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"});
  EXPECT_TRUE(Contains(fixed.out, " [修正済み]\n")) << fixed.out;
  EXPECT_TRUE(Contains(fixed.out, " [未修正: 空の値が何のつもりだったのかわかりません]\n"))
      << fixed.out;
  // JSON keys and codes stay; the message is the Japanese one, in UTF-8 under every charset.
  const Result json = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_CHECK_BINARY,
                                                  {"--json", "LONG.TXT"});
  EXPECT_TRUE(Contains(json.out, "\"code\":\"long-line\"")) << json.out;
  EXPECT_TRUE(Contains(json.out, "この行は 300 バイトあり")) << json.out;
  // So is the diff; the findings follow the locale's charset.
  std::string kills = Join(ExampleLines());
  kills.replace(kills.find(Sjis("〔１２〕")), Sjis("〔１２〕").size(), Sjis("〔12〕"));
  dir.write("KILLS.TXT", kills);
  const Result diff = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_CHECK_BINARY,
                                                  {"--diff", "KILLS.TXT"});
  EXPECT_TRUE(Contains(diff.out, "+紋章《★》〔１２〕")) << diff.out;
  const Result sjis = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.SJIS", TOVA_CHECK_BINARY,
                                                  {"LONG.TXT"});
  EXPECT_TRUE(Contains(sjis.out, Sjis("この行は 300 バイトあり"))) << sjis.out;
}

}  // namespace
}  // namespace tova
