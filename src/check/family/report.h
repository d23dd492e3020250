// The report family: what the report shows cut although the sheet is right as written:
// names longer than their columns, designations longer than tova reads, an emblem of more
// than one character, hit codes past Z. Never mended.

#ifndef TOVA_CHECK_FAMILY_REPORT_H_
#define TOVA_CHECK_FAMILY_REPORT_H_

#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "entry/entry_record.h"
#include "entry/roster_row.h"

namespace tova {

// The family's entry point, on the sheet as meant (its values mended): physical[i] is the
// physical line (from 0) that tova reads as entry line i, or -1; entry and roster are tova's
// reading of it. One finding per rule and place.
std::vector<Finding> report_cuts(const Sheet& meant, const std::vector<int>& physical,
                                 const EntryRecord& entry, const RosterRow& roster);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_REPORT_H_
