// In-process tests of tova-check's analysis, stage by stage, linked against the checker's
// library: the rule table, values judged by kind (the generic rule and the recognised
// mistakes), the alignment of the lines, the file's encoding and line ends, the
// contradictions, the meaning a mend keeps, and the fix rounds. Each table row is one sheet:
// the example RSK01.TXT with one hand-entry edit; every fault row is first checked against
// tova's own report of the sheet, every harmless row too.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "check/comparison.h"
#include "check/entry_check.h"
#include "check/file_encoding.h"
#include "check/family/values.h"
#include "check/line_shapes.h"
#include "support/mend_meaning.h"
#include "check/rules.h"
#include "check/sheet.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "process/translation.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"
#include "test_util.h"

namespace tova {
namespace {

// One session for the file's tests, as one run of tova-check keeps one for all its sheets.
CheckSession& Session() {
  static CheckSession session;
  return session;
}

using test::Sjis;

std::string Example(const char* name = "RSK01.TXT") {
  return test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name);
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The example with entry line `line` replaced by the UTF-8 text.
std::string WithLine(int line, const std::string& text) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[static_cast<size_t>(line)] = Sjis(text) + "\r\n";
  return Join(lines);
}

// tova's report of a sheet, as the checker compares it.
std::string Report(const std::string& bytes) { return report_projection(bytes, "RSK01.TXT"); }

std::string Places(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
            rule_code_text(f.code) + (f.fixable ? " [fixable]" : "") + "  " + f.message + "\n";
  }
  return text;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The table's order is checked where it is compiled; here what --list-rules makes of it.
TEST(RuleTable, ListShowsEveryRuleOnceUnderItsFamily) {
  const std::string list = rule_list();
  size_t at = 0;
  RuleFamilyCode family = rules_begin()->family;
  for (const Rule* rule = rules_begin(); rule != rules_end(); ++rule) {
    if (rule == rules_begin() || rule->family != family) {
      family = rule->family;
      const std::string heading = "\n" + std::string(family_of(family).name) + ":\n";
      EXPECT_EQ(1u, Occurrences(list, heading)) << heading;
      at = list.find(heading, at);
      ASSERT_NE(std::string::npos, at) << heading;
    }
    const std::string row = "\n  " + std::string(rule->text) + " ";
    EXPECT_EQ(1u, Occurrences(list, row)) << rule->text;
    const size_t found = list.find(row, at);
    ASSERT_NE(std::string::npos, found) << rule->text << " not under its family";
    at = found;
  }
  EXPECT_STREQ("long-line", rule_code_text(RuleCode::kLongLine));
  EXPECT_EQ(RuleFamilyCode::kReading, rule_of(RuleCode::kFileTooLong).family);
  EXPECT_NE(std::string::npos, rule_list().find("contradictions:\n  beyond-format"));
}

// A fault of one class, as one sheet: found once, at its line and column, by its rule.
struct FaultRow {
  const char* what;
  int line;          // entry line replaced (0-based; the file's line is one more)
  std::string text;  // UTF-8
  RuleCode code;
  std::string at;  // the finding points at the first occurrence of this text in the line
  bool fixable;
};

void ExpectFoundOnce(const FaultRow& row) {
  const std::string bytes = WithLine(row.line, row.text);
  {
    // Said in Japanese by tova-check itself, without English outside the quotes.
    test::ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const test::ProgramResult r = test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8",
                                                              TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(std::vector<std::string>{}, test::JapaneseFindingFaults(r.out)) << row.what;
  }
  EXPECT_TRUE(Report(Example()) != Report(bytes)) << row.what << ": the edit changes nothing";
  const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << row.what << "\n" << Places(check.findings);
  const Finding& f = check.findings[0];
  EXPECT_EQ(row.line + 1, f.line) << row.what;
  EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.what;
  EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
  EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
  EXPECT_TRUE(!f.fixable || rule_of(f.code).mendable) << row.what << ": its rule is never mended";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.what;
  if (f.fixable) {
    // The mend gives tova's report of the example.
    EXPECT_TRUE(Report(Example()) == Report(with_mends(bytes, {f}))) << row.what;
  } else {
    EXPECT_FALSE(f.why_not.empty()) << row.what;
  }
}

// The generic value rule: a value that is not of its kind is found, and what tova reads is
// said; no mend where the meaning is not clear.
TEST(ValueKinds, EveryValueNotOfItsKindIsFoundWithWhatTovaReads) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const FaultRow kRows[] = {
      {"a decimal point in a modifier", 4, pilot + "2.5,2,1,7,12,4", R::kValueKind, "2.5", false},
      {"a letter O for a zero", 4, pilot + "3,2,1,7,1O,4", R::kValueKind, "1O", false},
      {"a number in kanji", 4, pilot + "3,2,1,七,12,4", R::kValueKind, "七", false},
      {"a range behind a count", 51, "120,7～9マス", R::kValueKind, "7", false},
      {"a number too large for 16 bits", 58, "\"整備\",\"佐藤整備士\",99999", R::kValueKind,
       "99999", false},
      {"a decimal point in the money", 0, "5000.00,300.00", R::kValueKind, "5", false},
      {"a look-alike minus", 13, "\"簡易装甲\",1,ー1,0,0,0,0", R::kValueKind, "ー1", false},
      {"a word for a figure", 8, "\"ライトフレーム\",five", R::kValueKind, "five", false},
      {"a name read as no item", 17, "\"0式ライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6",
       R::kValueKind, "0式", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

// The recognised mistakes keep their own rule, message and mend.
TEST(ValueKinds, RecognisedMistakesKeepTheirRuleAndMend) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  const FaultRow kRows[] = {
      {"full-width digits", 51, "１２０,8", R::kFullwidthDigits, "１", true},
      {"full-width digits with a full-width sign", 8, "\"ライトフレーム\",＋５",
       R::kFullwidthDigits, "＋", true},
      {"a number in quotes where it is cut at commas", 51, "\"120\",8", R::kQuote, "\"", true},
      {"a thousands separator between values", 19, "1,0,0,2,3,5,1,12,1,500,10", R::kSeparator,
       ",500", true},
      {"a half-width slash in the プロコマ", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術/高速演算\",\"ＭＤ３型\",0,2,3", R::kSeparator, "/",
       true},
      {"look-alike quotes around a name", 4, "「ジョン・ドゥ」,20,\"男\",3,2,1,7,12,4",
       R::kQuote, "「", true},
      {"curly quotes around a name", 49, "“ブルーファルコン”", R::kQuote, "“", true},
      {"blanks before a quoted value", 4, "\"ジョン・ドゥ\",20,  \"男\",3,2,1,7,12,4",
       R::kSeparator, "  \"男", true},
      {"blanks after a quoted value", 4, "\"ジョン・ドゥ\" ,20,\"男\",3,2,1,7,12,4",
       R::kSeparator, " ,20", true},
      {"an ideographic comma between numbers", 19, "1,0,0,2,3,5,1,12,1500、10", R::kSeparator,
       "、", true},
      {"ASCII single quotes around a name", 8, "'ライトフレーム',5", R::kQuote, "'", true},
      {"full-width double quotes around a name", 49, "＂ブルーファルコン＂", R::kQuote, "＂", true},
      {"backquotes around a weapon's name", 17,
       "`ビームライフル`,\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", R::kQuote, "`", true},
      {"a debt behind an ASCII colon", 6, "紋章《★》〔１２〕［３］借金:１０００Ｃｒ", R::kBracket,
       ":", true},
      {"an emblem in ≪≫", 6, "紋章≪★≫〔１２〕［３］借金：１０００Ｃｒ", R::kBracket, "≪", true},
      {"the draws' brackets swapped", 6, "紋章《★》〔１２〕］３［借金：１０００Ｃｒ", R::kBracket,
       "］", true},
      {"a quote inside a name, doubled", 4, "\"ジョン・\"\"ＪＤ\"\"・ドゥ\",20,\"男\",3,2,1,7,12,4",
       R::kQuoteEscape, "\"\"Ｊ", false},
      {"a number written without quotes, quoted twice", 4,
       "\"ジョン・ドゥ\",\"\"20\"\",\"男\",3,2,1,7,12,4", R::kQuote, "\"\"20", true},
      {"a stray quote in a number written without quotes, quoted", 4,
       "\"ジョン・ドゥ\",\"2\"0\",\"男\",3,2,1,7,12,4", R::kQuote, "\"2\"0", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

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

TEST(Contradictions, FoundAtTheValueAndNeverMended) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",3,2,1,";
  const FaultRow kRows[] = {
      {"a three-digit stance share", 46, "100,0,0", R::kBeyondFormat, "100", false},
      {"a stance split of 90", 46, "30,40,20", R::kStanceSum, "30", false},
      {"a stance split of 110", 46, "50,30,30", R::kStanceSum, "50", false},
      {"a negative stance share", 46, "-10,80,30", R::kNegativeValue, "-10", false},
      {"a two-digit TR", 47, "1,0,0,12,0,0", R::kBeyondFormat, "12", false},
      {"more wins than battles", 4, pilot + "15,12,4", R::kWinsAboveBattles, "15", false},
      {"wins and draws above the battles", 6, "紋章《★》〔１２〕［６］借金：１０００Ｃｒ",
       R::kRecordAboveBattles, "６", false},
      {"negative machines destroyed", 4, pilot + "7,12,-4", R::kNegativeValue, "-4", false},
      {"a negative reaction", 51, "-120,8", R::kNegativeValue, "-120", false},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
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

// The alignment of the lines as a whole: a block left out, extra, pasted twice, two lines
// exchanged or one broken in two is one finding where the alignment breaks.
TEST(Alignment, EachFaultOfTheLinesIsOneFindingWhereItBreaks) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  auto edited = [&](size_t at, size_t remove, std::vector<std::string> insert) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + remove));
    l.insert(l.begin() + static_cast<long>(at), insert.begin(), insert.end());
    return Join(l);
  };
  const std::vector<std::string> slot1(lines.begin() + 17, lines.begin() + 21);
  using R = RuleCode;
  const struct {
    const char* what;
    std::string bytes;
    int line;
    RuleCode code;
    bool fixable;
  } kRows[] = {
      {"a line left out", edited(13, 1, {}), 14, R::kMissingLine, false},
      {"two lines left out", edited(13, 2, {}), 14, R::kMissingLine, false},
      // Far out of place: the alignment's whole band is worked out.
      {"twelve lines left out", edited(41, 12, {}), 42, R::kMissingLine, false},
      {"an unread line left out", edited(5, 1, {}), 6, R::kMissingLine, true},
      {"an extra blank line", edited(13, 0, {"\r\n"}), 14, R::kExtraLine, true},
      {"three extra blank lines", edited(13, 0, {"\r\n", "\r\n", "\r\n"}), 14, R::kExtraLine,
       true},
      {"an extra line of text", edited(8, 0, {Sjis("メモ") + "\r\n"}), 9, R::kExtraLine, false},
      {"a weapon slot pasted twice", edited(21, 0, slot1), 22, R::kExtraLine, true},
      {"two lines exchanged", edited(46, 2, {lines[47], lines[46]}), 47, R::kLinesExchanged,
       true},
      {"a line broken in two",
       edited(13, 1, {lines[13].substr(0, 10) + "\r\n", lines[13].substr(10)}), 14,
       R::kSplitLine, true},
      {"a blank line before the header",
       "\r\n" + Sjis("機体返却申請書\r\n返却日\r\n") + Example(), 1, R::kExtraLine, true},
      {"a header given twice",
       Sjis("機体返却申請書\r\n返却日\r\n機体返却申請書\r\n返却日\r\n") + Example(), 3,
       R::kHeader, true},
  };
  for (const auto& row : kRows) {
    EXPECT_TRUE(Report(Example()) != Report(row.bytes)) << row.what << ": the edit changes nothing";
    const EntryCheck check = check_entry_bytes(Session(), row.bytes, "RSK01.TXT");
    ASSERT_EQ(1u, check.findings.size()) << row.what << "\n" << Places(check.findings);
    const Finding& f = check.findings[0];
    EXPECT_EQ(row.line, f.line) << row.what;
    EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
    EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
    EXPECT_TRUE(mend_keeps_meaning(f, row.bytes)) << row.what;
  }
}

TEST(Alignment, AFileThatFitsNowhereIsNotAnEntrySheet) {
  std::string noise;
  unsigned state = 12345;
  for (int i = 0; i < 4000; ++i) {
    state = state * 1103515245 + 12345;
    noise += static_cast<char>(state >> 16);
  }
  std::string csv;
  for (int i = 0; i < 80; ++i) csv += "id,name,score\r\n" + std::to_string(i) + ",x,3\r\n";
  const std::string source = "#include <stdio.h>\nint main(void) {\n  return 0;\n}\n";
  for (const std::string& bytes : {noise, csv, source, std::string("hello\r\n")}) {
    const EntryCheck check = check_entry_bytes(Session(), bytes, "X.TXT");
    ASSERT_EQ(1u, check.findings.size()) << Places(check.findings);
    EXPECT_EQ(RuleCode::kNotEntrySheet, check.findings[0].code);
    EXPECT_EQ(1, check.findings[0].line);
  }
}

TEST(Alignment, ASecondSheetIsOneFindingOfTheFile) {
  const EntryCheck check =
      check_entry_bytes(Session(), Example() + Example("HEN02.TXT"), "RSK01.TXT");
  ASSERT_EQ(1u, check.findings.size()) << Places(check.findings);
  EXPECT_EQ(RuleCode::kSecondSheet, check.findings[0].code);
  EXPECT_NE(std::string::npos, check.findings[0].message.find("line 60"));
  EXPECT_FALSE(check.findings[0].fixable);
}

TEST(Alignment, StepsOfARemovedLine) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines.erase(lines.begin() + 20);
  const Sheet sheet(Join(lines));
  std::vector<LineShape> shapes;
  for (size_t i = 0; i < sheet.line_count(); ++i) shapes.push_back(shape_of(sheet.text_view(i)));
  const Alignment a = align_lines(Session(), shapes, sheet, 0);
  size_t missing = 0;
  for (const AlignStep& step : a.steps) {
    if (step.kind == AlignStep::kMatch) continue;
    ++missing;
    EXPECT_EQ(AlignStep::kMissing, step.kind);
    EXPECT_EQ(20, step.entry_line);
    EXPECT_EQ(20u, step.physical);
  }
  EXPECT_EQ(1u, missing);
}

// Alignments are kept by where the sheet begins, its lines' shapes and what each line costs as
// surplus. A line of the same shape typed twice costs less than one of other text, so two
// sheets of the same shapes have alignments of their own; and of many sheets, more than the
// alignments kept, each alignment is the same asked for first and again after all the others.
TEST(Alignment, AKeptAlignmentIsThatOfTheSameShapesAndSurplus) {
  const std::vector<std::string> example = test::LinesOf(Example());
  ASSERT_EQ("1,0,1\r\n", example[20]);
  ASSERT_EQ(shape_of("1,0,1"), shape_of("5,5,5"));
  std::vector<std::string> sheets;
  for (size_t at = 0; at < example.size(); ++at) {
    for (const std::string& extra : {example[at], std::string("5,5,5\r\n"), std::string("\r\n")}) {
      std::vector<std::string> lines = example;
      lines.insert(lines.begin() + static_cast<long>(at), extra);
      sheets.push_back(Join(lines));
    }
  }
  auto alignment = [](const std::string& bytes, size_t first) {
    const Sheet sheet(bytes);
    std::vector<LineShape> shapes;
    for (size_t i = 0; i < sheet.line_count(); ++i) shapes.push_back(shape_of(sheet.text_view(i)));
    const Alignment a = align_lines(Session(), shapes, sheet, first);
    std::string text = std::to_string(a.cost) + " " + std::to_string(a.fitting) + " " +
                       std::to_string(a.distinctive) + " " + std::to_string(a.after) + ":";
    for (const AlignStep& step : a.steps) {
      text += " " + std::to_string(step.kind) + "/" + std::to_string(step.physical) + "/" +
              std::to_string(step.entry_line);
    }
    return text;
  };
  std::vector<std::string> first_asked;
  for (const std::string& sheet : sheets) {
    for (size_t first : {0, 1, 2}) first_asked.push_back(alignment(sheet, first));
  }
  // Line 20 typed twice, and a line of its shape in other text after it.
  EXPECT_NE(first_asked[3 * (3 * 20 + 0)], first_asked[3 * (3 * 20 + 1)]);
  for (size_t k = sheets.size(); k-- > 0;) {
    for (size_t first : {2, 1, 0}) {
      ASSERT_EQ(first_asked[3 * k + first], alignment(sheets[k], first)) << k << " " << first;
    }
  }
}

// The reports kept for the last sheets asked about are those of the same bytes and label.
TEST(Projections, AReportKeptIsTheOneOfTheSameSheetAndLabel) {
  std::vector<std::string> sheets;
  for (int i = 0; i < 12; ++i) sheets.push_back(WithLine(14, "30,40," + std::to_string(30 + i)));
  for (int round = 0; round < 3; ++round) {
    for (const std::string& sheet : sheets) {
      for (const char* label : {"RSK01.TXT", "HEN02.TXT"}) {
        ASSERT_EQ(report_projection(sheet, label), remembered_projection(Session(), sheet, label))
            << label;
      }
    }
  }
  EXPECT_NE(remembered_projection(Session(), sheets[0], "RSK01.TXT"),
            remembered_projection(Session(), sheets[0], "HEN02.TXT"));
}

// Sheets read up to their limit are a megabyte each: the reports kept for them stay within
// their bound, and each is still the report of its own sheet.
TEST(Projections, TheReportsKeptStayWithinTheirBound) {
  for (int i = 0; i < 24; ++i) {
    const std::string sheet = WithLine(14, "30,40," + std::to_string(30 + i)) +
                              std::string(size_t{1} << 20, 'x');
    ASSERT_EQ(report_projection(sheet, "RSK01.TXT"),
              remembered_projection(Session(), sheet, "RSK01.TXT"));
    EXPECT_LE(remembered_bytes(Session()), (size_t{17} << 20) + (size_t{1} << 16)) << i;
  }
}

// A report is read into a record that served the sheet before: nothing of that sheet may show.
// Each sheet's report is the one tova writes for it with a record of its own, whichever sheet
// (all three examples, a sheet of empty lines, a sheet cut short) was read before it.
TEST(Projections, AReportShowsNothingOfTheSheetReadBefore) {
  auto alone = [](const std::string& bytes) {
    std::string text;
    write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), &text);
    auto lines = std::make_unique<LineTable>();
    load_entry_bytes(bytes.data(), bytes.size(), *lines);
    EntryRecord entry;
    parse_entry(*lines, entry);
    rate_entry(entry);
    write_entry_block(1, "RSK01.TXT", entry, &text);
    return text;
  };
  std::string empty_lines;
  for (int i = 0; i < 59; ++i) empty_lines += "\r\n";
  const std::vector<std::string> sheets = {Example("RSK01.TXT"), empty_lines,
                                           Example("HEN02.TXT"), "", Example("E03.TXT"),
                                           Example().substr(0, 200)};
  for (const std::string& before : sheets) {
    for (const std::string& sheet : sheets) {
      report_projection(before, "RSK01.TXT");
      ASSERT_EQ(alone(sheet), report_projection(sheet, "RSK01.TXT"));
    }
  }
}

