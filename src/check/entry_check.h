// tova-check's analysis of one entry file: it loads and parses the entry with tova's own
// loader and parsers, then looks at the raw lines for everything that makes tova report
// something other than what the sheet seems to say (shifted values, cut names, unread
// digits, lines pushed down) and says so, one finding per problem.

#ifndef TOVA_CHECK_ENTRY_CHECK_H_
#define TOVA_CHECK_ENTRY_CHECK_H_

#include <string>
#include <vector>

#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/roster_row.h"

namespace tova {

struct Finding {
  int line;             // 1-based line of the file
  std::string message;  // UTF-8
};

struct EntryCheck {
  bool readable = true;
  std::string error;  // why the file could not be read
  std::vector<Finding> findings;
  EntryRecord entry;  // as tova parses it
  RosterRow roster;   // as the roster reads it
  LoadTrace trace;
};

// Checks the entry file name.
EntryCheck check_entry(const std::string& name);

}  // namespace tova

#endif  // TOVA_CHECK_ENTRY_CHECK_H_
