// What tova's report shows of an entry sheet, to compare the sheet as it stands with the
// sheet as the player meant it: a finding is real only where the two reports differ.

#ifndef TOVA_CHECK_COMPARISON_H_
#define TOVA_CHECK_COMPARISON_H_

#include <string>

namespace tova {

// The roster row and the block (pilot sheet and both weapon tables) that tova writes for an
// entry file with these bytes, labelled label, as its entry number 1 (Shift-JIS, "\n" line
// ends).
std::string report_projection(const std::string& bytes, const std::string& label);

// The first line where two projections differ, as 「shown」 (UTF-8, trailing blanks dropped),
// with the line the other one has: "the report shows 「…」 instead of 「…」". Empty when they
// are the same.
std::string first_difference(const std::string& shown, const std::string& meant);

}  // namespace tova

#endif  // TOVA_CHECK_COMPARISON_H_
