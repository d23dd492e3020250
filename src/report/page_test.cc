#include "report/page.h"

#include <memory>

#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "gtest/gtest.h"
#include "page_util.h"
#include "rating/rate_entry.h"
#include "report/pilot_sheet.h"
#include "report/roster_table.h"
#include "report/weapon_tables.h"
#include "test_util.h"

namespace tova {
namespace {

using test::BodyRows;
using test::Sjis;
using test::Utf8;
using test::Words;
using test::WordsOfCells;

EntryRecord Rated(const std::string& bytes) {
  auto lines = std::make_unique<LineTable>();
  load_entry_bytes(bytes.data(), bytes.size(), *lines);
  EntryRecord entry;
  entry.keep_whole_names = true;  // as tova-html reads a sheet
  parse_entry(*lines, entry);
  rate_entry(entry);
  return entry;
}

std::string Section(int k, const PageSheet& sheet, const EntryRecord& entry,
                    const RosterRow& row = RosterRow()) {
  std::string out;
  write_page_entry(k, sheet, row, entry, &out);
  return out;
}

// The examples' rows, as the page's cells, hold the words of the text rows of START.txt, in
// order and nothing else: each figure, code and name where the report shows it.
TEST(PageEntry, CellsHoldTheWordsOfTheTextRows) {
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) {
    const EntryRecord entry = Rated(test::Example(name));
    const std::string html = Section(2, PageSheet{name, "", {}}, entry);
    const auto weapons = BodyRows(html, "weapons");
    const auto performance = BodyRows(html, "performance");
    ASSERT_EQ(6u, weapons.size()) << name;
    ASSERT_EQ(6u, performance.size()) << name;
    for (int n = 1; n <= kWeaponSlotCount; ++n) {
      std::string text;
      write_weapon_row(n, entry.weapon_slots[n - 1], &text);
      EXPECT_EQ(Words(Utf8(text)), WordsOfCells(weapons[n - 1])) << name << " slot " << n;
      text.clear();
      write_performance_row(n, entry.weapon_slots[n - 1], &text);
      EXPECT_EQ(Words(Utf8(text)), WordsOfCells(performance[n - 1])) << name << " slot " << n;
    }
  }
}

// Each value of the pilot table stands in the text sheet, in the sheet's order.
TEST(PageEntry, PilotValuesAreTheSheetsInItsOrder) {
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) {
    const EntryRecord entry = Rated(test::Example(name));
    std::string sheet;
    write_pilot_sheet(1, name, entry, &sheet);
    std::string squeezed;
    for (const std::string& w : Words(Utf8(sheet))) squeezed += w;
    size_t at = 0;
    for (const auto& row : BodyRows(Section(1, PageSheet{name, "", {}}, entry), "pilot")) {
      ASSERT_EQ(1u, row.size());
      std::string value;
      for (const std::string& w : Words(row[0])) value += w;
      const size_t found = squeezed.find(value, at);
      ASSERT_NE(std::string::npos, found) << name << ": " << value << " after " << at;
      at = found + value.size();
    }
  }
}

TEST(PageEntry, FiguresTheSheetFormsOnTheWay) {
  const std::string html =
      Section(1, PageSheet{"DATA/RSK01.TXT", "", {}}, Rated(test::Example("RSK01.TXT")));
  static const struct {
    const char* field;
    const char* value;
  } kCases[] = {
      {"money", "5300"},
      {"debt", "1000"},
      {"class", "Ｅ"},
      {"losses", "2"},
      {"attack_mod", "+3"},
      {"win_rate", "58.33"},
      {"mtl_bonus", "+2"},
      {"bounty", "528"},
      {"escape_total", "3"},
      {"amplifier_pct", "+20"},
      {"amplifier_minutes", "30"},
      {"armor_left_leg", "1"},  // "1\n" in the record: the line end is padding
  };
  for (const auto& c : kCases) EXPECT_EQ(c.value, test::FieldCell(html, c.field)) << c.field;
  EXPECT_NE(std::string::npos, html.find("<h2>【No.1　[RSK01.TXT]】</h2>")) << html;
  EXPECT_NE(std::string::npos, html.find("<td data-field=\"total_defense\">10</td>"));
  EXPECT_NE(std::string::npos, html.find("<td data-field=\"total_hit_taken\">47</td>"));
}

