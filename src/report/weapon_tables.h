// The two tables that close each entry's block: the weapon table (name, attribute, 装備,
// attack, defence, hit taken, AP, TR per slot) and the weapon performance table (hit-rate and
// power codes, modifiers and figures per slot, the totals line and the closing rule).

#ifndef TOVA_REPORT_WEAPON_TABLES_H_
#define TOVA_REPORT_WEAPON_TABLES_H_

#include <cstdint>
#include <string>

#include "driver/report_file.h"
#include "entry/entry_record.h"

namespace tova {

// One row of the weapon table for slot number n: the empty-slot row for a name beginning
// with "0", else one of five forms chosen by TR, defence and attack.
std::string format_weapon_row(int n, const WeaponSlot& slot);

// One row of the weapon performance table for slot number n.
std::string format_performance_row(int n, const WeaponSlot& slot);

// The totals line's figures: defence and hit taken added up over all six slots, empty slots
// included (their fields are parsed like any other), as 16-bit sums.
struct GuardTotals {
  int16_t defense = 0;
  int16_t hit_taken = 0;
};
GuardTotals guard_totals(const EntryRecord& entry);

std::string format_weapon_table(const EntryRecord& entry);
std::string format_weapon_performance_table(const EntryRecord& entry);

void write_weapon_table(const EntryRecord& entry, ReportSink& report);
void write_weapon_performance_table(const EntryRecord& entry, ReportSink& report);

}  // namespace tova

#endif  // TOVA_REPORT_WEAPON_TABLES_H_
