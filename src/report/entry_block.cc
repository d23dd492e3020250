#include "report/entry_block.h"

#include "report/pilot_sheet.h"
#include "report/weapon_tables.h"

namespace tova {

void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out) {
  write_pilot_sheet(k, entry_name, entry, out);
  write_weapon_table(entry, out);
  write_weapon_performance_table(entry, out);
}

}  // namespace tova
