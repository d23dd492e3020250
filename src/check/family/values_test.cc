#include "check/family/values.h"

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/sheet.h"
#include "check/tokens.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/line_layout.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

// The values family's findings of the example with entry line `line` replaced by text.
ValueFindings Found(int line, const std::string& text, std::string* bytes) {
  std::vector<std::string> lines =
      test::LinesOf(test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT"));
  lines[static_cast<size_t>(line)] = Sjis(text) + "\r\n";
  bytes->clear();
  for (const std::string& l : lines) *bytes += l;
  std::vector<int> physical(kEntryLineCount);
  for (int i = 0; i < kEntryLineCount; ++i) physical[static_cast<size_t>(i)] = i;
  CheckSession session;
  return value_findings(session, Sheet(*bytes), physical);
}

// A value of the wrong kind is a finding of the generic value rule only where no recognised
// mistake stands on it: the mend says more, and the two would be one fault said twice.
TEST(ValuesFamily, TheGenericRuleLeavesWhatAMendStandsOn) {
  const struct {
    const char* what;
    int line;
    std::string text;  // UTF-8
    RuleCode mend;     // kValueKind: none
    bool kind;         // a finding of the generic value rule
    std::string at;    // where the first finding points
  } kRows[] = {
      {"full-width digits", 46, "30,４０,30", RuleCode::kFullwidthDigits, false, "４０"},
      {"a tab for a comma", 46, "30\t40,30", RuleCode::kSeparator, false, "\t"},
      {"a letter in a number", 46, "30,4x,30", RuleCode::kValueKind, true, "4x"},
      {"a number too large for 16 bits", 46, "30,70000,30", RuleCode::kValueKind, true, "70000"},
  };
  for (const auto& row : kRows) {
    std::string bytes;
    const ValueFindings found = Found(row.line, row.text, &bytes);
    const size_t begin = bytes.find(Sjis(row.text));
    if (row.mend != RuleCode::kValueKind) {
      ASSERT_EQ(1u, found.mends.size()) << row.what;
      EXPECT_EQ(row.mend, found.mends[0].code) << row.what;
      EXPECT_EQ(begin + Sjis(row.text).find(Sjis(row.at)), found.mends[0].offset) << row.what;
    } else {
      EXPECT_TRUE(found.mends.empty()) << row.what;
    }
    ASSERT_EQ(row.kind ? 1u : 0u, found.kinds.size()) << row.what;
    if (row.kind) {
      const Finding& f = found.kinds[0];
      EXPECT_EQ(RuleCode::kValueKind, f.code) << row.what;
      EXPECT_EQ(row.line + 1, f.line) << row.what;
      EXPECT_EQ(static_cast<int>(Sjis(row.text).find(Sjis(row.at))) + 1, f.column) << row.what;
      EXPECT_FALSE(f.fixable) << row.what;
    }
  }
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// A comma typed twice where tova reads commas in a row as one, and a closing quote typed behind
// its comma where tova reads the line as with the quote before it: the values that the rules
// judge stand where tova's parser puts them, each the text that tova reads there.
TEST(ValuesFamily, ValuesStandWhereTovaPlacesThem) {
  const struct {
    int line;
    std::string text;  // UTF-8
  } kRows[] = {
      {23, "0,,1,0,3,0,7,2,8,900,0"},
      {23, ",0,1,0,3,0,7,2,8,900,0"},
      {31, "0,,0,-1,1,,20,20,2,15,2000,0"},
      {10, "\"標準ＣＯＭ\",4,0,,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3"},
      {10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／高速演算,\"\"ＭＤ３型\",0,2,3"},
      {10, "\"標準ＣＯＭ\",,4,0,\"戦術,\"\"戦術／高速演算\",\"ＭＤ３型,\"0,2,3"},
      {12, "\"Ｖ８エンジン,\"120"},
      {17, "\"ビームライフル,\"\"右手\",,\"射撃\",12,1,5,6,7,8,9,9,8,7,6"},
      {58, "\"整備\",\"佐藤整備士,\"160"},
  };
  for (const auto& row : kRows) {
    const LineLayout& layout = *layout_of_line(row.line);
    const std::string written = Sjis(row.text);
    std::string line = written;
    quotes_before_commas(&line, layout);
    std::vector<Token> tokens;
    cut_tokens(line, &tokens);
    drop_doubled_commas(line, layout, &tokens);
    const std::vector<std::string> read = fields_as_read(written, layout);
    ASSERT_GE(tokens.size(), layout.values.size()) << row.text;
    for (size_t j = 0; j < layout.values.size(); ++j) {
      if (!layout.values[j].read) continue;
      const std::string value =
          trimmed(unquoted(trimmed(line.substr(tokens[j].begin, tokens[j].end - tokens[j].begin))));
      EXPECT_EQ(read[j], value) << row.text << ", value " << j + 1;
    }
  }
}

}  // namespace
}  // namespace tova
