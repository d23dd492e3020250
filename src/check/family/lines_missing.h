// The lines family's judgement of a missing line: whether another place nearby fits it as
// well, so that an empty line put in cannot be certain to give the meant sheet, and the sign
// of two lines joined on a line above it.

#ifndef TOVA_CHECK_FAMILY_LINES_MISSING_H_
#define TOVA_CHECK_FAMILY_LINES_MISSING_H_

#include <cstddef>
#include <vector>

#include "check/line_shapes.h"
#include "check/sheet.h"

namespace tova {

// The values tova reads from entry line `line` value by value, or 0.
int values_read(int line);

// Whether the one line missing at steps[s] may as well be missing at another place nearby.
bool other_place_fits(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s);

// The column (from 1) of the first quote in physical line q that opens a name right behind a
// value, no separator between (two lines joined there), or 0.
size_t glued_quote(const Sheet& sheet, size_t q);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_LINES_MISSING_H_
