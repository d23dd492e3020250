// End-to-end tests of tova-html: the real binary on real files in a scratch directory.
//
// Expected file in tests/data: examples.START.html, tova-html RSK01.TXT HEN02.TXT E03.TXT /w
// on the example entries. Its lines were checked by hand: the roster's cells against the
// roster rows of examples.START.txt, every pilot value, weapon cell and performance cell of
// each entry against its line of the text report (the debt, class, armour and amplifier forms
// of the sheet included), the findings against what tova-check prints for the three sheets,
// the marks of the two sheets that have findings, and the grade charts' bars against the codes.

#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "language_util.h"
#include "page_util.h"
#include "report_util.h"
#include "test_util.h"

namespace tova {
namespace {

using test::BodyRows;
using test::Example;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;
using test::Words;
using test::WordsOfCells;
using Result = test::ProgramResult;

Result RunHtml(const ScratchDir& dir, const std::vector<std::string>& args) {
  return test::RunProgram(dir, TOVA_HTML_BINARY, args);
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HtmlPage, ExamplesGiveTheCheckedPage) {
  for (const char* locale : test::kLocales) {
    ScratchDir dir;
    for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
    const Result r = test::RunInLocale(dir, locale, TOVA_HTML_BINARY,
                                       {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
    EXPECT_EQ(1, r.status) << locale;  // HEN02.TXT and E03.TXT have findings
    EXPECT_EQ("", r.out) << locale;
    EXPECT_EQ("", r.err) << locale;
    EXPECT_EQ(test::Data("examples.START.html"), dir.read("START.html")) << locale;
    EXPECT_EQ("", dir.read("START.txt")) << locale;
  }
}

// The text of START.txt in UTF-8 as the page shows a sheet's text: control bytes as \xnn.
std::string AsOnThePage(const std::string& sjis) {
  std::string out;
  for (const char c : Utf8(sjis)) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F) {
      static const char kHex[] = "0123456789abcdef";
      out += std::string("\\x") + kHex[u >> 4] + kHex[u & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

// Whether the page shows sjis as it stands: it converts to UTF-8 as a whole (the tests' own
// converter shows none of a text that has a byte without a character).
bool Converts(const std::string& sjis) {
  auto high = [](const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return (c & 0x80) != 0; });
  };
  return !high(sjis) || high(Utf8(sjis));
}

// The part of an entry block from the line that begins with from to the line that begins
// with to (without either), or to the end.
std::string Lines(const std::string& block, const std::string& from, const std::string& to) {
  const size_t begin = block.find(from);
  if (begin == std::string::npos) return "";
  const size_t first = block.find('\n', begin) + 1;
  const size_t end = to.empty() ? block.size() : block.find(to, first);
  const size_t last = end == std::string::npos ? block.size() : block.rfind('\n', end) + 1;
  return block.substr(first, last > first ? last - first : 0);
}

// Compares every cell of the page with START.txt of the same sheets: the roster rows, each
// entry's pilot values in the sheet's order, its weapon rows and performance rows word for
// word, and its totals. Tables with bytes that the tests' converter cannot show are left out.
void ExpectPageShowsTheReport(const std::string& page, const std::string& report,
                              const std::string& where) {
  const test::ReportParts parts = test::SplitReport(report);
  const auto roster = BodyRows(page, "roster");
  ASSERT_EQ(parts.rows.size(), roster.size()) << where;
  ASSERT_EQ(parts.rows.size(), parts.blocks.size()) << where;
  const std::string weapon_head = Sjis("No ------------武装名");
  const std::string performance_head = Sjis("No --命中率-");
  const std::string totals = Sjis("総合防御率");
  for (size_t i = 0; i < parts.rows.size(); ++i) {
    const std::string at = where + " entry " + std::to_string(i + 1);
    std::vector<std::string> cells = roster[i];
    ASSERT_EQ(12u, cells.size()) << at;
    if (Converts(parts.rows[i])) {
      std::string expected = "|" + cells[0] + "|" + cells[1] + "|" + cells[2] + "|";
      for (int c = 3; c < 9; ++c) expected += cells[c] + (c < 8 ? "-" : "|");
      expected += cells[9] + "|《" + cells[10] + "》|";
      std::string squeezed;
      for (const std::string& w : Words(AsOnThePage(parts.rows[i]))) squeezed += w;
      std::string squeezed_cells;
      for (const std::string& w : Words(expected)) squeezed_cells += w;
      EXPECT_EQ(squeezed, squeezed_cells) << at;
    }
    const std::string& block = parts.blocks[i];
    const std::string section = test::EntrySection(page, static_cast<int>(i + 1));
    ASSERT_FALSE(section.empty()) << at;
    const std::string sheet = block.substr(0, block.find(weapon_head));
    if (Converts(sheet)) {
      std::string squeezed;
      for (const std::string& w : Words(AsOnThePage(sheet.substr(sheet.find('\n'))))) squeezed += w;
      size_t from = 0;
      for (const auto& row : BodyRows(section, "pilot")) {
        std::string value;
        for (const std::string& w : Words(row.at(0))) value += w;
        // A name cut after the first byte of a character ends in that byte, which the page
        // shows as \xnn; START.txt shows it with the byte after it, the next text's.
        while (value.size() >= 4 && value.compare(value.size() - 4, 2, "\\x") == 0) {
          value.resize(value.size() - 4);
        }
        const size_t found = squeezed.find(value, from);
        ASSERT_NE(std::string::npos, found) << at << ": " << value;
        from = found + value.size();
      }
    }
    const std::string weapons = Lines(block, weapon_head, performance_head);
    if (Converts(weapons)) {
      std::vector<std::string> words;
      for (const auto& row : BodyRows(section, "weapons")) {
        for (std::string& w : WordsOfCells(row)) words.push_back(w);
      }
      EXPECT_EQ(Words(AsOnThePage(weapons)), words) << at;
    }
    const std::string performance = Lines(block, performance_head, totals);
    if (Converts(performance)) {
      std::vector<std::string> words;
      for (const auto& row : BodyRows(section, "performance")) {
        for (std::string& w : WordsOfCells(row)) words.push_back(w);
      }
      EXPECT_EQ(Words(AsOnThePage(performance)), words) << at;
    }
    const std::string totals_line = Utf8(
        Lines(block, performance_head, "").substr(Lines(block, performance_head, "").find(totals)));
    EXPECT_NE(
        std::string::npos,
        totals_line.find(
            "総合防御率：" +
            std::string(4 - std::min<size_t>(4, test::FieldCell(section, "total_defense").size()),
                        ' ') +
            test::FieldCell(section, "total_defense") + "%"))
        << at << ": " << totals_line;
  }
}

TEST(HtmlPage, CellsShowWhatStartTxtShowsForTheExamples) {
  ScratchDir dir;
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
  // A sheet that cannot be read is the empty entry, as in tova's report.
  const std::vector<std::string> args = {"E03.TXT",   "missing.txt", "RSK01.TXT",
                                         "HEN02.TXT", "RSK01.TXT",   "/w"};
  ASSERT_EQ(1, test::RunTova(dir, args).status);
  ASSERT_EQ(2, RunHtml(dir, args).status);
  ExpectPageShowsTheReport(dir.read("START.html"), dir.read("START.txt"), "examples");
}

TEST(HtmlPage, CellsShowWhatStartTxtShowsForTheRegressionSheets) {
  for (const char* folder : {"realistic", "edge", "bytes"}) {
    ScratchDir dir;
    const std::string from = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/" + folder;
    std::vector<std::string> names;
    for (int n = 1; n <= 400; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "RSK%04d.TXT", n);
      const std::string bytes = test::ReadFile(from + "/" + name);
      if (bytes.empty()) continue;
      dir.write(name, bytes);
      names.push_back(name);
    }
    ASSERT_FALSE(names.empty()) << folder;
    test::RunTova(dir, names);
    const Result r = RunHtml(dir, names);
    EXPECT_TRUE(r.status == 0 || r.status == 1) << folder << ": " << r.err;
    ExpectPageShowsTheReport(dir.read("START.html"), dir.read("START.txt"), folder);
  }
}

TEST(HtmlPage, UnreadableSheetsAreEmptyEntriesWithTovasMessage) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Example("RSK01.TXT"));
  ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
  const Result r = RunHtml(dir, {"missing.txt", "RSK01.TXT", "folder"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(
      "tova-html: cannot read entry file 'missing.txt': No such file or directory\n"
      "tova-html: cannot read entry file 'folder': Is a directory\n",
      r.err);
  const std::string page = dir.read("START.html");
  EXPECT_NE(std::string::npos, test::EntrySection(page, 1).find(
                                   "<p class=\"unreadable\">tova: cannot read entry file "
                                   "&#39;missing.txt&#39;: No such file or directory</p>"));
  EXPECT_NE(std::string::npos, test::EntrySection(page, 3).find("Is a directory</p>"));
  EXPECT_EQ(std::string::npos, test::EntrySection(page, 2).find("unreadable"));
  EXPECT_EQ(2u, Count(page, "<span class=\"mark\""));
}

TEST(HtmlPage, CleanSheetsGiveStatusZeroAndNoFindings) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Example("RSK01.TXT"));
  const Result r = RunHtml(dir, {"RSK01.TXT", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  const std::string page = dir.read("START.html");
  EXPECT_EQ(std::string::npos, page.find("class=\"findings\""));
  EXPECT_EQ(std::string::npos, page.find("class=\"mark\""));
  EXPECT_EQ(2u, Count(page, "<td class=\"marks\"></td>"));
  EXPECT_EQ(2u, Count(page, "<section class=\"entry\""));
}

TEST(HtmlPage, CommandLinesWithoutSheets) {
  static const struct {
    std::vector<std::string> args;
    int status;
    const char* out;  // its beginning
    const char* err;
  } kCases[] = {
      {{},
       2,
       "",
       "tova-html: missing file operand\nTry 'tova-html --help' for more information.\n"},
      {{"/w"},
       2,
       "",
       "tova-html: missing file operand\nTry 'tova-html --help' for more information.\n"},
      {{"--frobnicate", "RSK01.TXT"},
       2,
       "",
       "tova-html: unrecognized option '--frobnicate'\n"
       "Try 'tova-html --help' for more information.\n"},
      {{"--help"}, 0, "Usage: tova-html FILE... [/w|/a]\n", ""},
      {{"RSK01.TXT", "--version"},
       0,
       "tova-html (TOVA) 1.33\nWrites the report of tova 1.33 as the web page START.html.\n",
       ""},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    dir.write("RSK01.TXT", Example("RSK01.TXT"));
    const Result r = RunHtml(dir, c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(c.status, r.status) << shown;
    EXPECT_EQ(0u, r.out.find(c.out)) << shown << ": " << r.out;
    EXPECT_EQ(c.err, r.err) << shown;
    EXPECT_EQ("", dir.read("START.html")) << shown;
  }
}

TEST(HtmlPage, HelpFitsTheConsoleInBothLanguages) {
  ScratchDir dir;
  for (const Result& r :
       {RunHtml(dir, {"--help"}), test::RunJapanese(dir, TOVA_HTML_BINARY, {"--help"})}) {
    EXPECT_EQ(0, r.status);
    for (const std::string& line : test::LinesOf(r.out)) {
      EXPECT_LE(test::DisplayColumns(line.substr(0, line.size() - 1)), 79) << line;
    }
  }
  const Result ja = test::RunJapanese(dir, TOVA_HTML_BINARY, {"--help"});
  EXPECT_EQ(0u, ja.out.find("使い方: tova-html ファイル... [/w|/a]\n")) << ja.out;
}

TEST(HtmlPage, JapaneseUserGetsJapaneseMessagesAndFindings) {
  ScratchDir dir;
  dir.write("HEN02.TXT", Example("HEN02.TXT"));
  Result r = test::RunJapanese(dir, TOVA_HTML_BINARY, {"missing.txt", "HEN02.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tova-html: エントリーファイル 'missing.txt' を読めません: "
      "ファイルまたはフォルダーがありません\n",
      r.err);
  const std::string page = dir.read("START.html");
  EXPECT_NE(std::string::npos,
            page.find("tova: エントリーファイル &#39;missing.txt&#39; を読めません"));
  const Result check = test::RunJapanese(dir, TOVA_CHECK_BINARY, {"HEN02.TXT"});
  const std::string line = test::LinesOf(check.out).at(0);
  const std::string message = line.substr(line.find(' ', line.find(' ') + 1) + 1);  // after CODE
  std::string escaped;
  for (char c : message.substr(0, message.size() - 1)) {
    escaped += c == '"'    ? std::string("&quot;")
               : c == '\'' ? std::string("&#39;")
                           : std::string(1, c);
  }
  EXPECT_NE(std::string::npos, test::EntrySection(page, 2).find(escaped)) << escaped;
}

TEST(HtmlPage, ReplacesThePageWholeAndLeavesTheReport) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Example("RSK01.TXT"));
  dir.write("START.html", std::string(100000, 'x'));
  dir.write("START.txt", "kept");
  ASSERT_EQ(0, RunHtml(dir, {"RSK01.TXT", "/a"}).status);
  const std::string first = dir.read("START.html");
  EXPECT_EQ(0u, first.find("<!DOCTYPE html>"));
  EXPECT_EQ(std::string::npos, first.find("xxx"));
  ASSERT_EQ(0, RunHtml(dir, {"RSK01.TXT"}).status);
  EXPECT_EQ(first, dir.read("START.html"));
  EXPECT_EQ("kept", dir.read("START.txt"));
}

TEST(HtmlPage, PageThatCannotBeWrittenFails) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Example("RSK01.TXT"));
  ASSERT_EQ(0, mkdir(dir.file("START.html").c_str(), 0755));
  const Result r = RunHtml(dir, {"RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(0u, r.err.find("tova-html: cannot write 'START.html', left as it was: ")) << r.err;
}

// Whatever a sheet holds is shown as text: names that look like markup, quotes, control bytes.
TEST(HtmlPage, SheetTextsStayText) {
  ScratchDir dir;
  std::string sheet = Example("RSK01.TXT");
  const std::string owner = Sjis("山田太郎");
  sheet.replace(sheet.find(owner), owner.size(), "<script>x</script>");
  const std::string weapon = Sjis("ビームライフル");
  sheet.replace(sheet.find(weapon), weapon.size(), "<img src=x onerror=f>&amp;'");
  dir.write("<b>.TXT", sheet);
  const Result r = RunHtml(dir, {"<b>.TXT"});
  const std::string page = dir.read("START.html");
  for (const char* markup : {"<script", "<img", "<b>"}) {
    EXPECT_EQ(std::string::npos, page.find(markup)) << markup;
  }
  EXPECT_EQ("<script>x</script>", test::FieldCell(page, "owner"));
  EXPECT_EQ("<img src=x onerror=f>&amp;'",
            BodyRows(test::EntrySection(page, 1), "weapons").at(0).at(1));
  // The heading names the owner and pilot as the roster cuts them, escaped as well.
  EXPECT_NE(std::string::npos, page.find("<h2>【No.1　[&lt;b&gt;.TXT]】<span class=\"who\">"
                                         "&lt;script&gt;x&lt;/scr ／ ジョン・ドゥ</span></h2>"))
      << test::EntrySection(page, 1).substr(0, 300);
}

// Both guides and the manual page tell of the program and of its place in the Windows zip.
TEST(HtmlPage, GuidesTellOfIt) {
  for (const char* guide : {"README.md", "README.ja.md"}) {
    const std::string text = test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/" + guide);
    for (const char* part : {"`tova-html`", "`tova-html.exe`", "START.html", "man/tova-html.1"}) {
      EXPECT_NE(std::string::npos, text.find(part)) << guide << ": " << part;
    }
  }
  const std::string man = test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/man/tova-html.1");
  EXPECT_EQ(0u, man.find(".TH TOVA-HTML 1 ")) << man.substr(0, 40);
}

// A page of 300 entries: every entry has its section and its roster row.
TEST(HtmlPage, ThreeHundredEntries) {
  ScratchDir dir;
  std::vector<std::string> names;
  for (int n = 0; n < 300; ++n) {
    const char* example = n % 3 == 0 ? "RSK01.TXT" : n % 3 == 1 ? "HEN02.TXT" : "E03.TXT";
    names.push_back("E" + std::to_string(n) + "_" + example);
    dir.write(names.back(), Example(example));
  }
  const Result r = RunHtml(dir, names);
  EXPECT_EQ(1, r.status) << r.err;
  const std::string page = dir.read("START.html");
  EXPECT_EQ(300u, Count(page, "<section class=\"entry\""));
  EXPECT_EQ(300u, Count(page, "<tr data-entry=\""));
  EXPECT_NE(std::string::npos, page.find("<a href=\"#entry-300\">300</a>"));
}

}  // namespace
}  // namespace tova
