// The contradictions family: what tova prints as written but the game cannot mean: values
// longer than the format allows, a stance split that is not 100, more wins (or wins and
// draws) than battles, negative figures where the format has none; and what the sheet says
// in two places that do not agree: an item named as none (a name beginning with 0) whose
// figures tova still counts or drops, a sensor named as none that keeps its type LC or WC, an
// armour named with parts that add up to 0 or parts without an armour, one name in the enemy
// designation and in the alliance, friend or team designation. Such a finding names both
// places (Finding::other_line). Never mended: nothing says which side is meant.

#ifndef TOVA_CHECK_FAMILY_CONTRADICTIONS_H_
#define TOVA_CHECK_FAMILY_CONTRADICTIONS_H_

#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "entry/entry_record.h"

namespace tova {

class CheckSession;

// The family's entry point. physical[i] is the physical line (from 0) that tova reads as entry
// line i, or -1; entry is tova's reading of the sheet. *unshown, when given, counts the
// items named as none whose figures the report leaves out either way, which are no finding.
std::vector<Finding> contradictions(CheckSession& session, const Sheet& sheet,
                                    const std::vector<int>& physical, const EntryRecord& entry,
                                    int* unshown = nullptr);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_CONTRADICTIONS_H_
