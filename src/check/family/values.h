// The values family: every value of the entry lines read as the player meant it and judged by
// its kind. Its mends are the recognised mistakes (family/value_mender.h); beside them the
// generic value rule finds every value tova reads that is not of its kind and that no mend
// stands on, with what tova reads, and no mend. A value that tova reads as the number it
// plainly means (50%, 7.0, 7勝, ±0, - for none) is of its kind as meant: quiet.

#ifndef TOVA_CHECK_FAMILY_VALUES_H_
#define TOVA_CHECK_FAMILY_VALUES_H_

#include <vector>

#include "check/finding.h"
#include "check/sheet.h"

namespace tova {

class CheckSession;

struct ValueFindings {
  std::vector<Finding> mends;  // judged by the difference they make to tova's report
  std::vector<Finding> kinds;  // the generic value rule's, reported as they are
};

// The values family's entry point: the findings of the values of sheet, where physical[i] is
// the physical line (from 0) that tova reads as entry line i, or -1 when it reads none whole
// there.
ValueFindings value_findings(CheckSession& session, const Sheet& sheet,
                             const std::vector<int>& physical);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_VALUES_H_
