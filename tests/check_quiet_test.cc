// tova-check speaks only where tova's report differs from the one the player meant, and then
// names what stands at the fault. Each case is a sheet made from the example by one line, and
// tova itself, run on the sheet and on the sheet as meant, says whether the edit matters:
// values that tova reads as written stay quiet; values that it reads otherwise are found; a
// double quote's finding names what stands before or after it; a mend of a look-alike bracket
// or quote replaces it, so that it does not stay in the value.

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "support/mend_meaning.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

CheckSession& Session() {
  static CheckSession session;
  return session;
}

std::string Example() {
  return test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT");
}

// The example with entry line `line` replaced by the bytes of text (Shift-JIS).
std::string WithBytes(int line, const std::string& text) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[static_cast<size_t>(line)] = text + "\r\n";
  return test::Join(lines);
}

std::string WithLine(int line, const std::string& utf8) { return WithBytes(line, Sjis(utf8)); }

// tova's report of a sheet, from the real program: START.txt's bytes.
std::string TovaReport(const std::string& sheet) {
  test::ScratchDir dir;
  dir.write("RSK01.TXT", sheet);
  test::RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

std::string Places(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    text += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
            rule_code_text(f.code) + (f.fixable ? " [fixable] " : " ") + f.message + "\n";
  }
  return text;
}

// Edits that tova reads as the player meant them: its report of the edited sheet is its report
// of the sheet as meant (the example's line, or `meant` where the edit means another figure),
// and tova-check has nothing to say.
TEST(QuietValues, ValuesReadAsMeantDrawNoFinding) {
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",3,2,1,";
  const struct {
    const char* what;
    int line;
    std::string text;   // UTF-8
    std::string meant;  // the line as meant, when it is not the example's
  } kRows[] = {
      {"percent signs after the stance figures", 46, "30%,40%,30%", ""},
      {"full-width percent signs", 46, "30％,40％,30％", ""},
      {"a blank and a percent sign", 46, "30 %,40 %,30 %", ""},
      {"a decimal part of zero", 4, pilot + "7.0,12,4", ""},
      {"a decimal part of zeros, full-width point", 4, pilot + "7．00,12,4", ""},
      {"a unit behind the wins", 4, pilot + "7勝,12,4", ""},
      {"units behind every figure", 4, "\"ジョン・ドゥ\",20,\"男\",3点,2点,1点,7勝,12人,4機", ""},
      {"a unit behind the mobility", 51, "120,9マス", "120,9"},
      {"±0 for a TR of 0", 47, "1,±0,0,2,0,0", ""},
      {"a dash for none", 47, "1,-,0,2,0,0", ""},
      {"a full-width dash for none", 47, "1,－,－,2,－,－", ""},
      {"a long dash for none", 47, "1,―,0,2,0,0", ""},
      {"なし for none", 47, "1,なし,0,2,0,0", ""},
      {"an empty slot named 0 with a remark", 33, "\"0(空き)\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0",
       ""},
      {"an empty slot named 0 with a full-width remark", 33,
       "\"0（未装備）\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", ""},
      {"an empty slot named 0 and なし", 33, "\"0 なし\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", ""},
      {"an empty slot named 0 and a colon", 33, "\"0：空き\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0",
       ""},
      {"a full-width blank behind a number", 51, "120　,8", ""},
      {"a full-width blank at the line's end", 51, "120,8　", ""},
      {"a full-width blank behind the frame's evasion", 8, "\"ライトフレーム\",5　", ""},
      {"a full-width blank behind the last pilot figure", 4, pilot + "7,12,4　", ""},
      {"a point behind the evasion", 8, "\"ライトフレーム\",5点", ""},
      {"a stray quote behind the last figure", 4, pilot + "7,12,4\"", ""},
      {"the pilot's closing quote doubled", 4,
       "\"ジョン・ドゥ\"\",20,\"男\",3,2,1,7,12,4", ""},
      {"the mechanic's MTL with a stray quote", 58, "\"整備\",\"佐藤整備士\",160\"", ""},
      {"the machine name's opening quote doubled", 49, "\"\"ブルーファルコン\"", ""},
      {"the machine name's closing quote doubled", 49, "\"ブルーファルコン\"\"", ""},
      {"the owner's closing quote doubled", 1, "\"山田太郎\"\"(やまだたろう)", ""},
      {"the frame's opening quote doubled", 8, "\"\"ライトフレーム\",5", ""},
      {"a stray quote behind the frame's evasion", 8, "\"ライトフレーム\",5\"", ""},
      {"the mechanic's name with its opening quote doubled", 58,
       "\"整備\",\"\"佐藤整備士\",160", ""},
      {"a weapon's hand with its opening quote doubled", 17,
       "\"ビームライフル\",\"\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", ""},
      {"an empty slot's 0 with its closing quote doubled", 33,
       "\"0\"\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", ""},
      {"the COM's type with its closing quote doubled", 10,
       "\"標準ＣＯＭ\",4,0,\"戦術\"\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3", ""},
      {"a stray quote behind the engine's figure", 12, "\"Ｖ８エンジン\",120\"", ""},
      {"a unit behind the cash", 0, "5000,300Cr", ""},
      {"a tab behind the cash", 0, "5000,300\t", ""},
      {"the comma left out behind a closing quote", 17,
       "\"ビームライフル\",\"右手\",\"射撃\"12,1,5,6,7,8,9,9,8,7,6", ""},
      {"the comma left out behind the pilot's name", 4, "\"ジョン・ドゥ\"20,\"男\",3,2,1,7,12,4",
       ""},
      {"a tab behind a weapon's third line", 19, "1,0,0,2,3,5,1,12,1500,10\t", ""},
      {"a unit in letters behind the frame's evasion", 8, "\"ライトフレーム\",5pt", ""},
      {"a full-width blank behind the cash", 0, "5000,300　", ""},
      {"the money line with a decimal part of zero at its end", 0, "5000,300.0", ""},
      // A backslash byte that is the second byte of a character before a quote: no escape.
      {"a machine name ending in ソ", 49, "\"ブルーソ\"", "\"ブルーソ\""},
      {"an owner ending in 表", 1, "\"山田表\"(やまだたろう)", "\"山田表\"(やまだたろう)"},
      {"a machine name with 能 before its quote", 49, "\"高性能\"", "\"高性能\""},
      // Half-width katakana whose Shift-JIS bytes happen to be valid UTF-8 (ﾐｱ is D0 B1).
      {"a machine name in half-width katakana", 49, "\"ﾐｱｷｽ\"", "\"ﾐｱｷｽ\""},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithLine(row.line, row.text);
    const std::string meant = row.meant.empty() ? Example() : WithLine(row.line, row.meant);
    EXPECT_TRUE(TovaReport(meant) == TovaReport(bytes)) << row.what << ": tova reads it otherwise";
    test::ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const test::ProgramResult r = test::RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(0, r.status) << row.what;
    EXPECT_EQ("", r.out) << row.what << ": 「" << row.text << "」";
  }
}

