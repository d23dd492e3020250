// The console texts of both programs in every language: help, version and the rule list fit in
// 79 columns, and the help names the families of the rule list.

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

}  // namespace
}  // namespace tova
