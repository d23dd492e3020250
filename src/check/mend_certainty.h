// Whether a mend is certain, judged in one place for the mends of every family, after the
// families have found them and before --fix writes one. A mend stays fixable only when
// - the sheet with the mends made, checked again, shows no fault on a line the mend put in,
//   changed or moved that was not on the sheet before (a mend that keeps its own fault, or
//   brings in another, is no mend);
// - it does not take tova's reading of the lines further from the lines of an entry, and a mend
//   of the line structure (or of the line ends) brings it nearer: a sheet whose lines tova
//   reads as the entry lines they were written for keeps its lines;
// - no other edit of the line structure near it fits the sheet as well and gives another
//   report: of two alignments that fit equally, neither is made, and the finding says so;
//   a value mend is not made where joining its line to a neighbour fits the sheet better (a
//   name continued on the next line is not closed where it broke).
// A mend of the line structure that is not made leaves the mends of the lines it moves unmade.

#ifndef TOVA_CHECK_MEND_CERTAINTY_H_
#define TOVA_CHECK_MEND_CERTAINTY_H_

#include <string>
#include <string_view>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/reading_cost.h"

namespace tova {

// Leaves fixable, of the findings of check (the check of bytes as its stages found it), only
// the mends that are certain; each other one gets why_not.
void keep_certain_mends(CheckSession& session, std::string_view bytes, const std::string& label,
                        EntryCheck* check);

}  // namespace tova

#endif  // TOVA_CHECK_MEND_CERTAINTY_H_
