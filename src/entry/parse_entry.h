// Turning a loaded line table into the entry record: the five parsers in their fixed order.

#ifndef TOVA_ENTRY_PARSE_ENTRY_H_
#define TOVA_ENTRY_PARSE_ENTRY_H_

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

// Fills every parsed field of entry from lines, in the order pilot and owner, machine and
// equipment, weapon slots (which need the machine's reaction), stance and TR, designations.
// The derived figures are left to the ratings. The lines are read, not changed.
void parse_entry(LineTable& lines, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_PARSE_ENTRY_H_