// Every part of each finding, its mend included.
std::string Whole(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    const std::string place = Places({f});
    text += place.substr(0, place.size() - 1) + "  " + f.why_not + " @" + std::to_string(f.offset) + "+" +
            std::to_string(f.length) + " \"" + f.text + "\"\n";
  }
  return text;
}

// A line's findings are judged once and kept by the line's bytes. Each sheet's findings are
// still its own: at its lines and offsets where the same lines stand elsewhere (the owner's
// name made longer moves every later line), in the language of the check, and shown as they
// are without the Shift-JIS converter, whichever was checked before.
TEST(LineFindings, EachSheetHasItsOwnWhateverWasCheckedBefore) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[4] = Sjis("\"ジョン・ドゥ\",20,\"男\",2.5,2,1,7,12,4\r\n");            // value kind
  lines[8] = Sjis("\"ライトフレーム\",５\r\n");                                // a mend
  lines[13] = Sjis("\"複合装甲\",2,3\t1,1,1,1\r\n");                          // a mend
  lines[46] = Sjis("30,40,40\r\n");                                             // stance sum
  lines[51] = Sjis("120,7～9マス\r\n");                                        // value kind
  const std::string faulty = Join(lines);
  lines[1] = Sjis("\"山田太郎太郎\"(やまだたろう)\r\n");
  const std::string moved = Join(lines);
  const std::vector<std::string> sheets = {faulty, moved, Example()};

  struct State {
    const char* language;
    bool converter_missing;
  };
  const State kStates[] = {{"", false}, {"ja", false}, {"", true}};
  auto check_in = [](const State& state, const std::string& bytes) {
    set_language(state.language);
    set_sjis_converter_missing(state.converter_missing);
    const std::string whole = Whole(check_entry_bytes(Session(), bytes, "RSK01.TXT").findings);
    set_sjis_converter_missing(false);
    set_language("");
    return whole;
  };
  std::vector<std::vector<std::string>> first;
  for (const State& state : kStates) {
    first.emplace_back();
    for (const std::string& sheet : sheets) first.back().push_back(check_in(state, sheet));
  }
  for (size_t s = std::size(kStates); s-- > 0;) {
    for (size_t k = sheets.size(); k-- > 0;) {
      EXPECT_EQ(first[s][k], check_in(kStates[s], sheets[k])) << s << " " << k;
    }
  }
  // Each finding speaks as its check: no finding in Japanese is one in English, and the text
  // of the sheet in a message is shown otherwise without the converter.
  auto each_line = [](const std::string& whole) {
    std::vector<std::string> found;
    for (size_t at = 0, end; at < whole.size(); at = end + 1) {
      end = whole.find('\n', at);
      found.push_back(whole.substr(at, end - at));
    }
    return found;
  };
  size_t shown = 0;
  for (const std::string& english : each_line(first[0][0])) {
    EXPECT_EQ(std::string::npos, first[1][0].find(english)) << english;
    if (english.find("9マス") == std::string::npos) continue;
    EXPECT_EQ(std::string::npos, first[2][0].find(english)) << english;
    ++shown;
  }
  EXPECT_EQ(1u, shown);

  // The same findings on the moved sheet, each four bytes later in the file.
  const std::vector<Finding> at_first = check_entry_bytes(Session(), faulty, "RSK01.TXT").findings;
  const std::vector<Finding> at_moved = check_entry_bytes(Session(), moved, "RSK01.TXT").findings;
  ASSERT_EQ(5u, at_first.size()) << Places(at_first);
  ASSERT_EQ(at_first.size(), at_moved.size()) << Places(at_moved);
  for (size_t i = 0; i < at_first.size(); ++i) {
    EXPECT_EQ(Places({at_first[i]}), Places({at_moved[i]}));
    EXPECT_EQ(at_first[i].offset + 4, at_moved[i].offset) << Places({at_first[i]});
  }
  // --fix writes both mends where they stand in the moved sheet.
  lines[8] = Sjis("\"ライトフレーム\",5\r\n");
  lines[13] = Sjis("\"複合装甲\",2,3,1,1,1,1\r\n");
  EXPECT_EQ(Join(lines), fix_entry_bytes(Session(), moved, "RSK01.TXT").bytes);
}

