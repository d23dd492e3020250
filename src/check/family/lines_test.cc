#include "check/family/lines.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/line_shapes.h"
#include "check/sheet.h"
#include "check/slot_order.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;

std::string Example() {
  return test::ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT");
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

// The line structure of bytes as the lines family finds it, the file being file.
LineFindings Found(const std::string& bytes, const std::string& file, size_t first = 0) {
  const Sheet sheet(bytes);
  std::vector<LineShape> shapes;
  for (size_t i = 0; i < sheet.line_count(); ++i) shapes.push_back(shape_of(sheet.text_view(i)));
  CheckSession session;
  return line_findings(session, sheet, shapes, first, align_lines(session, shapes, sheet, first),
                       file);
}

// Each certain mend of the lines is an edit of the bytes that gives the sheet back as it was
// written before the fault, byte for byte, whatever the lines hold.
TEST(LinesFamily, EachCertainMendGivesTheSheetBackByteForByte) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  auto edited = [&](size_t at, size_t remove, std::vector<std::string> insert) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + static_cast<long>(at), l.begin() + static_cast<long>(at + remove));
    l.insert(l.begin() + static_cast<long>(at), insert.begin(), insert.end());
    return Join(l);
  };
  const std::vector<std::string> slot1(lines.begin() + 17, lines.begin() + 21);
  auto fold = [&](size_t line, const char* before) { return lines[line].find(Sjis(before)); };
  const struct {
    const char* what;
    std::string bytes;
    RuleCode code;
  } kRows[] = {
      {"an extra blank line", edited(13, 0, {"\r\n"}), RuleCode::kExtraLine},
      {"three extra blank lines", edited(13, 0, {"\r\n", "\r\n", "\r\n"}), RuleCode::kExtraLine},
      {"a weapon slot pasted twice", edited(21, 0, slot1), RuleCode::kExtraLine},
      {"two lines exchanged", edited(46, 2, {lines[47], lines[46]}), RuleCode::kLinesExchanged},
      {"a line broken in two",
       edited(13, 1, {lines[13].substr(0, 10) + "\r\n", lines[13].substr(10)}),
       RuleCode::kSplitLine},
      {"a line broken inside a quoted name",
       edited(4, 1, {lines[4].substr(0, 9) + "\r\n", lines[4].substr(9)}), RuleCode::kSplitLine},
      {"the owner folded before its reading",
       edited(1, 1, {lines[1].substr(0, 10) + "\r\n", lines[1].substr(10)}),
       RuleCode::kSplitLine},
      {"the designations folded before the enemy",
       edited(7, 1, {lines[7].substr(0, fold(7, "敵［")) + "\r\n", lines[7].substr(fold(7, "敵［"))}),
       RuleCode::kSplitLine},
      {"the designations folded before the friend",
       edited(7, 1, {lines[7].substr(0, fold(7, "味方")) + "\r\n", lines[7].substr(fold(7, "味方"))}),
       RuleCode::kSplitLine},
      {"the designations folded before the team",
       edited(7, 1,
              {lines[7].substr(0, fold(7, "チーム")) + "\r\n", lines[7].substr(fold(7, "チーム"))}),
       RuleCode::kSplitLine},
  };
  for (const auto& row : kRows) {
    const LineFindings found = Found(row.bytes, row.bytes);
    ASSERT_EQ(1u, found.mends.size()) << row.what;
    const Finding& f = found.mends[0];
    EXPECT_EQ(row.code, f.code) << row.what;
    EXPECT_TRUE(f.fixable) << row.what << ": " << f.why_not;
    EXPECT_TRUE(Example() == with_mends(row.bytes, found.mends)) << row.what;
    EXPECT_FALSE(found.second_sheet) << row.what;
  }
}

