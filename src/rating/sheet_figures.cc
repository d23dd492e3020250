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

namespace {

// read_decimal16 of an armour part's text. A part is at most two bytes: one or two digits,
// or a sign and a digit, and these are read in arithmetic, since which of them a sheet has
// varies from part to part and a branch on it would often go wrong. The byte behind a text
// of one byte is its terminating NUL, which is no digit. Any other text is read by
// read_decimal16 itself.
int16_t armor_part(const std::string& text) {
  const size_t size = text.size();
  const char* const bytes = text.data();
  const unsigned first = static_cast<unsigned char>(bytes[0]);
  if (size - 1 < 2) {
    const unsigned second = static_cast<unsigned char>(bytes[1]);
    const unsigned d0 = first - '0';
    const unsigned d1 = second - '0';
    const unsigned v0 = d0 < 10;
    const unsigned v1 = d1 < 10;
    const unsigned sign = static_cast<unsigned>(first == '-') | static_cast<unsigned>(first == '+');
    if ((v0 | (sign & v1)) != 0) {
      // A first digit, then the second digit if there is one; else the digit behind the sign.
      const unsigned m0 = 0u - v0;
      const unsigned m1 = 0u - v1;
      const unsigned magnitude = (m0 & (d0 * (1 + 9 * v1) + (d1 & m1))) | (~m0 & d1);
      const unsigned negative = static_cast<unsigned>(first == '-');
      return static_cast<int16_t>(static_cast<uint16_t>((magnitude ^ (0u - negative)) + negative));
    }
  }
  return read_decimal16(text);
}

}  // namespace

int16_t armor_sum(const EntryRecord& e) {
  int16_t sum = 0;
  for (const std::string* part : {&e.armor_head, &e.armor_body, &e.armor_right_arm,
                                  &e.armor_left_arm, &e.armor_right_leg, &e.armor_left_leg}) {
    sum = static_cast<int16_t>(sum + armor_part(*part));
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
