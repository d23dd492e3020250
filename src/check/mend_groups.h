// The groups of mends that the judge of certainty treats alike: those that move lines, take in
// the whole file, or take the sheet out of the mail around it.

#ifndef TOVA_CHECK_MEND_GROUPS_H_
#define TOVA_CHECK_MEND_GROUPS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/finding.h"

namespace tova {

// The mends of the lines' rules, which move the lines after them.
bool moves_lines(RuleCode code);

// Whether the edit of f replaces the whole file of size bytes.
bool whole_file(const Finding& f, size_t size);

// Whether two edits of the same bytes would touch the same bytes.
bool overlap(const Finding& a, const Finding& b);

// The mends that take a sheet out of the mail around it: its header lines, attribution,
// quotation and signature.
bool from_mail(RuleCode code);

// The fixable findings of check that which picks, left unmended with why.
void demote_all(EntryCheck* check, bool (*which)(const Finding&), const std::string& why);

// The mends that take a sheet out of a mail are made together or not at all. The mail's
// lines say where the sheet inside begins and ends; they are certain when tova reads the
// sheet inside as an entry sheet, checked again it shows nothing of the mail, and its lines
// are read no further from the entry lines than the file's.
std::string doubt_of_mail(CheckSession& session, std::string_view bytes, const std::string& label,
                          const EntryCheck& check);

}  // namespace tova

#endif  // TOVA_CHECK_MEND_GROUPS_H_
