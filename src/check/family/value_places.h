// Values that stand where tova does not read them, though no quote, comma or bracket is out
// of place: an indented line, whose blanks tova reads as its first value; numbers of the
// emblem line that tova reads in part or not at all (more than five digits, a 万 or a
// separator behind them, a ： missing, doubled or standing elsewhere, kills or draws without
// their brackets); a TR written on a weapon slot's fourth line, a filled slot whose fourth
// line is blank, a プロコマ without its ／. Part of the values family.

#ifndef TOVA_CHECK_FAMILY_VALUE_PLACES_H_
#define TOVA_CHECK_FAMILY_VALUE_PLACES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "entry/line_layout.h"

namespace tova {

// The findings of sheet's lines, where physical[i] is the physical line (from 0) that tova
// reads as entry line i, or -1. Mends go to *mends: the blanks of an indented line taken away,
// numbers of the emblem line written as tova reads them where what was meant is certain;
// findings whose meaning is open go to *notes. A place that one of known (the mends found
// before) touches is left to it.
void place_findings(const Sheet& sheet, const std::vector<int>& physical,
                    const std::vector<Finding>& known, std::vector<Finding>* mends,
                    std::vector<Finding>* notes);

// The blanks and tabs an entry line of layout begins with, where they are the indentation
// that the indented-line rule finds: the line's first value is a text and something follows
// them. 0 otherwise. The other value rules leave such a line to that rule until it is mended,
// as the line's values are not where they stand.
size_t indentation(const std::string& line, const LineLayout& layout);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_VALUE_PLACES_H_