// A name that the report cuts is shown cut, its whole text in the cell's tooltip; a name that
// fits has none.
TEST(PageEntry, CutNamesKeepTheirWholeTextInATooltip) {
  std::string sheet = test::Example("RSK01.TXT");
  auto replace = [&sheet](const std::string& from, const std::string& to) {
    const size_t at = sheet.find(Sjis(from));
    ASSERT_NE(std::string::npos, at) << from;
    sheet.replace(at, Sjis(from).size(), Sjis(to));
  };
  replace("山田太郎", "山田太郎左衛門之助と申す者です");            // 30 bytes: cut at 24
  replace("ビームライフル", "超高出力ビームライフル改二型ＭＫ３");  // 34 bytes: cut at 30
  replace("広域センサー", "0広域センサー高性能版試作型です");       // the zero rule: no name
  const std::string html = Section(1, PageSheet{"RSK01.TXT", "", {}}, Rated(sheet));
  EXPECT_NE(std::string::npos,
            html.find("<td data-field=\"owner\" title=\"山田太郎左衛門之助と申す者です\">"
                      "山田太郎左衛門之助と申す</td>"))
      << html;
  EXPECT_NE(std::string::npos, html.find("<td title=\"超高出力ビームライフル改二型ＭＫ３\">"
                                         "超高出力ビームライフル改二型Ｍ</td>"))
      << html;
  EXPECT_NE(std::string::npos, html.find("<td data-field=\"sensor\"></td>")) << html;
  EXPECT_NE(std::string::npos, html.find("<td data-field=\"pilot\">ジョン・ドゥ</td>")) << html;

  const RosterRow row = read_roster_row_bytes(sheet.data(), sheet.size());
  std::string roster;
  write_page_roster_row(1, row, PageSheet{"RSK01.TXT", "", {}}, &roster);
  EXPECT_NE(std::string::npos,
            roster.find("<td title=\"山田太郎左衛門之助と申す者です\">山田太郎左衛門</td>"))
      << roster;
}

