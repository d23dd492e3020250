// Figures that the pilot sheet and the weapon performance table form from the entry record
// on the way: the holdings, the losses, the escape total, the armour sum and the guard totals.

#ifndef TOVA_RATING_SHEET_FIGURES_H_
#define TOVA_RATING_SHEET_FIGURES_H_

#include <cstdint>

#include "entry/entry_record.h"

namespace tova {

// Machine value + cash, 32-bit, low bits kept.
int32_t holdings(const EntryRecord& entry);

// Battles - wins - draws, 32-bit.
int32_t losses(const EntryRecord& entry);

// Escape modifier + escape device bonus, 16-bit.
int16_t escape_total(const EntryRecord& entry);

// The six armour part values read as numbers and added up, 16-bit.
int16_t armor_sum(const EntryRecord& entry);

// Whether the sheet shows the machine without additional armour: the armour's name begins
// with the digit 0, or its parts add up to 0.
bool shows_no_armor(const EntryRecord& entry);

// The totals line's figures: defence and hit taken added up over all six slots, empty slots
// included (their fields are parsed like any other), as 16-bit sums.
struct GuardTotals {
  int16_t defense = 0;
  int16_t hit_taken = 0;
};
GuardTotals guard_totals(const EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_RATING_SHEET_FIGURES_H_
