// The block of report text that each entry gets after the roster: its pilot sheet, its weapon
// table and its weapon performance table.

#ifndef TOVA_REPORT_ENTRY_BLOCK_H_
#define TOVA_REPORT_ENTRY_BLOCK_H_

#include <string>

#include "entry/entry_record.h"
#include "report/format.h"

namespace tova {

// Appends to *out the block of entry number k, a rated entry read from the file entry_name.
void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out);

// The same in line end E.
template <LineEnd E>
void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       TextBuffer& out);

}  // namespace tova

#endif  // TOVA_REPORT_ENTRY_BLOCK_H_
