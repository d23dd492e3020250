// The machine part of an entry: frame (line 8), COM, プロコマ and MD (line 10), engine (12),
// additional armour (13), sensor (14), auxiliary movement (15), escape device (16), reaction
// amplifier (48), the machine's name (49), and reaction and mobility (51).

#ifndef TOVA_ENTRY_MACHINE_LINES_H_
#define TOVA_ENTRY_MACHINE_LINES_H_

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

// Fills the machine and equipment fields of entry from its lines.
void parse_machine_lines(LineTable& lines, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_MACHINE_LINES_H_
