// The lines family's findings of lines out of place: two lines exchanged, and the four lines
// of a weapon slot in another order, judged as a whole: the slot's second and third lines have
// the same shape, so the alignment alone cannot tell which order they were meant in.

#ifndef TOVA_CHECK_FAMILY_LINES_SLOTS_H_
#define TOVA_CHECK_FAMILY_LINES_SLOTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/line_shapes.h"
#include "check/rules.h"
#include "check/sheet.h"

namespace tova {

// A finding of rule code at physical line p (from 0) and column (from 1) of sheet.
Finding line_finding(const Sheet& sheet, size_t p, size_t column, RuleCode code,
                     std::string message);

// Physical lines p and p + 1 written for each other's entry lines, entry_line and the next.
Finding exchanged_lines(const Sheet& sheet, size_t p, int entry_line);

// A read line matched where it stands that does not fit its entry line, beside a line that
// tova does not read whose text fits that entry line exactly (the frame line written below
// the line after it; the reaction line a line early, its own line left blank): the mend that
// exchanges the two, for steps[s], or false.
bool exchanged_with_unread(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s,
                           Finding* found);

// The steps of an alignment that read the four lines of a weapon slot: steps [begin, end)
// read the physical lines from `first` on, four of them, as the slot's four entry lines from
// `top` on, whatever they move.
struct SlotSteps {
  size_t begin = 0;
  size_t end = 0;
  size_t first = 0;
  int top = 0;
};

// The slots whose four lines the alignment reads from four lines in a row.
std::vector<SlotSteps> slot_steps(const std::vector<AlignStep>& steps, size_t line_count);

// The mend of the lines of the slot that steps read, or the finding that they are out of
// order and why it is not mended, into *mends; false when the slot's lines are in order or
// what is out of place is better told line by line (no other order of them fits).
bool slot_lines(const Sheet& sheet, const std::vector<AlignStep>& steps, const SlotSteps& slot,
                std::vector<Finding>* mends);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_LINES_SLOTS_H_
