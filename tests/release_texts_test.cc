// The user guides of the release archives: README.txt and はじめにお読みください.txt, turned
// from the guides' Markdown into plain text for Notepad; for Windows UTF-8 with a byte order
// mark and CR LF, for Linux the same texts in UTF-8 with LF. The guides as made by the build are
// held against their sources and the findings they quote against what tova-check prints (the
// conversion itself is tested on small Markdown inputs in tools/guide_text_test.cc).

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "process/encoding.h"
#include "test_util.h"
#include "tools/guide_text.h"

namespace tova {
namespace {

using test::kBom;
using test::ReadFile;

// The guides as the build made them ------------------------------------------------------------

const char kJapaneseGuide[] = "はじめにお読みください.txt";

std::string Text(const std::string& style, const std::string& name) {
  return ReadFile(std::string(TOVA_RELEASE_TEXTS_DIR) + "/" + style + "/" + name);
}

std::string Source(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/" + name);
}

bool EveryLineEndsInCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return !text.empty() && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string line : test::LinesOf(text)) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string TrimLeft(const std::string& line) {
  const size_t begin = line.find_first_not_of(' ');
  return begin == std::string::npos ? "" : line.substr(begin);
}

// The display column at which part begins in line.
int ColumnOf(const std::string& line, const std::string& part) {
  const size_t at = line.find(part);
  return at == std::string::npos ? -1 : display_width(line.substr(0, at));
}

const std::string* LineWith(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines) {
    if (line.find(part) != std::string::npos) return &line;
  }
  return nullptr;
}

TEST(ReleaseTexts, WindowsGuidesOpenInNotepad) {
  for (const char* name : {kJapaneseGuide, "README.txt"}) {
    const std::string guide = Text("windows", name);
    ASSERT_FALSE(guide.empty()) << name;
    // Notepad reads UTF-8 without a guess only after the byte order mark: without it a
    // Japanese Windows may take the Japanese lines for Shift-JIS.
    EXPECT_EQ(0u, guide.find(kBom)) << name;
    EXPECT_TRUE(is_valid_utf8(guide)) << name;
    EXPECT_TRUE(EveryLineEndsInCrLf(guide)) << name;
    // The instructions fit the zip: its folder and what it holds.
    for (const char* part : {TOVA_WINDOWS_PACKAGE, "tova.exe", "tova-check.exe", kJapaneseGuide,
                             "README.txt", "examples\\"}) {
      EXPECT_NE(std::string::npos, guide.find(part)) << name << ": " << part;
    }
  }
}

TEST(ReleaseTexts, GuidesArePlainTextWithinEightyColumns) {
  const struct {
    const char* name;
    const char* source;
  } kGuides[] = {{"README.txt", "README.md"}, {kJapaneseGuide, "README.ja.md"}};
  for (const auto& g : kGuides) {
    const std::string guide = Text("linux", g.name);
    ASSERT_FALSE(guide.empty()) << g.name;
    for (const char* mark : {"```", "|---", "`", "**", "](", "<!--"}) {
      EXPECT_EQ(std::string::npos, guide.find(mark)) << g.name << ": " << mark;
    }
    // A line wider than 80 columns can only be a line of a code block, kept as it stands.
    const std::vector<std::string> source = Lines(Source(g.source));
    for (const std::string& line : Lines(guide)) {
      if (display_width(line) <= 80) continue;
      bool in_source = false;
      for (const std::string& s : source) in_source = in_source || TrimLeft(s) == TrimLeft(line);
      EXPECT_TRUE(in_source) << g.name << ": a line of " << display_width(line) << " columns:\n"
                             << line;
    }
    EXPECT_EQ(std::string::npos, guide.find(" \n")) << g.name << ": a blank at a line's end";
  }
}

TEST(ReleaseTexts, TablesAreAlignedColumns) {
  // The zip's contents and the exit statuses, in both guides: each column begins at the same
  // display column on every row, full-width names included.
  const struct {
    const char* name;
    std::vector<std::vector<std::string>> rows;  // of each row, a text of the first cell and
                                                 // one of the second
  } kTables[] = {
      {"README.txt",
       {{"tova.exe ", "writes the report"},
        {"はじめにお読みください.txt ", "this guide in Japanese"},
        {"examples\\ ", "example sheets"}}},
      {kJapaneseGuide,
       {{"tova.exe ", "レポートを作るプログラム"},
        {"はじめにお読みください.txt ", "この手引き"},
        {"examples\\ ", "エントリーシートの見本"}}},
      {"README.txt",
       {{"0  ", "every sheet was read"},
        {"1  ", "a sheet could not be read"},
        {"2  ", "no file was named"}}},
      {kJapaneseGuide,
       {{"0  ", "すべてのシートを読めて"},
        {"1  ", "読めないシートがあった"},
        {"2  ", "ファイルが指定されていない"}}},
  };
  for (const auto& t : kTables) {
    const std::vector<std::string> lines = Lines(Text("linux", t.name));
    int first = -1;
    int second = -1;
    for (const auto& row : t.rows) {
      const std::string* line = LineWith(lines, row[1]);
      ASSERT_NE(nullptr, line) << t.name << ": " << row[1];
      const int key = ColumnOf(*line, row[0]);
      const int value = ColumnOf(*line, row[1]);
      if (first < 0) {
        first = key;
        second = value;
      }
      EXPECT_EQ(first, key) << t.name << ":\n" << *line;
      EXPECT_EQ(second, value) << t.name << ":\n" << *line;
    }
  }
}