// An emblem line folded above an empty designation line leaves its second half in the
// designation line's place and the empty line below it, which looks like a blank line too
// many: it is the fold that is named, and the join that gives the sheet back.
TEST(LinesFamily, AnEmblemFoldedAboveAnEmptyDesignationLineIsTheFold) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[7] = "\r\n";
  const std::string meant = Join(lines);
  const std::string emblem = lines[6];
  for (const char* before : {"〔", "［", "借金"}) {
    std::vector<std::string> folded = lines;
    const size_t at = emblem.find(Sjis(before));
    folded[6] = emblem.substr(0, at) + "\r\n";
    folded.insert(folded.begin() + 7, emblem.substr(at));
    const std::string bytes = Join(folded);
    const LineFindings found = Found(bytes, bytes);
    ASSERT_EQ(1u, found.mends.size()) << before;
    EXPECT_EQ(RuleCode::kSplitLine, found.mends[0].code) << before;
    EXPECT_EQ(7, found.mends[0].line) << before;
    EXPECT_TRUE(meant == with_mends(bytes, found.mends)) << before;
  }
  // The designations themselves below the emblem are no half of it: the blank line after
  // them is one too many.
  std::vector<std::string> blank = test::LinesOf(Example());
  blank.insert(blank.begin() + 8, "\r\n");
  const LineFindings found = Found(Join(blank), Join(blank));
  ASSERT_EQ(1u, found.mends.size());
  EXPECT_EQ(RuleCode::kExtraLine, found.mends[0].code);
}

// A block is taken for one pasted twice only where the file holds it so: on a sheet made from
// the file by other mends, what stands there may be a mend's doing, so it is not removed.
TEST(LinesFamily, APastedBlockIsCertainOnlyOnTheFileAsItStands) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  std::vector<std::string> l = lines;
  l.insert(l.begin() + 21, lines.begin() + 17, lines.begin() + 21);
  const std::string bytes = Join(l);
  const LineFindings as_file = Found(bytes, bytes);
  const LineFindings mended = Found(bytes, "another file");
  ASSERT_EQ(1u, as_file.mends.size());
  ASSERT_EQ(1u, mended.mends.size());
  EXPECT_TRUE(as_file.mends[0].fixable);
  EXPECT_FALSE(mended.mends[0].fixable);
  EXPECT_FALSE(mended.mends[0].why_not.empty());
}

// A paste cut off after its first lines, then the whole sheet: the one finding stands where
// the whole sheet begins, and removing the cut lines gives the whole sheet back. A sheet whose
// later lines only repeat a few of its first is no cut paste.
TEST(LinesFamily, APasteCutOffBeforeTheWholeSheetIsNamedWhereTheSheetBegins) {
  const std::string sheet = Example();
  const std::vector<std::string> lines = test::LinesOf(sheet);
  for (size_t cut : {4u, 8u, 17u, 40u, 58u}) {
    const std::string bytes = Join({lines.begin(), lines.begin() + static_cast<long>(cut)}) + sheet;
    const LineFindings found = Found(bytes, bytes);
    ASSERT_EQ(1u, found.mends.size()) << cut;
    EXPECT_EQ(RuleCode::kExtraLine, found.mends[0].code) << cut;
    EXPECT_EQ(static_cast<int>(cut) + 1, found.mends[0].line) << cut;
    EXPECT_TRUE(sheet == with_mends(bytes, found.mends)) << cut;
    EXPECT_FALSE(found.second_sheet) << cut;
  }
  // Eight lines given twice and nothing after them: no whole sheet follows the cut.
  const std::string eight = Join({lines.begin(), lines.begin() + 8});
  for (const Finding& f : Found(eight + eight, eight + eight).mends) {
    EXPECT_EQ(std::string::npos, f.message.find("cut off")) << f.message;
  }
}