// Each mend left out of a stage's mends gives the bytes with_mends gives without it: mends apart,
// side by side, inserted at one place, overlapping, and one past the end of the bytes.
TEST(MendedBytes, EachMendLeftOutIsWithMendsWithoutIt) {
  auto mend = [](size_t offset, size_t length, const std::string& text) {
    Finding f;
    f.offset = offset;
    f.length = length;
    f.text = text;
    return f;
  };
  const std::string bytes = "0123456789abcdef";
  const std::vector<std::vector<Finding>> sets = {
      {mend(1, 2, "XY"), mend(8, 1, ""), mend(12, 0, "+++")},
      {mend(3, 2, "A"), mend(5, 2, "BBBB"), mend(0, 1, "")},
      {mend(4, 0, "x"), mend(4, 0, "y"), mend(4, 2, "z")},
      {mend(2, 5, "long"), mend(4, 1, "in"), mend(10, 1, "!")},
      {mend(6, 1, "-"), mend(15, 3, "past"), mend(16, 0, "end")},
  };
  for (const std::vector<Finding>& set : sets) {
    std::vector<const Finding*> mends;
    for (const Finding& f : set) mends.push_back(&f);
    const MendedBytes mended(bytes, mends);
    EXPECT_EQ(with_mends(bytes, set), mended.all());
    for (size_t i = 0; i < set.size(); ++i) {
      EXPECT_EQ(with_mends(bytes, set, i), mended.without(i)) << i;
    }
  }
}

