// The line layouts against the parsers: on every laid-out line, each value the layout names
// changes the entry's report block when it changes, each "value N" (unused) changes nothing,
// and a value appended after the last one changes nothing.

#include "entry/line_layout.h"

#include <cstdio>
#include <set>
#include <string>

#include "entry/designation_line.h"
#include "entry/parse_entry.h"
#include "gtest/gtest.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "test_util.h"

namespace tova {
namespace {

// Lines 6 and 7 are read by brackets and markers, not value by value: the bracket test below
// holds them.
bool ByBracketsOrMarkers(const LineLayout& layout) {
  return layout.reading == LineReading::kBrackets || layout.reading == LineReading::kMarkers;
}

std::string Canonical(const ValueLayout& value, bool changed) {
  const std::string label = value.label;
  if (value.kind != ValueKind::kQuotedText && value.kind != ValueKind::kMarker &&
      value.kind != ValueKind::kCode)
    return changed ? "10" : "1";
  if (label == "sensor type") return changed ? "\"LC\"" : "\"T\"";
  if (label == "プロコマ") return test::Sjis(changed ? "\"T／B\"" : "\"T／A\"");
  return changed ? "\"U\"" : "\"T\"";
}

std::string LineWith(const LineLayout& layout, size_t changed, const std::string& tail = "");

// The report block of an entry whose laid-out lines hold their plain values, but line `line`
// holds text.
std::string BlockOf(int line, const std::string& text) {
  LineTable lines = test::MakeLines({});
  for (const LineLayout& layout : line_layouts()) {
    if (ByBracketsOrMarkers(layout)) continue;
    const std::string plain = LineWith(layout, layout.values.size());
    std::snprintf(lines.line(layout.line), kLineSlotSize, "%s", plain.c_str());
  }
  std::snprintf(lines.line(line), kLineSlotSize, "%s", text.c_str());
  EntryRecord entry;
  parse_entry(lines, entry);
  rate_entry(entry);
  std::string block;
  write_entry_block(1, "x", entry, &block);
  return block;
}

std::string LineWith(const LineLayout& layout, size_t changed, const std::string& tail) {
  std::string text;
  for (size_t j = 0; j < layout.values.size(); ++j) {
    if (j > 0) text += ",";
    text += Canonical(layout.values[j], j == changed);
  }
  return text + tail + "\n";
}

TEST(LineLayout, NamesEveryValueTheParsersTakeAtItsPosition) {
  for (const LineLayout& layout : line_layouts()) {
    if (ByBracketsOrMarkers(layout)) continue;
    const std::string plain = BlockOf(layout.line, LineWith(layout, layout.values.size()));
    for (size_t j = 0; j < layout.values.size(); ++j) {
      const ValueLayout& value = layout.values[j];
      const bool unused = !value.read;
      const std::string changed = BlockOf(layout.line, LineWith(layout, j));
      EXPECT_EQ(unused, changed == plain) << layout.role << ": " << value.label;
    }
    // The armour parts are printed as they stand, so the last one shows the line's newline
    // only when it ends the line.
    if (layout.line == 13) continue;
    EXPECT_TRUE(plain == BlockOf(layout.line, LineWith(layout, layout.values.size(), ",10")))
        << layout.role << ": a value after the last one is read";
  }
}

// The report widths of the table are the widths the parsers cut the names to: a name one
// byte longer than its width reads as the name of its width, one byte shorter does not.
TEST(LineLayout, ReportWidthsAreTheParsersWidths) {
  int tested = 0;
  for (const LineLayout& layout : line_layouts()) {
    for (size_t j = 0; j < layout.values.size(); ++j) {
      const ValueLayout& value = layout.values[j];
      if (value.report_width == 0) continue;
      auto block = [&](int length) {
        std::string text;
        for (size_t k = 0; k < layout.values.size(); ++k) {
          if (k > 0) text += ",";
          text += k == j ? "\"" + std::string(static_cast<size_t>(length), 'A') + "\""
                         : Canonical(layout.values[k], false);
        }
        return BlockOf(layout.line, text + "\n");
      };
      const int width = value.report_width;
      EXPECT_TRUE(block(width) == block(width + 1)) << layout.role << ": " << value.label;
      EXPECT_FALSE(block(width - 1) == block(width)) << layout.role << ": " << value.label;
      ++tested;
    }
  }
  // The owner, pilot, frame, COM, MD, sensor, auxiliary movement, escape device, amplifier and
  // mechanic names, and the six weapons' names and attributes.
  EXPECT_EQ(22, tested);
}

// Line 6's brackets and line 7's markers and windows as the parsers read them.
TEST(LineLayout, BracketsAndDesignationsAreThoseTheParsersRead) {
  for (const ValueLayout& bracket : line_read_as(LineReading::kBrackets).values) {
    const std::string line =
        test::Sjis("紋章") + bracket.open + test::Sjis("１２") + bracket.close + "\n";
    EntryRecord entry;
    LineTable lines = test::MakeLines({{6, line}});
    parse_entry(lines, entry);
    const std::string label = bracket.label;
    if (bracket.kind == ValueKind::kFullwidthNumber) {
      const int32_t read = label == "kills"   ? entry.kills
                           : label == "draws" ? entry.draws
                                              : entry.debt;
      EXPECT_EQ(12, read) << label;
    } else {
      EXPECT_EQ(test::Sjis("１"), entry.emblem) << label;  // read_bytes: its first two bytes
      EXPECT_EQ(2, bracket.read_bytes);
    }
  }
  for (const ValueLayout& d : line_read_as(LineReading::kMarkers).values) {
    // A value that fills the window up to its closing bracket is read whole, one byte more is
    // not.
    const std::string fits(static_cast<size_t>(d.window - 2), 'A');
    const std::string line =
        std::string(d.written) + test::Sjis("［") + fits + test::Sjis("］") + "\n";
    EXPECT_EQ(std::string(d.open), line.substr(std::string(d.written).size() - 2, 4)) << d.label;
    EXPECT_EQ(fits, designation_after(line.c_str(), d.open, static_cast<size_t>(d.window)));
    EntryRecord entry;
    LineTable lines = test::MakeLines({{7, line}});
    parse_entry(lines, entry);
    const std::string all = entry.appear_position + entry.enemy_designation +
                            entry.alliance_designation + entry.friend_designation +
                            entry.team_designation;
    EXPECT_NE(std::string::npos, all.find(fits)) << d.label;
    const std::string longer =
        std::string(d.written) + test::Sjis("［") + fits + "A" + test::Sjis("］") + "\n";
    EXPECT_NE(fits + "A", designation_after(longer.c_str(), d.open, static_cast<size_t>(d.window)));
  }
}

TEST(LineLayout, EveryLineAtMostOnce) {
  for (int line = 0; line < kEntryLineCount; ++line) {
    int count = 0;
    for (const LineLayout& layout : line_layouts()) count += layout.line == line;
    EXPECT_LE(count, 1) << line;
  }
  // The lines that no reader looks at are those the layout leaves out.
  const std::set<int> unread = {2, 3, 5, 9, 11, 41, 42, 43, 44, 45, 50, 52, 53, 54, 55, 56, 57};
  for (int line = 0; line < kEntryLineCount; ++line) {
    EXPECT_EQ(unread.count(line) == 1, is_unread_line(line)) << line;
    EXPECT_EQ(unread.count(line) == 1, layout_of_line(line) == nullptr) << line;
  }
  EXPECT_FALSE(is_unread_line(-1));
  EXPECT_FALSE(is_unread_line(kEntryLineCount));
  ASSERT_NE(nullptr, layout_of_line(37));
  EXPECT_EQ(6, layout_of_line(37)->slot);
  // Each reading of its own is that of one line.
  EXPECT_EQ(0, line_read_as(LineReading::kScan).line);
  EXPECT_EQ(1, line_read_as(LineReading::kFirstValue).line);
  EXPECT_EQ(6, line_read_as(LineReading::kBrackets).line);
  EXPECT_EQ(7, line_read_as(LineReading::kMarkers).line);
}

// Readers find values by their labels: each label the checks ask for stands once (once per
// slot for a slot's values), where the parsers read it; "value N" stands on several lines
// and is found nowhere.
TEST(LineLayout, ValuesAreFoundByTheirLabels) {
  static const struct {
    const char* label;
    int slot;
    int line;
    size_t index;
  } kCases[] = {
      {"machine value", 0, 0, 0},
      {"owner", 0, 1, 0},
      {"pilot name", 0, 4, 0},
      {"wins", 0, 4, 6},
      {"emblem", 0, 6, 0},
      {"draws", 0, 6, 2},
      {"team designation", 0, 7, 4},
      {"frame", 0, 8, 0},
      {"amplifier", 0, 48, 0},
      {"防御", 0, 46, 0},
      {"静止", 0, 46, 2},
      {"machine name", 0, 49, 0},
      {"hit value 1", 1, 17, 5},
      {"hit value 9", 6, 37, 13},
      {"Credit", 3, 27, 8},
      {"value 2", 0, -1, 0},
      {"no such value", 0, -1, 0},
      {"hit value 1", 0, -1, 0},
  };
  for (const auto& c : kCases) {
    const ValuePlace place = value_place(c.label, c.slot);
    EXPECT_EQ(c.line, place.line) << c.label << " of slot " << c.slot;
    if (c.line < 0) continue;
    EXPECT_EQ(c.index, place.index) << c.label;
    ASSERT_NE(nullptr, place.value);
    EXPECT_STREQ(c.label, place.value->label);
  }
}

}  // namespace
}  // namespace tova