// A second sheet after the first is one finding of the whole file, at its first line, which
// names where the second begins; it has no mend.
TEST(LinesFamily, ASecondSheetIsNamedWhereItBegins) {
  std::vector<std::string> second = test::LinesOf(Example());
  second[0] = "4000,100\r\n";
  std::string bytes = Example();
  for (const std::string& line : second) bytes += line;
  const LineFindings found = Found(bytes, bytes);
  EXPECT_TRUE(found.mends.empty());
  ASSERT_TRUE(found.second_sheet);
  EXPECT_EQ(RuleCode::kSecondSheet, found.second.code);
  EXPECT_EQ(1, found.second.line);
  EXPECT_FALSE(found.second.fixable);
  EXPECT_NE(std::string::npos, found.second.message.find("line 60")) << found.second.message;
}

// A sheet pasted twice is read by tova as it stands, its first copy and none of the second:
// no finding, whether the copy follows at once, after blank lines, or with its last lines lost.
TEST(LinesFamily, ASheetPastedTwiceIsQuiet) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  std::string cut = Example();
  for (size_t p = 0; p + 10 < lines.size(); ++p) cut += lines[p];
  // The copy quoted in a mail reply, each line behind "> " (or ">" where it is empty).
  std::string quoted = Example() + "\r\n", quoted_bare = quoted;
  for (const std::string& line : lines) {
    quoted += "> " + line;
    quoted_bare += (line == "\r\n" ? ">" : "> ") + line;
  }
  const struct {
    const char* what;
    std::string bytes;
  } kRows[] = {
      {"the copy at once", Example() + Example()},
      {"the copy after a blank line", Example() + "\r\n" + Example()},
      {"the copy after three blank lines, blank lines behind it",
       Example() + "\r\n\r\n\r\n" + Example() + "\r\n\r\n"},
      {"the copy without its last ten lines", cut},
      {"the copy quoted behind > and a blank", quoted},
      {"the copy quoted, its empty lines behind a bare >", quoted_bare},
  };
  for (const auto& row : kRows) {
    const LineFindings found = Found(row.bytes, row.bytes);
    EXPECT_TRUE(found.mends.empty()) << row.what;
    EXPECT_FALSE(found.second_sheet) << row.what << ": " << found.second.message;
  }
}

// A weapon slot's four lines in another order, every order of them, checked whole: where one
// order fits the lines (the slot's third line tells itself from the second by a figure past
// two digits or a sign), the certain mends give the sheet back byte for byte; where its second
// and third lines are alike, nothing is mended.
TEST(LinesFamily, ASlotsLinesAreReorderedOnlyWhereOneOrderFits) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  std::vector<std::string> alike = lines;  // slot 6's credit 30: its lines 2 and 3 alike
  alike[39] = "0,0,0,0,0,3,1,5,30,0\r\n";
  const struct {
    const char* what;
    const std::vector<std::string>& lines;
    size_t top;
    bool told_apart;
  } kSlots[] = {
      {"slot 1", lines, 17, true},
      {"slot 4, a negative figure", lines, 29, true},
      {"slot 6, its lines 2 and 3 alike", alike, 37, false},
  };
  CheckSession session;
  for (const auto& slot : kSlots) {
    const std::string meant = Join(slot.lines);
    std::vector<size_t> order = {0, 1, 2, 3};
    while (std::next_permutation(order.begin(), order.end())) {
      std::vector<std::string> l = slot.lines;
      for (size_t i = 0; i < 4; ++i) l[slot.top + i] = slot.lines[slot.top + order[i]];
      const std::string bytes = Join(l);
      const std::string named = std::string(slot.what) + " in the order " +
                                std::to_string(order[0]) + std::to_string(order[1]) +
                                std::to_string(order[2]) + std::to_string(order[3]);
      // Judged as --fix judges them: the mends that are certain, together.
      std::vector<const Finding*> certain;
      const EntryCheck check = check_entry_bytes(session, bytes, "RSK01.TXT");
      for (const Finding& f : check.findings) {
        if (f.fixable) certain.push_back(&f);
      }
      if (certain.empty()) continue;
      EXPECT_TRUE(slot.told_apart) << named << ": " << certain[0]->message;
      EXPECT_TRUE(meant == with_mends(bytes, certain)) << named << ": " << certain[0]->message;
    }
  }
  // The orders in which one line, or the slot's first or last, stands elsewhere: mended.
  const std::vector<std::vector<size_t>> kMended = {
      {0, 2, 3, 1}, {0, 3, 1, 2}, {1, 2, 0, 3}, {3, 0, 1, 2}, {3, 2, 1, 0}, {2, 3, 0, 1}};
  for (const std::vector<size_t>& order : kMended) {
    std::vector<std::string> l = lines;
    for (size_t i = 0; i < 4; ++i) l[17 + i] = lines[17 + order[i]];
    const std::string bytes = Join(l);
    const LineFindings found = Found(bytes, bytes);
    ASSERT_EQ(1u, found.mends.size()) << order[0] << order[1] << order[2] << order[3];
    EXPECT_TRUE(found.mends[0].fixable) << found.mends[0].why_not;
    EXPECT_TRUE(Example() == with_mends(bytes, found.mends)) << found.mends[0].message;
  }
}

