/*
 * Passes one record through five parsers in turn, so that a later one can use fields an earlier
 * one filled; the last gets a single line, not the table.
 */
#include "entry/parse_entry.h"

#include "entry/designation_line.h"
#include "entry/entry_format.h"
#include "entry/machine_lines.h"
#include "entry/pilot_lines.h"
#include "entry/stance_lines.h"
#include "entry/weapon_slots.h"

namespace tova {

void parse_entry(LineTable& lines, EntryRecord& entry) {
  parse_pilot_lines(lines, entry);
  parse_machine_lines(lines, entry);
  parse_weapon_slots(lines, entry);  // needs the reaction from the machine lines
  parse_stance_and_tr(lines, entry);
  parse_designation_line(lines.line(kDesignationLine), entry);
}

}  // namespace tova
