// The line structure of a sheet: how its physical lines fit the shapes of the 59 entry lines
// (a money line of two numbers, a quoted pilot name with eight values after it, a weapon
// slot's fourteen values, ...), and the one alignment of least cost of the lines to the
// shapes, as diff aligns two texts: each physical line matched to an entry line, left over
// (extra), or missing where an entry line has none, two lines joined into one (a line broken
// in two) or two lines exchanged.

#ifndef TOVA_CHECK_LINE_SHAPES_H_
#define TOVA_CHECK_LINE_SHAPES_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/sheet.h"
#include "entry/entry_file.h"

namespace tova {

// The most lines an alignment looks at from its first: the sheet's 59, and 40 past them within
// which a block pasted twice or lines left out are still found.
constexpr size_t kAlignedLines = kEntryLineCount + 40;

// What the alignment needs to know of a physical line, taken from its text once.
struct LineShape {
  bool empty = true;
  int values = 0;  // values cut at separators (separator_width_at) outside double quotes
  bool first_quoted = false;
  bool first_numeric = false;  // begins (after blanks and a sign) with a digit of either width
  bool first_empty = true;
  bool emblem_brackets = false;       // one of the brackets of line 6 or a look-alike
  bool designation_brackets = false;  // ［ or [
  bool header_marker = false;
  bool designation_marks = false;  // a designation's marker, as 敵［
  bool opens_quoted = false;  // its first byte is a double quote
  bool opens_paren = false;   // it begins with ( or （, as the reading of a name does
  bool ends_comma = false;    // its last byte is a comma
  // Whether it ends inside a double-quoted value, and its values counted as when it begins
  // inside one: a line broken within a quoted name leaves its second half counted so.
  bool ends_quoted = false;
  int values_from_quote = 1;

  bool operator==(const LineShape& o) const {
    return empty == o.empty && values == o.values && first_quoted == o.first_quoted &&
           first_numeric == o.first_numeric && first_empty == o.first_empty &&
           emblem_brackets == o.emblem_brackets &&
           designation_brackets == o.designation_brackets && header_marker == o.header_marker &&
           designation_marks == o.designation_marks &&
           opens_quoted == o.opens_quoted && opens_paren == o.opens_paren &&
           ends_comma == o.ends_comma &&
           ends_quoted == o.ends_quoted && values_from_quote == o.values_from_quote;
  }
};

LineShape shape_of(std::string_view text);

// Whether a line of this shape looks like a line written for entry line `line`; lines that
// tova does not read have no shape and fit anything.
bool fits_shape(int line, const LineShape& shape);
// How badly: 0 when it fits exactly, a little for each value more or fewer, 100 for a line
// that does not fit at all.
int shape_cost(int line, const LineShape& shape);
bool fits_shape(int line, std::string_view text);

// One step of the alignment.
struct AlignStep {
  enum Kind { kMatch, kExtra, kMissing, kJoin, kSwap } kind;
  size_t physical;  // the physical line (from 0) it is at; for kMissing the line it stands before
  int entry_line;   // the entry line matched, or the one missing
};

struct Alignment {
  std::vector<AlignStep> steps;
  int cost = 0;
  int fitting = 0;      // shaped entry lines matched by a line that fits them
  int distinctive = 0;  // of them, lines 6 and 7 and those of seven values or more
  size_t after = 0;     // the first physical line after the sheet
};

// An alignment kept by a check session, under the written key of all it depends on.
struct RememberedAlignment {
  bool made = false;
  std::string key;
  Alignment alignment;
};

// The room an alignment works in, kept by a check session: each alignment writes over what
// the one before left, and allocates none of it again.
struct AlignmentRoom {
  std::vector<int> fits;   // what each line costs as each entry line
  std::vector<int> costs;  // the least cost from each line and entry line on
  std::vector<LineShape> joined;
  std::vector<char> joined_made;
  std::vector<int> extras;  // what each line costs as surplus
};

class CheckSession;

// A shape kept by a check session, under the written key of the line's text.
struct RememberedShape {
  bool made = false;
  std::string key;
  LineShape shape;
};

// shape_of(text), kept by the session for the last lines asked about: the readings of a sheet
// with each of its mends, which the mends' judge compares, share all their lines but one or
// two. The reference holds until the next shape is asked for.
const LineShape& remembered_shape(CheckSession& session, std::string_view text);

// The alignment of least cost of physical lines first, first + 1, ... of the sheet to the entry
// lines 0 to 58; shapes[i] is the shape of physical line i. Kept by the session.
Alignment align_lines(CheckSession& session, const std::vector<LineShape>& shapes,
                      const Sheet& sheet, size_t first);

// How many of the entry lines tova reads fit their shapes when entry line 0 is physical line
// first and no line is out of place.
int shape_score(const std::vector<LineShape>& shapes, size_t first);

// What entry line `line` is called in a message, with the line of the file (physical, from 0)
// where it stands or belongs: "the pilot line (line 5)".
std::string entry_line_role(int line, size_t physical);

}  // namespace tova

#endif  // TOVA_CHECK_LINE_SHAPES_H_
