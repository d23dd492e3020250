// The contradictions family: what tova prints as written but the game cannot mean: values
// longer than the format allows, a stance split that is not 100, more wins (or wins and
// draws) than battles, negative figures where the format has none. Never mended.

#ifndef TOVA_CHECK_FAMILY_CONTRADICTIONS_H_
#define TOVA_CHECK_FAMILY_CONTRADICTIONS_H_

#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "entry/entry_record.h"

namespace tova {

class CheckSession;

// The family's entry point. physical[i] is the physical line (from 0) that tova reads as entry
// line i, or -1; entry is tova's reading of the sheet.
std::vector<Finding> contradictions(CheckSession& session, const Sheet& sheet,
                                    const std::vector<int>& physical, const EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_CONTRADICTIONS_H_
