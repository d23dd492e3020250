// The owner and pilot part of an entry: money on line 0, the owner on line 1, the pilot's
// name, modifiers and record on line 4, emblem, kills, draws and debt on line 6, and the
// mechanic on line 58.

#ifndef TOVA_ENTRY_PILOT_LINES_H_
#define TOVA_ENTRY_PILOT_LINES_H_

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

// Fills the pilot and owner fields of entry from lines 0, 1, 4, 6 and 58.
void parse_pilot_lines(LineTable& lines, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_PILOT_LINES_H_
