#include "entry/weapon_slots.h"

#include <cstring>

#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// True when the pair of bytes at offset i of text is the double-byte character marker.
bool pair_is(const std::string& text, size_t i, const char* marker) {
  return text[i] == marker[0] && text[i + 1] == marker[1];  // text[size()] is the NUL
}

// A code cell of one character; code 0 leaves the cell empty, as "%s" then prints nothing.
std::string char_code(int code) {
  const char c = static_cast<char>(code & 0xFF);
  return c == '\0' ? std::string() : std::string(1, c);
}

int reaction_bonus_for(int16_t reaction) {
  if (reaction >= 150) return 3;
  if (reaction >= 100) return 2;
  if (reaction >= 50) return 1;
  return 0;
}

std::string decimal_text(int16_t value) { return std::to_string(value); }

}  // namespace

int guard_kind(const std::string& attribute) {
  int kind = 0;
  for (size_t i = 0; i < attribute.size(); i += 2) {
    if (pair_is(attribute, i, SJIS_GUARD_CATCH)) kind = 1;
    if (pair_is(attribute, i, SJIS_GUARD_SHIELD)) kind = 2;
  }
  return kind;
}

int melee_score(const std::string& attribute) {
  static const char* const kOnePoint[] = {SJIS_MELEE_SWORD, SJIS_MELEE_CUT,   SJIS_MELEE_STRIKE,
                                          SJIS_MELEE_HIT,   SJIS_MELEE_THROW, SJIS_MELEE_THRUST};
  int score = 0;
  for (size_t i = 0; i < attribute.size(); i += 2) {
    if (pair_is(attribute, i, SJIS_MELEE_STOP_B) || pair_is(attribute, i, SJIS_MELEE_STOP_E) ||
        pair_is(attribute, i, SJIS_MELEE_STOP_G)) {
      return 0;
    }
    if (pair_is(attribute, i, SJIS_MELEE_BLADE)) score += 10;
    for (const char* marker : kOnePoint) {
      if (pair_is(attribute, i, marker)) score += 1;
    }
  }
  return score;
}

std::string hit_rate_code(int16_t raw, int hit_bonus, int reaction_bonus) {
  if (raw == 0) return "0";
  const int16_t v = static_cast<int16_t>(raw + hit_bonus + reaction_bonus);
  if (v < 0) return "-";
  if (v >= 10) return char_code(v + 55);
  return std::to_string(v);
}

std::string power_code(int16_t raw, int reaction_bonus) {
  if (raw == 0) return "0";
  const int16_t v = static_cast<int16_t>(raw + reaction_bonus);
  if (v < 0) return "-";
  if (v >= 35) return "Z";
  if (v >= 10) return char_code(v + 55);
  return std::to_string(v);
}

void parse_weapon_slots(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    WeaponSlot& slot = entry.weapon_slots[k - 1];
    const int first_line = weapon_slot_first_line(k);
    int16_t raw_hits[9];
    int16_t raw_powers[9];

    // First line: name, 装備, attribute, attack, simultaneous, nine raw hit values.
    set_filled_name(splitter.split(lines.line(first_line), kQuoteComma), kWeaponNameWidth, &slot.name);
    set_text(splitter.split(nullptr, kQuoteComma), &slot.equip);
    set_filled_name(splitter.split(nullptr, kQuoteComma), kAttributeWidth, &slot.attribute);
    set_text(splitter.split(nullptr, kComma), &slot.attack);
    set_text(splitter.split(nullptr, kComma), &slot.simultaneous);
    for (int16_t& raw : raw_hits) raw = number_of(splitter.split(nullptr, kComma));

    // Second line: nine raw power values, then the rest of the line for 破壊.
    raw_powers[0] = number_of(splitter.split(lines.line(first_line + 1), kComma));
    for (int j = 1; j < 9; ++j) raw_powers[j] = number_of(splitter.split(nullptr, kComma));
    set_text(splitter.split(nullptr, kRestOfLine), &slot.destruction);

    // Third line: modifiers, guard value, BC, weight, price, and the hit bonus flag.
    set_text(splitter.split(lines.line(first_line + 2), kComma), &slot.att);
    set_text(splitter.split(nullptr, kComma), &slot.eva);
    set_text(splitter.split(nullptr, kComma), &slot.mov);
    set_text(splitter.split(nullptr, kComma), &slot.ap);
    set_text(splitter.split(nullptr, kComma), &slot.explosion);
    const int16_t guard_value = number_of(splitter.split(nullptr, kComma));
    set_text(splitter.split(nullptr, kComma), &slot.bc);
    set_text(splitter.split(nullptr, kComma), &slot.weight);
    set_text(splitter.split(nullptr, kComma), &slot.credit);
    const int hit_bonus = number_of(splitter.split(nullptr, kRestOfLine)) == 10 ? 1 : 0;

    // Fourth line: 武装, Com and Sns; the rest of the line is not read.
    set_text(splitter.split(lines.line(first_line + 3), kComma), &slot.armament);
    set_text(splitter.split(nullptr, kComma), &slot.com);
    set_text(splitter.split(nullptr, kComma), &slot.sns);

    // Guard figures.
    switch (guard_kind(slot.attribute)) {
      case 1:
        slot.hit_taken = decimal_text(static_cast<int16_t>(guard_value * 2));
        slot.defense = "0";
        break;
      case 2:
        slot.hit_taken = decimal_text(static_cast<int16_t>(guard_value / 2));
        slot.defense = decimal_text(guard_value);
        break;
      default:
        slot.hit_taken = decimal_text(guard_value);
        slot.defense = "0";
        break;
    }

    // Codes.
    const int reaction_bonus =
        melee_score(slot.attribute) >= 11 ? reaction_bonus_for(entry.reaction) : 0;
    for (int j = 0; j < 9; ++j) {
      slot.hit_rates[j] = hit_rate_code(raw_hits[j], hit_bonus, reaction_bonus);
      slot.powers[j] = power_code(raw_powers[j], reaction_bonus);
    }
  }
}

}  // namespace tova
