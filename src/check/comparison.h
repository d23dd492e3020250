// What tova's report shows of an entry sheet, to compare the sheet as it stands with the
// sheet as the player meant it: a finding is real only where the two reports differ.

#ifndef TOVA_CHECK_COMPARISON_H_
#define TOVA_CHECK_COMPARISON_H_

#include <cstddef>
#include <string>

#include "entry/entry_file.h"

namespace tova {

// The roster row and the block (pilot sheet and both weapon tables) that tova writes for an
// entry file with these bytes, labelled label, as its entry number 1 (Shift-JIS, "\n" line
// ends).
std::string report_projection(const std::string& bytes, const std::string& label);

// report_projection, remembered for the last sheets asked about: the stages of a check ask for
// a sheet's report more than once, and each round of --fix checks a sheet whose report the
// round before has made. The programs check from one thread.
const std::string& remembered_projection(const std::string& bytes, const std::string& label);

// The bytes of the sheets and reports that remembered_projection holds: at most 16 MB and one
// sheet with its report more.
size_t remembered_bytes();

// The line table that tova-check's readings of a sheet load into, one after the other: the
// loader fills every slot, so nothing is left of the sheet loaded before.
LineTable& reading_table();

// The first line where two projections differ, as 「shown」 (UTF-8, trailing blanks dropped),
// with the line the other one has: "the report shows 「…」 instead of 「…」". Empty when they
// are the same.
std::string first_difference(const std::string& shown, const std::string& meant);

}  // namespace tova

#endif  // TOVA_CHECK_COMPARISON_H_
