// The values of a sheet judged by their kind, through the whole check: a closing quote after half
// a character, quotes around a value written without them, the difference a mend's message
// quotes, and edits that tova reads as the example.

#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/family/values.h"
#include "check/rules.h"
#include "check/sheet.h"
#include "check/value_text.h"
#include "check_util.h"
#include "entry/entry_file.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::WithLine;

// A closing quote written after a text that ends in the first byte of a double-byte character
// would be read as that character's second byte and close nothing: such a mend is left to the
// game master (a machine name that ends a file cut short after a CR). A full-width space is
// trimmed from a value's end only where it is a character: in 演次@ (89 89 8E 81 40) the bytes
// 81 40 are 次's second byte and an @, and the value keeps them.
TEST(ValueKinds, AClosingQuoteAfterHalfACharacterIsLeftToTheGameMaster) {
  const struct {
    int line;
    std::string text;  // Shift-JIS, without its line end
    bool last;         // the sheet's last line, without a line end
    bool fixable;
  } kRows[] = {
      {49, Sjis("\"ブルーファルコ") + "\x93\r\x83", true, false},
      {49, Sjis("\"ブルーファルコン"), false, true},
  };
  for (const auto& row : kRows) {
    std::vector<std::string> lines = test::ExampleLines();
    lines[row.line] = row.text + (row.last ? "" : "\r\n");
    if (row.last) lines.resize(row.line + 1);
    const std::string bytes = test::Join(lines);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    bool found = false;
    for (const Finding& f : check.findings) {
      if (f.code != RuleCode::kQuote || f.line != row.line + 1) continue;
      found = true;
      EXPECT_EQ(row.fixable, f.fixable) << test::Utf8(row.text) << ": " << f.why_not;
      EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << test::Utf8(row.text);
    }
    EXPECT_TRUE(found) << test::Utf8(row.text) << "\n" << Places(check.findings);
  }
  EXPECT_EQ(Sjis("演") + "\x8e\x81@", trimmed(Sjis("演") + "\x8e\x81@"));
  EXPECT_EQ(Sjis("演次"), trimmed(Sjis("　演次　　")));
}

// A value that the sheet writes without quotes, quoted: every pair of quotes goes, for certain
// when there is one pair or the value is a number; where quotes stand within it ("a"b"), or a
// text stands in several pairs (""&""), which of them were meant is unclear, and the mend, with
// every quote taken away, is left to the game master.
TEST(ValueKinds, QuotesAroundABareValueGoOnlyWhenNoneStandsWithin) {
  const struct {
    std::string value;  // UTF-8, value 2 of the auxiliary movement line
    std::string bare;
    bool certain;
  } kRows[] = {{"\"ab\"", "ab", true},          {"\"ホバー\"", "ホバー", true},
               {"\"\"20\"\"", "20", true},      {"\"\"\"-7\"\"\"", "-7", true},
               {"\"\"&\"\"", "&", false},       {"\"a\"b\"", "ab", false},
               {"\"2\"0\"", "20", false},        {"\"\"\"", "", false}};
  std::vector<int> physical(kEntryLineCount);
  for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i;
  for (const auto& row : kRows) {
    const std::string bytes = WithLine(15, "\"ホバー\"," + row.value + ",2,3");
    const Sheet sheet(bytes);
    int quotes = 0;
    const ValueFindings found = value_findings(Session(), sheet, physical);
    for (const Finding& f : found.mends) {
      if (f.code != RuleCode::kQuote) continue;
      ++quotes;
      EXPECT_EQ(16, f.line) << row.value;
      EXPECT_EQ(row.certain, f.fixable) << row.value;
      EXPECT_EQ(row.certain, f.why_not.empty()) << row.value;
      EXPECT_EQ(test::Sjis(row.bare), f.text) << row.value;
      EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.value;
    }
    EXPECT_EQ(1, quotes) << row.value;
  }
}

// What tova prints as written but the game cannot mean: found at its value, never mended.
// A mend that changes nothing in tova's report is not shown, even beside one that does: the
// money line with blanks around its comma, which tova reads as meant, beside a full-width digit
// on the frame line, which tova reads as 0; the frame's message quotes only its own difference.
TEST(ValueKinds, AMendQuotesOnlyTheDifferenceItMakes) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[0] = "5000 , 300\r\n";
  lines[8] = Sjis("\"ライトフレーム\",５\r\n");
  const std::string bytes = Join(lines);
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  // The money line, which tova reads as meant, is quiet beside the frame line's fault.
  ASSERT_EQ(1u, check.findings.size()) << Places(check.findings);
  const Finding& frame = check.findings[0];
  EXPECT_EQ(9, frame.line);
  EXPECT_NE(std::string::npos, frame.message.find("(the report shows")) << frame.message;
  std::vector<std::string> meant = lines;
  meant[8] = Sjis("\"ライトフレーム\",5\r\n");
  EXPECT_EQ(Report(Join(meant)), Report(with_mends(bytes, {frame})));
}

// Edits that tova reads as the example: no finding.
TEST(ValueKinds, HarmlessEditsAreQuiet) {
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const struct {
    const char* what;
    int line;
    std::string text;
  } kRows[] = {
      {"plus signs", 4, pilot + "+3,+2,+1,7,12,4"},
      {"a comma typed twice", 4, pilot + "3,2,,1,7,12,4"},
      {"a leading zero", 8, "\"ライトフレーム\",05"},
      {"the MTL in quotes", 58, "\"整備\",\"佐藤整備士\",\"160\""},
      {"blanks after commas", 19, "1, 0, 0, 2, 3, 5, 1, 12, 1500, 10"},
      {"blanks around the money's comma", 0, "5000 , 300"},
      {"trailing commas", 46, "30,40,30,,,,"},
      {"a note on an unread line", 2, "メモ：左腕の装甲を次回強化"},
      {"an empty slot named 0 and blanks", 33, "\"0  \",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithLine(row.line, row.text);
    EXPECT_TRUE(Report(Example()) == Report(bytes)) << row.what << ": not harmless";
    EXPECT_EQ("", Places(check_entry_bytes(Session(), bytes, "RSK01.TXT").findings)) << row.what;
  }
}

}  // namespace
}  // namespace tova