// Two read lines joined into one, the line end between them lost: named as joined, at the
// joined line, and never mended, whether the two values at the join ran together or a comma
// stands between them.
TEST(LinesFamily, TwoLinesJoinedAreNamedWithoutAMend) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  auto joined = [&](size_t at, const std::string& between) {
    std::vector<std::string> l = lines;
    l[at] = l[at].substr(0, l[at].size() - 2) + between + l[at + 1];
    l.erase(l.begin() + static_cast<long>(at + 1));
    return Join(l);
  };
  const struct {
    const char* what;
    std::string bytes;
    int line;
  } kRows[] = {
      {"slot 2's first two lines", joined(21, ""), 22},
      {"slot 3's first two lines, a comma between", joined(25, ","), 26},
      {"slot 1's second and third lines", joined(18, ""), 19},
      {"the stance and TR lines", joined(46, ","), 47},
  };
  for (const auto& row : kRows) {
    const LineFindings found = Found(row.bytes, row.bytes);
    ASSERT_FALSE(found.mends.empty()) << row.what;
    const Finding& f = found.mends[0];
    EXPECT_EQ(RuleCode::kMissingLine, f.code) << row.what << ": " << f.message;
    EXPECT_EQ(row.line, f.line) << row.what << ": " << f.message;
    EXPECT_NE(std::string::npos, f.message.find("joined into one")) << row.what << ": " << f.message;
    EXPECT_FALSE(f.fixable) << row.what;
    EXPECT_FALSE(f.why_not.empty()) << row.what;
  }
}

// A slot's lines told apart: its first line by its quoted name and fourteen values, its fourth
// by three, its second and third by what their numbers may be.
TEST(LinesFamily, SlotOrdersAreCountedByShapeAndNumbers) {
  const struct {
    const char* what;
    SlotLines lines;
    int by_shape, by_values;
    SlotOrder first;
  } kRows[] = {
      {"in order", {"\"a\",\"b\",\"c\",1,1,1,1,1,1,1,1,1,1,1", "3,4,5,6,7,8,9,9,9,2",
                    "1,0,0,2,3,5,1,12,1500,10", "1,0,1"}, 2, 1, {0, 1, 2, 3}},
      {"the third line first", {"1,0,0,2,3,5,1,12,1500,10", "\"a\",\"b\",\"c\",1,1,1,1,1,1,1,1,1,1,1",
                    "3,4,5,6,7,8,9,9,9,2", "1,0,1"}, 2, 1, {1, 2, 0, 3}},
      {"a negative figure tells the third line",
       {"\"a\",1,1,1,1,1,1,1,1,1,1,1,1,1", "1,0,1", "0,0,-1,1,20,20,2,15,20,0",
        "12,12,12,12,12,12,12,12,12,5"}, 2, 1, {0, 3, 2, 1}},
      {"the second and third alike", {"\"a\",1,1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1",
                    "0,0,0,0,0,3,1,5,30,0", "0,1,1"}, 2, 2, {0, 1, 2, 3}},
      {"a line that fits no place", {"\"a\",1,1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1",
                    "\"x\"", "0,1,1"}, 0, 0, {0, 0, 0, 0}},
  };
  for (const auto& row : kRows) {
    SlotOrder order{};
    EXPECT_EQ(row.by_shape, slot_orders(row.lines, false, &order)) << row.what;
    order = SlotOrder{};
    EXPECT_EQ(row.by_values, slot_orders(row.lines, true, &order)) << row.what;
    EXPECT_EQ(row.first, order) << row.what;
  }
}