// Values that look like the quiet ones but that tova reads otherwise than they plainly mean (or
// that mean no one number): found on their line.
TEST(QuietValues, ValuesReadOtherwiseAreStillFound) {
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",3,2,1,";
  const struct {
    const char* what;
    int line;
    std::string text;
    RuleCode code;
  } kRows[] = {
      {"a fraction", 8, "\"ライトフレーム\",6.5", RuleCode::kValueKind},
      {"a fraction behind a zero", 4, pilot + "8.05,12,4", RuleCode::kValueKind},
      {"a word before the number", 8, "\"ライトフレーム\",約5", RuleCode::kValueKind},
      {"a full-width blank before the number", 8, "\"ライトフレーム\",　6", RuleCode::kValueKind},
      {"a range", 51, "120,7～9", RuleCode::kValueKind},
      {"a range with a hyphen", 51, "120,7-9", RuleCode::kValueKind},
      {"a ratio", 4, pilot + "8/10,12,4", RuleCode::kValueKind},
      {"a kanji numeral behind the digits", 51, "1万,8", RuleCode::kValueKind},
      {"a letter behind the digits", 51, "120,9k", RuleCode::kValueKind},
      {"a letter between the digits", 51, "120,9x9", RuleCode::kValueKind},
      {"a number in kanji", 51, "120,五", RuleCode::kValueKind},
      {"± before a figure other than 0", 47, "±2,0,0,2,0,0", RuleCode::kValueKind},
      {"full-width digits", 51, "120,９", RuleCode::kFullwidthDigits},
      {"a weapon whose name begins with 0", 17,
       "\"0式ライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", RuleCode::kValueKind},
      {"a money line with a decimal point between its numbers", 0, "5000.5,300",
       RuleCode::kValueKind},
      {"the cash in quotes", 0, "5000,\"300\"", RuleCode::kValueKind},
      // tova reads the number as meant but prints the part as it stands, quote and all.
      {"a stray quote behind an armour part", 13, "\"複合装甲\",2,3,1,1,1,1\"",
       RuleCode::kValueKind},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithLine(row.line, row.text);
    EXPECT_TRUE(TovaReport(Example()) != TovaReport(bytes)) << row.what << ": the edit is harmless";
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    bool found = false;
    for (const Finding& f : check.findings) {
      found = found || (f.line == row.line + 1 && f.code == row.code);
    }
    EXPECT_TRUE(found) << row.what << ": 「" << row.text << "」\n" << Places(check.findings);
  }
}