// The file's encoding and line ends: one finding of the file, the lossless conversion to
// Shift-JIS with CR LF as its mend, and fix_entry_bytes gives the example again.
TEST(Encodings, EachIsNamedOnceAndConvertedWithoutLoss) {
  const std::string sjis = Example();
  const std::string utf8 = test::Utf8(sjis);
  auto utf16 = [&](bool big, bool bom) {
    std::string out = bom ? (big ? "\xfe\xff" : "\xff\xfe") : "";
    // The example's UTF-8 as UTF-16, character by character (all of it is in the BMP).
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      unsigned code = c;
      size_t n = 1;
      if (c >= 0xE0) {
        code = (c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
        n = 3;
      } else if (c >= 0xC0) {
        code = (c & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
        n = 2;
      }
      const char hi = static_cast<char>(code >> 8);
      const char lo = static_cast<char>(code & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
      i += n;
    }
    return out;
  };
  std::string cr;
  for (char c : sjis) {
    if (c != '\n') cr += c;
  }
  std::string mixed;  // CR alone on every other line
  bool odd = false;
  for (char c : sjis) {
    if (c == '\n' && (odd = !odd)) continue;
    mixed += c;
  }
  std::string euc;
  ASSERT_TRUE(sjis_to_euc_jp(sjis, &euc));
  const struct {
    const char* what;
    std::string bytes;
    RuleCode code;
  } kRows[] = {
      {"UTF-8", utf8, RuleCode::kUtf8Sheet},
      {"UTF-8 with a byte order mark", "\xef\xbb\xbf" + utf8, RuleCode::kUtf8Sheet},
      {"UTF-16 LE with a byte order mark", utf16(false, true), RuleCode::kUtf16Sheet},
      {"UTF-16 BE with a byte order mark", utf16(true, true), RuleCode::kUtf16Sheet},
      {"UTF-16 LE", utf16(false, false), RuleCode::kUtf16Sheet},
      {"UTF-16 BE", utf16(true, false), RuleCode::kUtf16Sheet},
      {"EUC-JP", euc, RuleCode::kEucJpSheet},
      {"CR-only line ends", cr, RuleCode::kLineEnds},
      {"a mixture of CR and CR LF line ends", mixed, RuleCode::kLineEnds},
  };
  for (const auto& row : kRows) {
    EXPECT_TRUE(Report(sjis) != Report(row.bytes)) << row.what;
    const FixOutcome fix = fix_entry_bytes(Session(), row.bytes, "RSK01.TXT");
    ASSERT_EQ(1u, fix.findings.size()) << row.what << "\n" << Places(fix.findings);
    const Finding& f = fix.findings[0];
    EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
    EXPECT_NE(std::string::npos, f.message.find(row.what)) << f.message;
    EXPECT_TRUE(f.fixed) << row.what;
    EXPECT_TRUE(mend_keeps_meaning(f, row.bytes)) << row.what;
    EXPECT_TRUE(sjis == fix.bytes) << row.what;
  }
  // A character without a Shift-JIS form: no mend, and nothing deleted.
  const std::string emoji = utf8 + "\xf0\x9f\x98\x80\r\n";
  const FixOutcome fix = fix_entry_bytes(Session(), emoji, "RSK01.TXT");
  ASSERT_EQ(1u, fix.findings.size()) << Places(fix.findings);
  EXPECT_FALSE(fix.findings[0].fixable);
  EXPECT_NE(std::string::npos, fix.findings[0].why_not.find("no Shift-JIS form"));
  EXPECT_TRUE(emoji == fix.bytes);
  // LF line ends, and CR LF mixed with LF, are read by tova as they are.
  std::string lf;
  for (char c : sjis) {
    if (c != '\r') lf += c;
  }
  EXPECT_EQ("", Places(check_entry_bytes(Session(), lf, "RSK01.TXT").findings));
  std::vector<std::string> half = test::LinesOf(sjis);
  for (size_t i = 0; i < half.size(); i += 2) half[i].erase(half[i].size() - 2, 1);  // CR
  EXPECT_EQ("", Places(check_entry_bytes(Session(), Join(half), "RSK01.TXT").findings));
}

TEST(Encodings, EucJpArithmeticAgreesWithIconv) {
  const std::string sjis = Example("HEN02.TXT") + Example("E03.TXT");
  std::string euc;
  ASSERT_TRUE(sjis_to_euc_jp(sjis, &euc));
  test::ScratchDir dir;
  dir.write("in", sjis);
  const std::string command = "iconv -f CP932 -t EUC-JP " + dir.file("in");
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string expected;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) expected.append(buffer, n);
  pclose(pipe);
  EXPECT_TRUE(expected == euc);
}

// Swapped brackets are mended by exchanging the two brackets alone: what follows them on the
// line is no part of the mend, whatever it holds (a text after them once made the mend's old
// and new text differ in more than the brackets).
TEST(Brackets, SwappedBracketsAreExchangedAndNothingElse) {
  for (const char* tail : {"借金：１０００Ｃｒ", "出現位置ｕmn", ""}) {
    const std::string bytes = WithLine(6, std::string("紋章《★》〔１２〕］３［") + tail);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    const Finding* swap = nullptr;
    for (const Finding& f : check.findings) {
      if (f.code == RuleCode::kBracket && f.fixable) swap = &f;
    }
    ASSERT_NE(nullptr, swap) << tail << "\n" << Places(check.findings);
    EXPECT_EQ(bytes.find(Sjis("］３［")), swap->offset) << tail;
    EXPECT_EQ(Sjis("］３［").size(), swap->length) << tail;
    EXPECT_EQ(Sjis("［３］"), swap->text) << tail;
    EXPECT_TRUE(mend_keeps_meaning(*swap, bytes)) << tail;
  }
}

// Swapped brackets around a number that is itself written otherwise than tova reads it (a
// blank before it, half-width digits): the swap alone would change nothing in the report, so
// the one mend writes the number as tova reads it, too.
TEST(Brackets, SwappedBracketsAroundANumberWrittenOtherwise) {
  using R = RuleCode;
  const FaultRow kRows[] = {
      {"draws swapped, a blank inside", 6, "紋章《★》〔１２〕］ ３［借金：１０００Ｃｒ", R::kBracket,
       "］", true},
      {"draws swapped, a full-width blank inside", 6, "紋章《★》〔１２〕］　３［借金：１０００Ｃｒ",
       R::kBracket, "］", true},
      {"draws swapped, a half-width digit", 6, "紋章《★》〔１２〕］3［借金：１０００Ｃｒ",
       R::kBracket, "］", true},
      {"kills swapped, digits of both widths", 6, "紋章《★》〕 1２〔［３］借金：１０００Ｃｒ",
       R::kBracket, "〕", true},
  };
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

// The meaning a mend keeps, as the fuzz target checks it for every mend: a mend that changed
// a number, deleted text or wrapped look-alike quotes would fail.
TEST(MendMeaning, AMendThatChangesTheValueIsCaught) {
  const std::string bytes = WithLine(0, "5000.00,300.00");
  Finding f;
  f.code = RuleCode::kMoneyFormat;
  f.fixable = true;
  f.offset = 0;
  f.length = 14;
  f.text = "500000,30000";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "5000.00,300.00";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes));
  const std::string name = WithLine(49, "「ブルーファルコン」");
  f = Finding();
  f.code = RuleCode::kQuote;
  f.fixable = true;
  f.offset = name.find(Sjis("「"));
  f.length = Sjis("「ブルーファルコン」").size();
  f.text = Sjis("\"「ブルーファルコン」\"");
  EXPECT_FALSE(mend_keeps_meaning(f, name));
  f.text = Sjis("\"ブルーファルコン\"");
  EXPECT_TRUE(mend_keeps_meaning(f, name));
  f.code = RuleCode::kExtraLine;  // a line of text deleted
  f.offset = test::LinesOf(Example())[0].size();
  f.length = test::LinesOf(Example())[1].size();
  f.text = "";
  EXPECT_FALSE(mend_keeps_meaning(f, Example()));
}

