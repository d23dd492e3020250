// tova-check's analysis of one entry file. It reads the sheet twice: as tova reads it (tova's
// own loader, parsers, ratings and writers) and as the player meant it (the file's encoding
// and line ends named, the lines aligned as a whole to the 59 entry lines, every value judged
// by its kind and the recognised mistakes mended), and reports a mend only when tova's report
// of the mended sheet differs from its report of the sheet as it stands: one finding per
// cause, at the line and column of the file as it stands.
//
// entry_check.cc holds the stages and the judging of their mends; the rules are found by
// their families in family/ (file, lines, values, contradictions, report), each entered by
// the stage that looks at what it is about; fix_rounds.cc holds the rounds of --fix.

#ifndef TOVA_CHECK_ENTRY_CHECK_H_
#define TOVA_CHECK_ENTRY_CHECK_H_

#include <string>
#include <string_view>
#include <vector>

#include "check/check_session.h"
#include "check/finding.h"
#include "check/rules.h"
#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/roster_row.h"

namespace tova {

struct EntryCheck {
  bool readable = true;
  std::string error;  // why the file could not be read
  std::vector<Finding> findings;
  EntryRecord entry;  // as tova parses it
  RosterRow roster;   // as the roster reads it
  LoadTrace trace;
  // Figures of items named as none that the report leaves out either way: no finding, as
  // they change nothing the player sees, but a sign of values read out of their places, which
  // the certainty check weighs when two readings of the lines fit alike.
  int unshown = 0;
};

// Checks an entry file's bytes, labelled label, with what session remembers of sheets checked
// before (which changes no finding, only the time taken). Every finding's line, column and mend
// offset are in bytes as given; a mend is fixable only when its edit applies to them and no fault
// that moves its line is left unmended.
EntryCheck check_entry_bytes(CheckSession& session, std::string_view bytes,
                             const std::string& label);

// check_entry_bytes as the stages find it, before the certainty of its mends is judged
// (mend_certainty.h), which checks the mended sheet again this way.
EntryCheck found_entry_check(CheckSession& session, std::string_view bytes,
                             const std::string& label);

// --fix: the sheet with every certain mend made, and the findings of the file AS IT STANDS
// (lines, columns and offsets in the original file), each with .fixed true exactly when the
// returned bytes hold its mend.
struct FixOutcome {
  std::string bytes;
  std::vector<Finding> findings;
};
FixOutcome fix_entry_bytes(CheckSession& session, std::string_view bytes, const std::string& label);

// fix_entry_bytes given check, the check of bytes as they stand; the check of the bytes it
// returns is left in *after (the work --fix does once, not again).
FixOutcome fix_checked_bytes(CheckSession& session, std::string_view bytes,
                             const std::string& label, const EntryCheck& check, EntryCheck* after);

}  // namespace tova

#endif  // TOVA_CHECK_ENTRY_CHECK_H_