// A full-width blank before a number, which tova does not skip as it skips spaces: the finding
// points at the blank and says so, with what tova reads and what the value means.
TEST(QuietValues, AFullWidthBlankBeforeANumberIsNamed) {
  const struct {
    int line;
    std::string text;
    std::string at;
    std::string says;  // in the message
  } kRows[] = {
      {8, "\"ライトフレーム\",　6", "　", "it reads 0, not 6"},
      {8, "\"ライトフレーム\", 　6", "　", "it reads 0, not 6"},
      {51, "120,　　9", "　", "it reads 0, not 9"},
      {46, "30,　40,30", "　", "it reads 0, not 40"},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithLine(row.line, row.text);
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    ASSERT_EQ(1u, check.findings.size()) << row.text << "\n" << Places(check.findings);
    const Finding& f = check.findings[0];
    EXPECT_EQ(row.line + 1, f.line) << row.text;
    EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.text;
    EXPECT_NE(std::string::npos, f.message.find("begins with a full-width blank")) << f.message;
    EXPECT_NE(std::string::npos, f.message.find(row.says)) << f.message;
  }
}

// A double quote within a value: the finding names what stands before or after it, at the
// character that is the fault, and is mended only where taking it out is certain.
TEST(QuoteCauses, EachFindingNamesWhatStandsAtTheQuote) {
  const std::string rest = ",20,\"男\",3,2,1,7,12,4";
  const std::string weapon = ",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6";
  const struct {
    const char* what;
    int line;
    std::string text;  // Shift-JIS bytes, made with Sjis where they are text
    RuleCode code;
    std::string at;  // the finding points at the first occurrence of this in the line
    bool fixable;
  } kRows[] = {
      {"a backslash escape in the pilot's name", 4, Sjis("\"ジョン\\\"Ｊ\\\"ドゥ\"" + rest),
       RuleCode::kQuoteEscape, "\\", false},
      {"a doubled quote in the pilot's name", 4, Sjis("\"ジョン\"\"Ｊ\"\"ドゥ\"" + rest),
       RuleCode::kQuoteEscape, "\"\"", false},
      {"a backslash escape in a weapon's name", 17, Sjis("\"ビーム\\\"改\\\"\"" + weapon),
       RuleCode::kQuoteEscape, "\\", false},
      {"a backslash escape in the machine name", 49, Sjis("\"ブルー\\\"ファルコン\\\"\""),
       RuleCode::kQuoteEscape, "\\", false},
      {"a doubled quote in the machine name", 49, Sjis("\"ブルー\"\"ファルコン\"\"\""),
       RuleCode::kQuoteEscape, "\"\"", false},
      {"a backslash escape in the owner's name", 1, Sjis("\"山田\\\"太郎\\\"\"(やまだたろう)"),
       RuleCode::kQuoteEscape, "\\", false},
      {"a quote inside the machine name", 49, Sjis("\"ブルー\"ファルコン\""), RuleCode::kQuote,
       Sjis("\"フ"), false},
      {"a name in two quoted parts", 4, Sjis("\"ジョン\"・\"ドゥ\"" + rest), RuleCode::kQuote,
       Sjis("\"・"), false},
      {"a control character after the closing quote", 4,
       Sjis("\"ジョン・ドゥ\"") + "\x07" + Sjis(rest), RuleCode::kControlChar, "\x07", true},
      {"a control character before the opening quote", 4,
       "\x1b" + Sjis("\"ジョン・ドゥ\"" + rest), RuleCode::kControlChar, "\x1b", true},
      {"a control character inside the closing quote", 4,
       Sjis("\"ジョン・ドゥ") + "\x01\"" + Sjis(rest), RuleCode::kControlChar, "\x01", true},
      {"a control character before a weapon's hand", 17,
       Sjis("\"ビームライフル\",") + "\x0b" + Sjis("\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"),
       RuleCode::kControlChar, "\x0b", true},
      {"a note in brackets after a weapon's name", 17, Sjis("\"ビームライフル\"(改)" + weapon),
       RuleCode::kValueNote, "(", false},
      {"a note with ※ after the pilot's name", 4, Sjis("\"ジョン・ドゥ\"※仮" + rest),
       RuleCode::kValueNote, "\x81\xa6", false},
      {"a note before a weapon's name", 17, Sjis("新\"ビームライフル\"" + weapon),
       RuleCode::kValueNote, "\x90\x56", false},
      {"a blank where the comma belongs after a weapon's name", 17,
       Sjis("\"ビームライフル\" \"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"), RuleCode::kSeparator,
       " ", true},
      {"a full-width blank where the comma belongs after a weapon's name", 17,
       Sjis("\"ビームライフル\"　\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"), RuleCode::kSeparator,
       "\x81\x40", true},
      {"the frame's closing quote doubled", 8, Sjis("\"ライトフレーム\"\",5"), RuleCode::kQuote,
       "\"", true},
      {"a weapon's attribute with its closing quote doubled", 17,
       Sjis("\"ビームライフル\",\"右手\",\"射撃\"\",12,1,5,6,7,8,9,9,8,7,6"), RuleCode::kQuote,
       Sjis("\"射撃"), true},
      {"a semicolon where the comma belongs", 17,
       Sjis("\"ビームライフル\";\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"), RuleCode::kSeparator,
       ";", false},
  };
  for (const auto& row : kRows) {
    const std::string bytes = WithBytes(row.line, row.text);
    EXPECT_TRUE(TovaReport(Example()) != TovaReport(bytes)) << row.what << ": the edit is harmless";
    const EntryCheck check = check_entry_bytes(Session(), bytes, "RSK01.TXT");
    ASSERT_FALSE(check.findings.empty()) << row.what;
    const Finding& f = check.findings[0];
    EXPECT_EQ(row.line + 1, f.line) << row.what << "\n" << Places(check.findings);
    EXPECT_EQ(static_cast<int>(row.text.find(row.at)) + 1, f.column)
        << row.what << "\n" << Places(check.findings);
    EXPECT_STREQ(rule_code_text(row.code), rule_code_text(f.code))
        << row.what << "\n" << Places(check.findings);
    EXPECT_EQ(row.fixable, f.fixable) << row.what << ": " << f.why_not;
    EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << row.what;
    if (f.fixable) {
      EXPECT_TRUE(TovaReport(Example()) == TovaReport(with_mends(bytes, {f}))) << row.what;
    }
  }
}

