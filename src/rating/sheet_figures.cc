#include "rating/sheet_figures.h"

#include <string>

#include "text/decimal.h"

namespace tova {

int32_t holdings(const EntryRecord& e) {
  return static_cast<int32_t>(static_cast<uint32_t>(e.machine_value) +
                              static_cast<uint32_t>(e.cash));
}

int32_t losses(const EntryRecord& e) { return int32_t{e.battles} - e.wins - e.draws; }

int16_t escape_total(const EntryRecord& e) {
  return static_cast<int16_t>(e.escape_mod + e.escape_device_bonus);
}

int16_t armor_sum(const EntryRecord& e) {
  int16_t sum = 0;
  for (const std::string* part : {&e.armor_head, &e.armor_body, &e.armor_right_arm,
                                  &e.armor_left_arm, &e.armor_right_leg, &e.armor_left_leg}) {
    sum = static_cast<int16_t>(sum + read_decimal16(*part));
  }
  return sum;
}

bool shows_no_armor(const EntryRecord& e) {
  return names_no_item(e.armor_name) || armor_sum(e) == 0;
}

GuardTotals guard_totals(const EntryRecord& entry) {
  GuardTotals totals;
  for (const WeaponSlot& slot : entry.weapon_slots) {
    totals.defense = static_cast<int16_t>(totals.defense + slot.defense);
    totals.hit_taken = static_cast<int16_t>(totals.hit_taken + slot.hit_taken);
  }
  return totals;
}

}  // namespace tova
