// The pilot sheet of one entry: 19 lines with the entry's number and file label, owner and
// pilot, money, record, modifiers, mechanic, win rate and bounty, then the machine with its
// figures, its equipment and the pilot's designations.

#ifndef TOVA_REPORT_PILOT_SHEET_H_
#define TOVA_REPORT_PILOT_SHEET_H_

#include <string>

#include "entry/entry_record.h"

namespace tova {

// The entry file name without its directory part: the last run of characters that holds
// neither a backslash nor a slash, read as Shift-JIS (the second byte 0x5C of 表 or ソ is part
// of its character, not a separator); separators at the end are passed over; empty for a
// name of separators only.
std::string file_label(const std::string& entry_name);

// Whether the sheet of an entry with this file label shows the pilot's class: the label holds
// "RSK" as three characters of its own (not begun by the second byte R of コ).
bool label_shows_class(const std::string& label);

// Appends to *out the sheet of entry number k, read from the file entry_name.
void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out);

}  // namespace tova

#endif  // TOVA_REPORT_PILOT_SHEET_H_
