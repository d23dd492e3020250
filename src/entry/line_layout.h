// The layout of an entry sheet, the one description of the format that the parsers' tests hold
// against the parsers and that tova-check reads sheets by: what each of the 59 lines is for,
// which lines no reader looks at, and for every value tova reads its line and place, how the
// parser cuts it (the delimiters of its split), its kind, the width of its column in the
// report and how long the format lets it be; for lines 6 and 7 the brackets, labels, markers
// and windows.

#ifndef TOVA_ENTRY_LINE_LAYOUT_H_
#define TOVA_ENTRY_LINE_LAYOUT_H_

#include <string>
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

struct ValueLayout {
  ValueCut cut;
  ValueKind kind;
  const char* label;
  int report_width = 0;  // the width the report cuts or fills it to; 0: printed as it stands
  int capacity = 0;      // the longest value the format allows, in bytes; 0: no limit
  bool read = true;      // false: no reader uses it
  bool negative = true;  // false: the format has no negative figure here
  const char* inner = nullptr;  // a delimiter inside the value that a reader cuts it at (／)
  bool zero_rule = false;       // a first byte "0" names no such item
};

struct LineLayout {
  int line;          // entry line, 0 to 58
  std::string role;  // "pilot line", "weapon slot 2 (first line)", ...
  std::vector<ValueLayout> values;
  int slot = 0;  // 1 to 6 on the lines of a weapon slot
};

// The delimiter set of a cut.
const char* delimiters_of(ValueCut cut);

// Every line read value by value, in line order: 4, 8, 10, 12 to 17, ..., 40, 46 to 49, 51
// and 58 (lines 0, 1, 6 and 7 are read by patterns of their own, described below).
const std::vector<LineLayout>& line_layouts();

// The layout of entry line `line`, or nullptr.
const LineLayout* layout_of_line(int line);

// What entry line `line` is for: "money line", "pilot line", "line that tova does not read".
std::string line_role(int line);

// Whether no reader looks at entry line `line` (lines 2, 3, 5, 9, 11, 41 to 45, 50, 52 to 57).
bool is_unread_line(int line);

// Line 0: the machine value and the cash, scanned as two decimal numbers "%ld,%ld".
const std::vector<ValueLayout>& money_layout();

// Line 1: the owner's name, cut at a double quote or "(".
const ValueLayout& owner_layout();

// Line 6: a value between an opening and a closing bracket, each looked for from the start of
// the line; read_bytes is how many bytes of the text count (the emblem), 0 for all.
struct BracketLayout {
  const char* open;   // Shift-JIS
  const char* close;  // Shift-JIS
  ValueKind kind;
  const char* label;
  int read_bytes;
};
const std::vector<BracketLayout>& emblem_line_layout();

// Line 7: a designation behind its marker (the last character of its label and "［"), read
// in the window of bytes behind the marker up to "］".
struct DesignationLayout {
  const char* label;   // Shift-JIS, as the sheet writes it: 出現位置, 敵, 同盟, 味方, チーム
  const char* marker;  // Shift-JIS: 置［ 敵［ 盟［ 方［ ム［
  int window;
  const char* what;  // "appearance position", ...
};
const std::vector<DesignationLayout>& designation_layout();

}  // namespace tova

#endif  // TOVA_ENTRY_LINE_LAYOUT_H_