// A line longer than tova reads is cut at 268 bytes, never within a double-byte character:
// the finding points at the first byte left out, and the edit removes the rest of the line.
TEST(LinesFamily, LongLinesAreCutAtAWholeCharacter) {
  const struct {
    std::string text;
    size_t kept;  // bytes of the line before the cut
  } kRows[] = {
      {std::string(300, 'x'), 268},
      {std::string(267, 'x') + Sjis("あい"), 267},  // あ would end at byte 269
      {std::string(266, 'x') + Sjis("あい"), 268},
      {std::string(268, 'x'), 0},  // fits: no finding
  };
  for (const auto& row : kRows) {
    std::vector<std::string> lines = test::LinesOf(Example());
    lines[20] = row.text + "\r\n";
    const std::string bytes = Join(lines);
    const std::vector<Finding> found = long_line_mends(bytes);
    if (row.kept == 0) {
      EXPECT_TRUE(found.empty()) << row.text.size();
      continue;
    }
    ASSERT_EQ(1u, found.size()) << row.text.size();
    const Finding& f = found[0];
    EXPECT_EQ(RuleCode::kLongLine, f.code);
    EXPECT_EQ(21, f.line);
    EXPECT_EQ(static_cast<int>(row.kept) + 1, f.column) << row.text.size();
    EXPECT_EQ(row.text.size() - row.kept, f.length) << row.text.size();
    EXPECT_EQ(bytes.find(row.text) + row.kept, f.offset) << row.text.size();
    EXPECT_FALSE(f.fixable);
  }
}

// A sheet saved double-spaced is one finding of the whole file whose mend gives the sheet back
// byte for byte; a sheet that only looks like one (a line of text where a blank belongs, too
// few lines, blank lines everywhere) is not.
TEST(LinesFamily, ADoubleSpacedSheetIsMendedAsAWhole) {
  const std::vector<std::string> lines = test::LinesOf(Example());
  auto spaced = [&](const std::string& blank) {
    std::vector<std::string> out;
    for (const std::string& line : lines) out.insert(out.end(), {line, blank});
    return out;
  };
  std::vector<std::string> one_filled = spaced("\r\n");
  one_filled[61] = "x\r\n";
  const std::vector<std::string> doubled = spaced("\r\n");
  const std::vector<std::string> shorter(doubled.begin(), doubled.begin() + 100);
  const struct {
    const char* what;
    std::string bytes;
    bool found;
  } kRows[] = {
      {"CR LF", Join(spaced("\r\n")), true},
      {"LF between CR LF lines", Join(spaced("\n")), true},
      {"a line of text where a blank belongs", Join(one_filled), false},
      {"fewer lines than a sheet", Join(shorter), false},
      {"blank lines only", std::string(240, '\n'), false},
      {"the sheet as written", Example(), false},
  };
  for (const auto& row : kRows) {
    Finding f;
    std::string single;
    const bool found = double_spaced(Sheet(row.bytes), &f, &single);
    ASSERT_EQ(row.found, found) << row.what;
    if (!found) continue;
    EXPECT_EQ(RuleCode::kExtraLine, f.code) << row.what;
    EXPECT_EQ(2, f.line) << row.what;
    EXPECT_TRUE(f.fixable) << row.what;
    EXPECT_TRUE(Example() == with_mends(row.bytes, {f})) << row.what;
    EXPECT_TRUE(mend_keeps_meaning(f, row.bytes)) << row.what;
  }
}

}  // namespace
}  // namespace tova
