// The layout of an entry sheet, the one description of the format that the parsers' tests hold
// against the parsers and that tova-check reads sheets by: what each of the 59 lines is for,
// which lines no reader looks at, and for every value tova reads its line and place, how the
// parser cuts it (the delimiters of its split), its kind, the width of its column in the
// report and how long the format lets it be; for lines 6 and 7 the brackets, labels, markers
// and windows. Readers find a value by its label (value_place), not by its place.

#ifndef TOVA_ENTRY_LINE_LAYOUT_H_
#define TOVA_ENTRY_LINE_LAYOUT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

// How the parser cuts a value: the delimiter set of its split.
enum class ValueCut { kQuoteComma, kComma, kQuote, kNewline, kRest, kQuoteParen };

// What tova reads a value as.
enum class ValueKind {
  kDecimal,          // decimal reading: blanks, an ASCII sign, ASCII digits
  kFullwidthNumber,  // full-width digits ０ to ９ only
  kQuotedText,       // a text in ASCII double quotes
  kBareText,         // a text written without quotes
  kBracketed,        // a text between two full-width brackets
  kMarker,           // a text whose characters at even bytes are looked for (an attribute)
  kCode,             // one of a few exact codes ("LC", "WC")
};

// How a line is read.
enum class LineReading {
  kValues,      // value by value, each cut by its delimiters in turn
  kScan,        // two decimal numbers scanned as "%ld,%ld" (line 0)
  kFirstValue,  // one value, cut from the start of the line (line 1, the owner)
  kBrackets,    // each value between its brackets, looked for from the line's start (line 6)
  kMarkers,     // each value behind its marker, in a window of bytes (line 7)
};

struct ValueLayout {
  ValueCut cut;
  ValueKind kind;
  const char* label;
  int report_width = 0;         // the width the report cuts or fills it to; 0: printed as it stands
  int capacity = 0;             // the longest value the format allows, in bytes; 0: no limit
  bool read = true;             // false: no reader uses it
  bool negative = true;         // false: the format has no negative figure here
  const char* inner = nullptr;  // a delimiter inside the value that a reader cuts it at (／)
  bool zero_rule = false;       // a first byte "0" names no such item
  // Lines 6 and 7 (Shift-JIS): the opening bracket, or the marker behind a designation's
  // label (the label's last character and ［), and the closing bracket.
  const char* open = nullptr;
  const char* close = nullptr;
  int read_bytes = 0;             // line 6: how many bytes of the text count, 0 for all
  const char* written = nullptr;  // line 7: the label as the sheet writes it (Shift-JIS)
  int window = 0;                 // line 7: the bytes behind the marker in which it is read
};

struct LineLayout {
  int line;          // entry line, 0 to 58
  std::string role;  // "pilot line", "weapon slot 2 (first line)", ...
  std::vector<ValueLayout> values;
  int slot = 0;  // 1 to 6 on the lines of a weapon slot
  LineReading reading = LineReading::kValues;
};

// The delimiter set of a cut.
const char* delimiters_of(ValueCut cut);

// Every line that tova reads, in line order: 0, 1, 4, 6 to 8, 10, 12 to 17, ..., 40, 46 to 49,
// 51 and 58. Lines 0, 1, 6 and 7 have readings of their own (LineLayout::reading).
const std::vector<LineLayout>& line_layouts();

// The roles of a weapon slot's four lines, with {1} for the slot's number.
extern const char* const kSlotLineRoles[];

// The layout of entry line `line`, or nullptr for a line that tova does not read.
const LineLayout* layout_of_line(int line);

// The one line read in this way (a reading other than kValues).
const LineLayout& line_read_as(LineReading reading);

// What entry line `line` is for: "money line", "pilot line", "line that tova does not read".
std::string line_role(int line);

// Whether no reader looks at entry line `line` (lines 2, 3, 5, 9, 11, 41 to 45, 50, 52 to 57).
bool is_unread_line(int line);

// Where a value stands: its entry line, its place among the line's values, its layout.
struct ValuePlace {
  int line = -1;
  size_t index = 0;
  const ValueLayout* value = nullptr;
};

// The value labelled `label` (in English, as the layout names it; of weapon slot `slot`, 1 to
// 6, for the values of a slot's lines): how a reader finds a value, "wins" and not the seventh
// value of line 4. A label that the layout holds more than once outside the slots ("value 2")
// or not at all gives line -1.
ValuePlace value_place(std::string_view label, int slot = 0);

}  // namespace tova

#endif  // TOVA_ENTRY_LINE_LAYOUT_H_
