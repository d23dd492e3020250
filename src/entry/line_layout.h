// The layout of the entry lines that the parsers read value by value: for each line, its
// values in order, how the parser cuts each one (the delimiters of its split) and what kind
// of value it is. tova-check reads sheets by this description, and the parsers' tests check it
// against what the parsers really take, so the two cannot drift apart.

#ifndef TOVA_ENTRY_LINE_LAYOUT_H_
#define TOVA_ENTRY_LINE_LAYOUT_H_

#include <string>
#include <vector>

namespace tova {

// How the parser cuts a value: the delimiter set of its split.
enum class ValueCut { kQuoteComma, kComma, kQuote, kNewline, kRest };

// What the value is as the sheet writes it: a text in double quotes, a number in ASCII digits,
// or a value written without quotes that the report does not use as a number.
enum class ValueType { kQuotedText, kNumber, kBare };

struct ValueLayout {
  ValueCut cut;
  ValueType type;
  const char* label;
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
// and 58 (lines 0, 1, 6 and 7 are read by patterns of their own).
const std::vector<LineLayout>& line_layouts();

// The layout of entry line `line`, or nullptr.
const LineLayout* layout_of_line(int line);

}  // namespace tova

#endif  // TOVA_ENTRY_LINE_LAYOUT_H_
