// Line-shape matching: how well a sheet's physical lines fit the shapes of the 59 entry lines
// (a money line of two numbers, a quoted pilot name with eight values after it, a weapon slot's
// fourteen values, ...), so that a missing, extra or split line, and a header without its
// second line or with its marker misspelt, is found where it happens.

#ifndef TOVA_CHECK_LINE_SHAPES_H_
#define TOVA_CHECK_LINE_SHAPES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/mend.h"
#include "check/sheet.h"

namespace tova {

// Whether text looks like a line written for entry line `line`; lines that tova does not read
// have no shape and fit anything.
bool fits_shape(int line, const std::string& text);

// How many of the shaped entry lines fit, reading entry line 0 from physical line first.
int shape_score(const Sheet& sheet, size_t first);

// What the entry line is called in a message: "the pilot line (entry line 4)".
std::string entry_line_role(int line);

// A change of the sheet's line structure (a mend of its bytes), and where its lines then stand.
struct StructureMend {
  Mend mend;
  enum Kind { kInsert, kDelete, kJoin, kHeaderMarker } kind;
  size_t at;  // the physical line (from 0) inserted before, deleted, joined with the next
};

// The one change of lines (a line inserted, removed or joined, or the header mended) that
// makes the most entry lines fit their shapes, if it makes at least two more fit; first is
// the physical line of entry line 0 as tova reads it.
std::vector<StructureMend> structure_mends(const Sheet& sheet, size_t first);

}  // namespace tova

#endif  // TOVA_CHECK_LINE_SHAPES_H_
