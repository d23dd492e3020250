// The promise every mend keeps: it changes only how the sheet is written, never what it says.
// A value keeps its meaning (its number, or its text without the quoting), a line structure
// mend removes only blank or repeated lines and adds only empty ones, an encoding mend converts
// without loss, and nothing the player typed as content is deleted.
//
// The judge of that for the tests and the fuzz target, never linked into tova-check: it reads
// the sheet with helpers of its own (sheet_meaning.h), so that it does not share a fault with
// the checker whose mends it judges.

#ifndef TOVA_TESTS_SUPPORT_MEND_MEANING_H_
#define TOVA_TESTS_SUPPORT_MEND_MEANING_H_

#include <string_view>

#include "check/finding.h"

namespace tova {

// Whether the mend of finding, an edit of bytes, keeps what the sheet means. A finding without
// a mend keeps it trivially.
bool mend_keeps_meaning(const Finding& finding, std::string_view bytes);

}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_MEND_MEANING_H_
