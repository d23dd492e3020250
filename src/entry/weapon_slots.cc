#include "entry/weapon_slots.h"

#include <cstring>

#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// The pair of bytes at offset i of text as one code, first byte high; text[size()] is the NUL.
constexpr unsigned pair_code(const char* text, size_t i) {
  return static_cast<unsigned char>(text[i]) << 8 | static_cast<unsigned char>(text[i + 1]);
}

// The one character of a code cell for the value v of a grade with its bonuses: a digit
// below 10, the character of code v + 55 from 10 up ("A" for 10; its low byte, NUL leaving the
// cell empty as "%s" then prints nothing), "-" below 0.
char code_char(int16_t v) {
  if (v < 0) return '-';
  if (v >= 10) return static_cast<char>((v + 55) & 0xFF);
  return static_cast<char>('0' + v);
}

void set_code(char c, std::string* cell) {
  if (c != '\0' && cell->size() == 1) {
    (*cell)[0] = c;  // the cell of the entry before, overwritten
  } else {
    cell->assign(&c, c != '\0' ? 1 : 0);
  }
}

// The hit-rate code of a raw hit value: 0 stays 0, whatever the bonuses; no cap.
char hit_rate_char(int16_t raw, int hit_bonus, int reaction_bonus) {
  return raw == 0 ? '0' : code_char(static_cast<int16_t>(raw + hit_bonus + reaction_bonus));
}

// The power code of a raw power value: without the hit bonus, and capped at Z.
char power_char(int16_t raw, int reaction_bonus) {
  if (raw == 0) return '0';
  const int16_t v = static_cast<int16_t>(raw + reaction_bonus);
  return v >= 35 ? 'Z' : code_char(v);
}

int reaction_bonus_for(int16_t reaction) {
  if (reaction >= 150) return 3;
  if (reaction >= 100) return 2;
  if (reaction >= 50) return 1;
  return 0;
}

}  // namespace

int guard_kind(const std::string& attribute) {
  int kind = 0;
  for (size_t i = 0; i < attribute.size(); i += 2) {
    switch (pair_code(attribute.c_str(), i)) {
      case pair_code(SJIS_GUARD_CATCH, 0):
        kind = 1;
        break;
      case pair_code(SJIS_GUARD_SHIELD, 0):
        kind = 2;
        break;
    }
  }
  return kind;
}

int melee_score(const std::string& attribute) {
  int score = 0;
  for (size_t i = 0; i < attribute.size(); i += 2) {
    switch (pair_code(attribute.c_str(), i)) {
      case pair_code(SJIS_MELEE_STOP_B, 0):
      case pair_code(SJIS_MELEE_STOP_E, 0):
      case pair_code(SJIS_MELEE_STOP_G, 0):
        return 0;
      case pair_code(SJIS_MELEE_BLADE, 0):
        score += 10;
        break;
      case pair_code(SJIS_MELEE_SWORD, 0):
      case pair_code(SJIS_MELEE_CUT, 0):
      case pair_code(SJIS_MELEE_STRIKE, 0):
      case pair_code(SJIS_MELEE_HIT, 0):
      case pair_code(SJIS_MELEE_THROW, 0):
      case pair_code(SJIS_MELEE_THRUST, 0):
        score += 1;
        break;
    }
  }
  return score;
}

std::string hit_rate_code(int16_t raw, int hit_bonus, int reaction_bonus) {
  std::string code;
  set_code(hit_rate_char(raw, hit_bonus, reaction_bonus), &code);
  return code;
}

std::string power_code(int16_t raw, int reaction_bonus) {
  std::string code;
  set_code(power_char(raw, reaction_bonus), &code);
  return code;
}

void parse_weapon_slots(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    WeaponSlot& slot = entry.weapon_slots[k - 1];
    const int first_line = weapon_slot_first_line(k);
    int16_t raw_hits[9];
    int16_t raw_powers[9];

    // First line: name, 装備, attribute, attack, simultaneous, nine raw hit values.
    set_filled_name(splitter.first(lines.line(first_line), kQuoteCommaSet), kWeaponNameWidth,
                    &slot.name, entry.whole_if_kept(&slot.name_whole));
    set_text(splitter.next(kQuoteCommaSet), &slot.equip);
    set_filled_name(splitter.next(kQuoteCommaSet), kAttributeWidth, &slot.attribute,
                    entry.whole_if_kept(&slot.attribute_whole));
    slot.attack = splitter.next_number16(kCommaSet);
    slot.simultaneous = splitter.next_number16(kCommaSet);
    for (int16_t& raw : raw_hits) raw = splitter.next_number16(kCommaSet);

    // Second line: nine raw power values, then the rest of the line for 破壊.
    splitter.start(lines.line(first_line + 1));
    for (int16_t& raw : raw_powers) raw = splitter.next_number16(kCommaSet);
    slot.destruction = splitter.next_number16(kRestOfLineSet);

    // Third line: modifiers, guard value, BC, weight, price, and the hit bonus flag.
    splitter.start(lines.line(first_line + 2));
    slot.att = splitter.next_number16(kCommaSet);
    slot.eva = splitter.next_number16(kCommaSet);
    slot.mov = splitter.next_number16(kCommaSet);
    slot.ap = splitter.next_number16(kCommaSet);
    slot.explosion = splitter.next_number16(kCommaSet);
    const int16_t guard_value = splitter.next_number16(kCommaSet);
    slot.bc = splitter.next_number16(kCommaSet);
    slot.weight = splitter.next_number16(kCommaSet);
    slot.credit = splitter.next_number16(kCommaSet);
    const int hit_bonus = splitter.next_number16(kRestOfLineSet) == 10 ? 1 : 0;

    // Fourth line: 武装, Com and Sns; the rest of the line is not read.
    splitter.start(lines.line(first_line + 3));
    slot.armament = splitter.next_number16(kCommaSet);
    slot.com = splitter.next_number16(kCommaSet);
    slot.sns = splitter.next_number16(kCommaSet);

    // Guard figures.
    switch (guard_kind(slot.attribute)) {
      case 1:
        slot.hit_taken = static_cast<int16_t>(guard_value * 2);
        slot.defense = 0;
        break;
      case 2:
        slot.hit_taken = static_cast<int16_t>(guard_value / 2);
        slot.defense = guard_value;
        break;
      default:
        slot.hit_taken = guard_value;
        slot.defense = 0;
        break;
    }

    // Codes.
    const int reaction_bonus =
        melee_score(slot.attribute) >= 11 ? reaction_bonus_for(entry.reaction) : 0;
    for (int j = 0; j < 9; ++j) {
      set_code(hit_rate_char(raw_hits[j], hit_bonus, reaction_bonus), &slot.hit_rates[j]);
      set_code(power_char(raw_powers[j], reaction_bonus), &slot.powers[j]);
    }
  }
}

}  // namespace tova