TEST(ReleaseTexts, LinuxGuidesAreTheSameTextsWithLf) {
  for (const char* name : {kJapaneseGuide, "README.txt"}) {
    const std::string linux_text = Text("linux", name);
    EXPECT_EQ(std::string::npos, linux_text.find('\r')) << name;
    EXPECT_EQ(std::string::npos, linux_text.find(kBom)) << name;
    EXPECT_EQ(WithoutCr(Text("windows", name)), kBom + linux_text) << name;
  }
  // The English guide is the user part of README.md, without the developers' part.
  const std::string english = Text("linux", "README.txt");
  EXPECT_EQ(0u, english.find("====\nTOVA\n====\n\n\nFor game masters\n")) << english;
  EXPECT_EQ(std::string::npos, english.find("For developers"));
}

#ifdef TOVA_CHECK_BINARY
// A quoted finding matches a printed one when the pieces between its … marks stand in the
// printed line in the same order, the first at its start and the last at its end (the guides cut
// long report lines short with …).
bool QuoteMatches(const std::string& quote, const std::string& printed) {
  const std::string kEllipsis = "…";
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < quote.size();) {
    if (quote.compare(i, kEllipsis.size(), kEllipsis) == 0) {
      pieces.push_back("");
      i += kEllipsis.size();
    } else {
      pieces.back() += quote[i++];
    }
  }
  if (pieces.size() == 1) return printed == quote;
  const std::string& last = pieces.back();
  if (printed.compare(0, pieces.front().size(), pieces.front()) != 0 ||
      printed.size() < pieces.front().size() + last.size() ||
      printed.compare(printed.size() - last.size(), last.size(), last) != 0) {
    return false;
  }
  size_t at = pieces.front().size();
  for (size_t k = 1; k + 1 < pieces.size(); ++k) {
    at = printed.find(pieces[k], at);
    if (at == std::string::npos) return false;
    at += pieces[k].size();
  }
  return at <= printed.size() - last.size();
}

// The worked example of the guides: examples/RSK01.TXT with a thousands separator in its money
// line, an empty value on its pilot line and its kills in half-width digits.
std::string WorkedExampleSheet() {
  std::vector<std::string> lines = test::ExampleLines();
  lines[0] = test::Sjis("5,000,300\r\n");
  lines[4] = test::Sjis("\"ジョン・ドゥ\",20,\"男\",3,,1,7,12,4\r\n");
  lines[6] = test::Sjis("紋章《★》〔12〕［３］借金：１０００Ｃｒ\r\n");
  return test::Join(lines);
}

TEST(ReleaseTexts, QuotedFindingsAreWhatTovaCheckPrints) {
  // Each code line "> tova-check ARGS" of a guide, and the finding lines under it, against a run
  // of tova-check with ARGS in the guide's language: the same findings in the same order. *.TXT
  // names the examples as they are shipped; RSK01.TXT by name is the worked example.
  const struct {
    const char* source;
    bool japanese;
  } kGuides[] = {{"README.md", false}, {"README.ja.md", true}};
  for (const auto& g : kGuides) {
    const std::vector<std::string> lines = Lines(Source(g.source));
    int commands = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
      const std::string line = TrimLeft(lines[i]);
      const std::string kPrompt = "> ";
      if (line.compare(0, kPrompt.size(), kPrompt) != 0) continue;
      std::vector<std::string> args;
      std::string word;
      for (char c : line.substr(kPrompt.size()) + " ") {
        if (c != ' ') {
          word += c;
        } else if (!word.empty()) {
          args.push_back(word);
          word.clear();
        }
      }
      if (args.empty() || args[0].find("tova-check") == std::string::npos) continue;
      args.erase(args.begin());
      std::vector<std::string> expanded;
      bool shipped = false;  // all the examples as they are, or the worked example by name
      for (const std::string& arg : args) {
        if (arg == "*.TXT") {
          shipped = true;
          expanded.insert(expanded.end(), {"E03.TXT", "HEN02.TXT", "RSK01.TXT"});
        } else {
          expanded.push_back(arg);
        }
      }
      std::vector<std::string> quoted;
      for (size_t j = i + 1; j < lines.size(); ++j) {
        const std::string next = TrimLeft(lines[j]);
        if (next.compare(0, 3, "```") == 0 || next.compare(0, kPrompt.size(), kPrompt) == 0) break;
        quoted.push_back(next);
      }
      test::ScratchDir dir;
      for (const char* name : {"E03.TXT", "HEN02.TXT", "RSK01.TXT"}) {
        dir.write(name, ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name));
      }
      if (!shipped) dir.write("RSK01.TXT", WorkedExampleSheet());
      // The example of a sheet that arrives by mail: a reply quoting it.
      dir.write("YAMADA.TXT", test::Data("mailtext/YAMADA.TXT"));
      const test::ProgramResult r =
          g.japanese
              ? test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_CHECK_BINARY, expanded)
              : test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, expanded);
      const std::vector<std::string> printed = Lines(r.out);
      ++commands;
      ASSERT_EQ(printed.size(), quoted.size()) << g.source << ": " << line << "\n" << r.out;
      for (size_t k = 0; k < quoted.size(); ++k) {
        EXPECT_TRUE(QuoteMatches(quoted[k], printed[k]))
            << g.source << ": " << line << "\nquoted:  " << quoted[k]
            << "\nprinted: " << printed[k];
      }
    }
    EXPECT_LE(2, commands) << g.source;  // at least the worked example and its --fix
  }
}
#endif  // TOVA_CHECK_BINARY

}  // namespace
}  // namespace tova
