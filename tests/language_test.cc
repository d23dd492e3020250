// Both programs in the user's language: under a Japanese locale every text for a person is
// Japanese, in the locale's charset; tova's console lines and the report stay as they are.
// Under C the English texts are the other tests' business.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Join;
using test::ExampleLines;

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using Result = test::ProgramResult;

std::string Example(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name);
}

Result RunJapanese(const ScratchDir& dir, const std::string& binary,
                   const std::vector<std::string>& args) {
  return test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", binary, args);
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Whether text holds a character beyond ASCII (the translations all do; English holds none).
bool HasJapanese(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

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

// Every line of every help, version and rule list text, English and Japanese, fits a console
// 80 columns wide without wrapping: at most 79 columns (a line of 80 makes many consoles break
// before its newline), a wide or full-width character counting two.
TEST(ConsoleTexts, HelpVersionAndRuleListFitIn79Columns) {
  ScratchDir dir;
  const struct {
    const char* binary;
    const char* option;
  } kTexts[] = {
      {TOVA_BINARY, "--help"},          {TOVA_BINARY, "--version"},
      {TOVA_CHECK_BINARY, "--help"},    {TOVA_CHECK_BINARY, "--version"},
      {TOVA_CHECK_BINARY, "--list-rules"},
  };
  for (const auto& t : kTexts) {
    for (const char* locale : {"C", "ja_JP.UTF-8"}) {
      const Result r = test::RunWithLocaleVariable(dir, "LANG", locale, t.binary, {t.option});
      EXPECT_EQ(0, r.status) << t.binary << " " << t.option << " " << locale;
      if (std::string(locale) != "C") {
        EXPECT_TRUE(HasJapanese(r.out)) << t.option;
      }
      int widest = 0;
      for (size_t begin = 0, end; begin < r.out.size(); begin = end + 1) {
        end = r.out.find('\n', begin);
        const std::string line = r.out.substr(begin, end - begin);
        widest = std::max(widest, test::DisplayColumns(line));
        EXPECT_LE(test::DisplayColumns(line), 79)
            << t.binary << " " << t.option << " under " << locale << ":\n" << line;
      }
      EXPECT_GT(widest, 20) << t.option << " " << locale;
    }
  }
}

// The rule families that --help names are those --list-rules shows, in its order, in both
// languages.
TEST(ConsoleTexts, HelpNamesTheFamiliesOfTheRuleList) {
  ScratchDir dir;
  for (const char* locale : {"C", "ja_JP.UTF-8"}) {
    const Result list = test::RunWithLocaleVariable(dir, "LANG", locale, TOVA_CHECK_BINARY,
                                                    {"--list-rules"});
    std::vector<std::string> families;
    for (size_t begin = 0, end; begin < list.out.size(); begin = end + 1) {
      end = list.out.find('\n', begin);
      const std::string line = list.out.substr(begin, end - begin);
      if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) {
        families.push_back(line.substr(0, line.size() - 1));
      }
    }
    EXPECT_EQ(6u, families.size()) << list.out;
    const Result help =
        test::RunWithLocaleVariable(dir, "LANG", locale, TOVA_CHECK_BINARY, {"--help"});
    // The help's paragraph of families, its lines joined.
    const size_t start = help.out.find("\n\n") + 2;
    std::string paragraph = help.out.substr(start, help.out.find("\n\n", start) - start);
    for (char& c : paragraph) c = c == '\n' ? ' ' : c;
    size_t at = 0;
    for (const std::string& family : families) {
      const size_t found = paragraph.find(family + " (", at);
      EXPECT_NE(std::string::npos, found) << family << " under " << locale << ": " << paragraph;
      at = found == std::string::npos ? at : found;
    }
    size_t named = 0;
    for (size_t p = paragraph.find(" ("); p != std::string::npos; p = paragraph.find(" (", p + 1)) {
      if (p > 0 && paragraph[p - 1] >= 'a' && paragraph[p - 1] <= 'z') ++named;
    }
    EXPECT_EQ(families.size(), named) << paragraph;
  }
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