TEST(PageEntry, SheetTextsStayText) {
  EntryRecord entry = Rated(test::Example("RSK01.TXT"));
  entry.owner_name = "<script>alert('x')</script>";
  entry.weapon_slots[0].name = "A&B\" onclick=\"x";
  const std::string html = Section(1, PageSheet{"<i>.TXT", "", {}}, entry);
  EXPECT_EQ(std::string::npos, html.find("<script")) << html;
  EXPECT_EQ(std::string::npos, html.find("<i>")) << html;
  EXPECT_EQ(std::string::npos, html.find("\" onclick")) << html;
  EXPECT_NE(std::string::npos, html.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;"));
  EXPECT_EQ("<script>alert('x')</script>", test::FieldCell(html, "owner"));
  EXPECT_EQ("A&B\" onclick=\"x", BodyRows(html, "weapons")[0][1]);
}

// A clean sheet shows no findings and no mark; a sheet with findings shows them under its
// title and a mark in its roster row that links to them; a sheet tova reads as an empty
// entry shows tova's message and its own mark.
TEST(PageEntry, FindingsAndMessagesOnlyWhereThereAreAny) {
  const EntryRecord entry = Rated(test::Example("RSK01.TXT"));
  const RosterRow row =
      read_roster_row_bytes(test::Example("RSK01.TXT").data(), test::Example("RSK01.TXT").size());
  static const struct {
    PageSheet sheet;
    const char* in_section;  // "" for none of findings and note
    const char* in_roster;   // the marks' cell
  } kCases[] = {
      {{"A.TXT", "", {}}, "", "<td class=\"marks\"></td>"},
      {{"A.TXT", "", {{3, 14, "value-kind", "「x」 is <no> number"}}},
       "<ul class=\"findings\" id=\"findings-7\" aria-label=\"tova-check の指摘 1 件\">\n"
       "<li>3:14: <code>value-kind</code> 「x」 is &lt;no&gt; number</li>\n</ul>\n",
       "<td class=\"marks\"><a class=\"mark\" href=\"#findings-7\" "
       "title=\"tova-check の指摘 1 件\">&#9888; 1</a></td>"},
      {{"A.TXT", "tova: cannot read entry file 'A.TXT': Permission denied", {}},
       "<p class=\"unreadable\">tova: cannot read entry file &#39;A.TXT&#39;: Permission "
       "denied</p>\n",
       "<td class=\"marks\"><span class=\"mark\" title=\"読めないエントリーファイル\">"
       "&#215;</span></td>"},
  };
  // tova's note stands under the title; the findings after the tables and charts, just
  // before the link back to the roster.
  for (const auto& c : kCases) {
    const std::string html = Section(7, c.sheet, entry);
    const std::string after_title = html.substr(html.find("</h2>\n") + 6);
    const std::string end = html.substr(html.rfind("</div>\n") + 7);
    const std::string back = "<p class=\"back\"><a href=\"#roster\">";
    if (c.sheet.findings.empty()) {
      EXPECT_EQ(0u, after_title.find(std::string(c.in_section) + "<div class=\"box\">")) << html;
      EXPECT_EQ(0u, end.find(back)) << html;
    } else {
      EXPECT_EQ(0u, end.find(std::string(c.in_section) + back)) << html;
    }
    std::string roster;
    write_page_roster_row(7, row, c.sheet, &roster);
    EXPECT_NE(std::string::npos, roster.find(c.in_roster)) << roster;
    EXPECT_EQ(0u, roster.find("<tr data-entry=\"7\"><td><a href=\"#entry-7\">7</a></td>"))
        << roster;
  }
}

// The roster row's cells hold the words of the text row, its figures in its order.
TEST(PageRoster, CellsHoldTheTextRowsFigures) {
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) {
    const std::string bytes = test::Example(name);
    const RosterRow row = read_roster_row_bytes(bytes.data(), bytes.size());
    std::string text, html;
    write_roster_row(12, row, &text);
    write_page_roster_row(12, row, PageSheet{name, "", {}}, &html);
    const auto rows =
        BodyRows("<table class=\"roster\"><tbody>" + html + "</tbody></table>", "roster");
    ASSERT_EQ(1u, rows.size());
    std::vector<std::string> cells = rows[0];
    cells.pop_back();  // the marks
    std::string expected = "|" + cells[0] + "|" + cells[1] + "|" + cells[2] + "|";
    for (int i = 3; i < 9; ++i) expected += cells[i] + (i < 8 ? "-" : "|");
    expected += cells[9] + "|《" + cells[10] + "》|";
    std::string squeezed;
    for (const std::string& w : Words(Utf8(text))) squeezed += w;
    EXPECT_EQ(squeezed, expected) << name;
  }
}

// An emblem that runs on (its closing bracket missing) is shown whole, as the roster of
// START.txt shows it, in a cell of its own class that wraps it within its column.
TEST(PageRoster, ALongEmblemIsShownWholeInItsCell) {
  std::string bytes = test::Example("RSK01.TXT");
  const std::string close = Sjis("★》");
  bytes.replace(bytes.find(close), close.size(), Sjis("★"));
  const RosterRow row = read_roster_row_bytes(bytes.data(), bytes.size());
  std::string text, html;
  write_roster_row(1, row, &text);
  write_page_roster_row(1, row, PageSheet{"A.TXT", "", {}}, &html);
  const std::string emblem = "★〔１２〕［３］借金：１０００Ｃｒ";
  EXPECT_NE(std::string::npos, Utf8(text).find("《" + emblem + "\n》|")) << Utf8(text);
  EXPECT_NE(std::string::npos, html.find("<td class=\"emblem\"><span>" + emblem + "</span></td>"))
      << html;
}

TEST(PageHead, IsSelfContained) {
  std::string page;
  write_page_head(&page);
  write_page_end(&page);
  EXPECT_EQ(0u, page.find("<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">"));
  EXPECT_NE(std::string::npos, page.find("<h1>T O V A Ver1.33</h1>"));
  EXPECT_NE(std::string::npos, page.find("@media print{.entry{break-before:page}"));
  for (const char* outside : {"<script", "<link", "@import", "url(", "src=", "http"}) {
    EXPECT_EQ(std::string::npos, page.find(outside)) << outside;
  }
}

}  // namespace
}  // namespace tova
