// The two tables that close each entry's block: the weapon table (name, attribute, 装備,
// attack, defence, hit taken, AP, TR per slot) and the weapon performance table (hit-rate and
// power codes, modifiers and figures per slot, the totals line and the closing rule).

#ifndef TOVA_REPORT_WEAPON_TABLES_H_
#define TOVA_REPORT_WEAPON_TABLES_H_

#include <string>

#include "entry/entry_record.h"

namespace tova {

// Appends to *out the row of the weapon table for slot number n: the empty-slot row for a
// name beginning with "0", else one of five forms chosen by TR, defence and attack.
void write_weapon_row(int n, const WeaponSlot& slot, std::string* out);

// Appends to *out the row of the weapon performance table for slot number n.
void write_performance_row(int n, const WeaponSlot& slot, std::string* out);

// Appends to *out the weapon table: its head and a row per slot.
void write_weapon_table(const EntryRecord& entry, std::string* out);

// Appends to *out the weapon performance table: its head, a row per slot, the totals line,
// the closing rule and an empty line.
void write_weapon_performance_table(const EntryRecord& entry, std::string* out);

}  // namespace tova

#endif  // TOVA_REPORT_WEAPON_TABLES_H_