// A closing quote written after a lone lead byte is that byte's second byte: the value still
// holds no closing quote, and reads otherwise than before.
TEST(MendMeaning, AQuoteAfterALoneLeadByteClosesNothing) {
  const std::string bytes = "5000,300\r\n\"ab\x83\r\n";
  Finding f;
  f.code = RuleCode::kQuote;
  f.fixable = true;
  f.offset = bytes.find('"');
  f.length = 4;
  f.text = "\"ab\x83\"";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "\"ab\"";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "ab\x83";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes));
}

// Two lines exchanged at the end of a sheet cut short, its last line ending in a CR without a
// LF: the exchange moves each line's bytes whole, that CR with its line, and keeps the meaning;
// the same exchange with the CR left out does not.
TEST(MendMeaning, LinesExchangedBeforeALoneCrAtTheEnd) {
  const std::string first = Sjis("\"歴戦の傭兵\"");
  const std::string second = Sjis("紋章《★》〔１２〕［,0,0,0,山田太郎\"(やまだたろう)");
  const std::string bytes = "5000,300\r\n" + first + "\r\n" + second + "\r";
  Finding exchange;
  exchange.code = RuleCode::kLinesExchanged;
  exchange.fixable = true;
  exchange.offset = bytes.find(first);
  exchange.length = bytes.size() - exchange.offset;
  exchange.text = second + "\r" + "\r\n" + first;
  EXPECT_TRUE(mend_keeps_meaning(exchange, bytes));
  exchange.text = second + "\r\n" + first;
  EXPECT_FALSE(mend_keeps_meaning(exchange, bytes));
  // Between lines that end in CR LF, the exchange is of the lines without their line ends.
  const std::string ended = bytes + "\n";
  exchange.length = ended.size() - exchange.offset;
  exchange.text = second + "\r\n" + first + "\r\n";
  EXPECT_TRUE(mend_keeps_meaning(exchange, ended));
}