// A bracket or quote written with a look-alike at one end: --fix puts the right one in its
// place, so that the sheet it writes is the sheet as meant, byte for byte.
TEST(LookalikeClosers, FixReplacesTheLookalike) {
  const std::string designations =
      "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］";
  auto enemy = [](const std::string& written) {
    return "出現位置［Ａ３］敵" + written + "同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］";
  };
  const struct {
    const char* what;
    int line;
    std::string text;
    std::string meant;  // the line --fix writes
  } kRows[] = {
      {"a designation closed with ]", 7, enemy("［赤い彗星]"), designations},
      {"a designation closed with )", 7, enemy("［赤い彗星)"), designations},
      {"a designation closed with ）", 7, enemy("［赤い彗星）"), designations},
      {"a designation closed with 」", 7, enemy("［赤い彗星」"), designations},
      {"a designation closed with 】", 7, enemy("［赤い彗星】"), designations},
      {"a designation closed with a quote", 7, enemy("［赤い彗星\""), designations},
      {"the last designation closed with ]", 7,
       "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１]",
       designations},
      {"a designation in ( )", 7, enemy("(赤い彗星)"), designations},
      {"a designation in （ ）", 7, enemy("（赤い彗星）"), designations},
      {"a designation in 「 」", 7, enemy("「赤い彗星」"), designations},
      {"a designation in [ ]", 7, enemy("[赤い彗星]"), designations},
      // A ) whose ( stands in the designation belongs to it: the ］ goes behind it.
      {"a designation with its own parentheses, unclosed", 7, enemy("［赤い彗星(改)"),
       enemy("［赤い彗星(改)］")},
      {"the emblem closed with >", 6, "紋章《★>〔１２〕［３］借金：１０００Ｃｒ",
       "紋章《★》〔１２〕［３］借金：１０００Ｃｒ"},
      {"the machine name closed with ”", 49, "\"ブルーファルコン”", "\"ブルーファルコン\""},
      {"the machine name opened with “", 49, "“ブルーファルコン\"", "\"ブルーファルコン\""},
      {"the owner closed with ”", 1, "\"山田太郎”(やまだたろう)", "\"山田太郎\"(やまだたろう)"},
      {"the frame opened with “", 8, "“ライトフレーム\",5", "\"ライトフレーム\",5"},
      {"the frame opened with 「", 8, "「ライトフレーム\",5", "\"ライトフレーム\",5"},
      {"a weapon's attribute closed with '", 17,
       "\"ビームライフル\",\"右手\",\"射撃',12,1,5,6,7,8,9,9,8,7,6",
       "\"ビームライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
  };
  for (const auto& row : kRows) {
    const std::string meant = WithLine(row.line, row.meant);
    const std::string bytes = WithLine(row.line, row.text);
    EXPECT_TRUE(TovaReport(meant) != TovaReport(bytes)) << row.what << ": the edit is harmless";
    test::ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    test::RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(test::Utf8(Sjis(row.meant)),
              test::Utf8(test::LinesOf(dir.read("RSK01.TXT"))[static_cast<size_t>(row.line)]
                             .substr(0, Sjis(row.meant).size())))
        << row.what;
    EXPECT_TRUE(meant == dir.read("RSK01.TXT")) << row.what;
  }
}

}  // namespace
}  // namespace tova
