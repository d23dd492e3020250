/*
 * Appends an entry's sheet and two tables by calling their writers in turn on one buffer, so the
 * order of the calls is the order in the report. The string overload wraps its string in a
 * TextBuffer and writes LF.
 */
#include "report/entry_block.h"

#include "report/pilot_sheet.h"
#include "report/weapon_tables.h"

namespace tova {

template <LineEnd E>
void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       TextBuffer& out) {
  write_pilot_sheet<E>(k, entry_name, entry, out);
  write_weapon_table<E>(entry, out);
  write_weapon_performance_table<E>(entry, out);
}

// Callers see only the declaration, so a line end not instantiated here would fail to link.
template void write_entry_block<LineEnd::kLf>(int, const std::string&, const EntryRecord&,
                                              TextBuffer&);
template void write_entry_block<LineEnd::kCrLf>(int, const std::string&, const EntryRecord&,
                                                TextBuffer&);

void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out) {
  TextBuffer text(out);
  write_entry_block<LineEnd::kLf>(k, entry_name, entry, text);
}

}  // namespace tova