// --fix: every mend written is reported at its place in the original file, in one pass; a
// fault that is not mended blocks only the mends of the lines it moves.
TEST(FixRounds, EveryMendWrittenIsReportedInTheOriginalFile) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines.insert(lines.begin() + 13, "\r\n");
  lines[47] = Sjis("30,４０,30\r\n");  // the stance line, one line down
  const std::string bytes = Join(lines);
  const FixOutcome fix = fix_entry_bytes(Session(), bytes, "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(14, fix.findings[0].line);
  EXPECT_EQ(RuleCode::kExtraLine, fix.findings[0].code);
  EXPECT_EQ(48, fix.findings[1].line);
  EXPECT_EQ(4, fix.findings[1].column);
  EXPECT_EQ(RuleCode::kFullwidthDigits, fix.findings[1].code);
  for (const Finding& f : fix.findings) {
    EXPECT_TRUE(f.fixed) << Places({f});
    EXPECT_TRUE(mend_keeps_meaning(f, bytes));
  }
  EXPECT_TRUE(Example() == fix.bytes);
  EXPECT_TRUE(fix.bytes == with_mends(bytes, fix.findings));
}

TEST(FixRounds, AFaultBlocksOnlyTheMendsOfTheLinesItMoves) {
  // An over-long line far down does not block a mend above it.
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[4] = Sjis("\"ジョン・ドゥ\",20,\"男\",３,2,1,7,12,4\r\n");
  lines[54] = std::string(300, 'x') + "\r\n";
  FixOutcome fix = fix_entry_bytes(Session(), Join(lines), "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(5, fix.findings[0].line);
  EXPECT_TRUE(fix.findings[0].fixed);
  EXPECT_EQ(RuleCode::kLongLine, fix.findings[1].code);
  EXPECT_FALSE(fix.findings[1].fixed);
  // A line left out above a value fault blocks its mend, and says where it is.
  lines = test::LinesOf(Example());
  lines[46] = Sjis("30,４０,30\r\n");
  lines.erase(lines.begin() + 13);
  fix = fix_entry_bytes(Session(), Join(lines), "RSK01.TXT");
  ASSERT_EQ(2u, fix.findings.size()) << Places(fix.findings);
  EXPECT_EQ(RuleCode::kMissingLine, fix.findings[0].code);
  EXPECT_EQ(46, fix.findings[1].line);
  EXPECT_FALSE(fix.findings[1].fixable);
  EXPECT_NE(std::string::npos, fix.findings[1].why_not.find("missing-line at line 14"))
      << fix.findings[1].why_not;
  EXPECT_TRUE(Join(lines) == fix.bytes);
}

TEST(FixRounds, TheExamplesStayAsTheyAreButForE03sSensorType) {
  {
    const FixOutcome fix = fix_entry_bytes(Session(), Example("RSK01.TXT"), "RSK01.TXT");
    EXPECT_EQ("", Places(fix.findings));
    EXPECT_TRUE(Example("RSK01.TXT") == fix.bytes);
  }
  // HEN02's contradiction (no sensor, but its type) is never mended.
  {
    const FixOutcome fix = fix_entry_bytes(Session(), Example("HEN02.TXT"), "HEN02.TXT");
    ASSERT_EQ(1u, fix.findings.size()) << Places(fix.findings);
    EXPECT_EQ(RuleCode::kSensorTypeLeft, fix.findings[0].code);
    EXPECT_FALSE(fix.findings[0].fixed);
    EXPECT_TRUE(Example("HEN02.TXT") == fix.bytes);
  }
  const FixOutcome fix = fix_entry_bytes(Session(), Example("E03.TXT"), "E03.TXT");
  ASSERT_EQ(3u, fix.findings.size()) << Places(fix.findings);
  for (const Finding& f : fix.findings) {
    EXPECT_EQ(f.code == RuleCode::kSensorType, f.fixed) << Places({f});
  }
}

}  // namespace
}  // namespace tova
