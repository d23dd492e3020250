// Line 46 holds the stance split (防御, 移動, 静止 percentages) and line 47 one TR figure per
// weapon slot.

#ifndef TOVA_ENTRY_STANCE_LINES_H_
#define TOVA_ENTRY_STANCE_LINES_H_

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

// Fills the three stance texts and the tr text of the six weapon slots. The last value of
// each line runs to the newline, so further commas belong to it. Cuts lines 46 and 47.
void parse_stance_and_tr(LineTable& lines, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_STANCE_LINES_H_
