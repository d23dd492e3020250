// The findings of tova-check's stages, each where its stage found it, and how they are taken
// back to the lines and columns of the file once the check of a sheet is done.

#ifndef TOVA_CHECK_STAGED_FINDING_H_
#define TOVA_CHECK_STAGED_FINDING_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/mail/mail_text.h"
#include "check/offset_map.h"
#include "check/sheet.h"

namespace tova {

// Where a finding stands in the bytes of a later stage, before it is taken back to the file.
struct Staged {
  Finding finding;
  size_t stage;        // the maps_ taken back through: maps_[0 .. stage)
  size_t point;        // the byte it points at in its stage's bytes
  int moves_from = 0;  // a fault of the lines: the first line (from 1) it moves, in the file
  size_t other_point = std::string::npos;  // a contradiction's other place there, or npos
};

// The staged_findings, moved out, at their places in the file original: each point taken back
// through maps[0 .. stage), or, where the rest was checked on the sheet converted to Shift-JIS
// (converted, else null), placed on that sheet. A mend whose bytes do not come back whole, or
// that stands behind a fault of the lines left unmended, is no longer certain; the findings
// that the mail around the sheet hides are dropped.
std::vector<Finding> findings_in_file(const std::string& original,
                                      const std::vector<OffsetMap>& maps, const Sheet* converted,
                                      const MailPlace& around, std::vector<Staged>* staged_findings);

}  // namespace tova

#endif  // TOVA_CHECK_STAGED_FINDING_H_
