// How far tova's reading of a sheet lies from the lines of an entry sheet, the measure by which
// the mends of the lines are judged: the shape cost of each entry line as tova reads it (for a
// weapon slot's second and third lines, of the same shape, whether their numbers fit them), and
// as much as a line that fits nowhere for each line with text that tova reads past the sheet.

#ifndef TOVA_CHECK_READING_COST_H_
#define TOVA_CHECK_READING_COST_H_

#include <string>

#include "check/check_session.h"

namespace tova {

// A line with text that tova reads past the sheet costs as much as a line that fits nowhere.
inline constexpr int kPastTheSheet = 100;

// The reading cost of bytes: 0 when tova reads every line as the line it was written for.
int reading_cost(CheckSession& session, const std::string& bytes);

// The first entry line (or -1) that tova reads from the lines of after at or past the line
// first (from 1), that fits nowhere there, and that tova did not read so from before; its
// physical line (from 1) in *physical.
int misfit_from(CheckSession& session, const std::string& before, const std::string& after,
                int first, int* physical);

// The shape cost of the entry line that tova reads from the line physical (from 1) of bytes,
// or 0 when tova reads none from it.
int cost_of_line(CheckSession& session, const std::string& bytes, int physical);

}  // namespace tova

#endif  // TOVA_CHECK_READING_COST_H_
