// The alignment of a file's lines to the entry's lines: files that are no entry sheet, a second
// sheet, the steps of a removed line, and the alignments a session keeps.

#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/line_shapes.h"
#include "check/rules.h"
#include "check/sheet.h"
#include "check_util.h"
#include "gtest/gtest.h"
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

}  // namespace
}  // namespace tova
