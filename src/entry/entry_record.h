// The entry record: what the program knows about the entry being reported. The parsers fill
// it from the line table, the ratings add the derived figures, the report writers print it.
// The run reuses one record for all its entries (its strings keep their storage): every parser
// and every rating writes every field it owns for every entry, so nothing of one entry reaches
// the next, and a record parsed over an earlier entry equals a fresh one.
//
// Texts are Shift-JIS bytes. Names that a parser fills to a width hold exactly that many
// bytes; values copied unchanged are held whole. The weapon slots' number fields are numbers,
// read where the splitter cuts them; other number fields that the report only prints stay
// text, exactly as they stood in the line, and are read with read_decimal16 when used.

#ifndef TOVA_ENTRY_ENTRY_RECORD_H_
#define TOVA_ENTRY_ENTRY_RECORD_H_

#include <array>
#include <cstdint>
#include <string>

#include "entry/entry_format.h"

namespace tova {

// One of the six weapon slots, read from four consecutive lines. Its numbers are read once,
// where the splitter cuts them: as read_decimal16 reads the value's text (spaces and tabs,
// a sign, then digits up to the first other byte; the low 16 bits; 0 when there are none).
struct WeaponSlot {
  std::string name;       // exactly 30 bytes; a first byte "0" marks an empty slot
  std::string equip;      // 装備 text, printed unchanged
  std::string attribute;  // exactly 18 bytes
  int16_t attack = 0;
  int16_t simultaneous = 0;
  std::array<std::string, 9> hit_rates;  // one-character codes (or empty, or "-")
  std::array<std::string, 9> powers;
  int16_t destruction = 0;  // from the rest of the second line
  int16_t att = 0;
  int16_t eva = 0;
  int16_t mov = 0;
  int16_t ap = 0;
  int16_t explosion = 0;
  int16_t bc = 0;
  int16_t weight = 0;
  int16_t credit = 0;
  int16_t armament = 0;
  int16_t com = 0;
  int16_t sns = 0;
  int16_t hit_taken = 0;  // derived from the guard value
  int16_t defense = 0;    // derived from the guard value
  int16_t tr = 0;         // from line 47
  // Name and attribute whole as the line gives them when their widths cut them, else "" (kept
  // only when the record's keep_whole_names asks for them).
  std::string name_whole;
  std::string attribute_whole;
};

// Whether slot is an empty weapon slot: its name begins with the digit 0.
inline bool is_empty_slot(const WeaponSlot& slot) { return names_no_item(slot.name); }

struct EntryRecord {
  // Pilot and owner: lines 0, 1, 4, 6 and 58.
  int32_t machine_value = 0;
  int32_t cash = 0;
  std::string owner_name;  // 24 bytes
  std::string pilot_name;  // 24 bytes
  int16_t attack_mod = 0;
  int16_t evade_mod = 0;
  int16_t escape_mod = 0;
  int16_t wins = 0;
  int16_t battles = 0;
  int16_t destroyed = 0;
  std::string emblem;  // at most 2 bytes
  int32_t kills = 0;
  int32_t draws = 0;
  int32_t debt = 0;
  std::string mechanic_name;  // 24 bytes
  int16_t mtl = 0;

  // Machine and equipment: lines 8, 10, 12 to 16, 48, 49 and 51.
  std::string frame_name;  // 24 bytes
  int16_t frame_evade = 0;
  std::string com_name;  // 24 bytes
  int16_t com_level = 0;
  std::string procom_name;
  std::string md_name;  // 24 bytes
  int16_t md_attack = 0;
  int16_t md_evade = 0;
  std::string engine_name;
  std::string armor_name;
  std::string armor_head;
  std::string armor_body;
  std::string armor_right_arm;
  std::string armor_left_arm;
  std::string armor_right_leg;
  std::string armor_left_leg;
  std::string sensor_name;  // 24 bytes
  int16_t sensor_attack = 0;
  int16_t sensor_evade = 0;
  std::string aux_move_name;  // 24 bytes
  int16_t aux_move_attack = 0;
  int16_t aux_move_evade = 0;
  std::string escape_device_name;  // 24 bytes
  int16_t escape_device_bonus = 0;
  std::string amplifier_name;  // 16 bytes
  std::string amplifier_pct;
  std::string amplifier_minutes;
  std::string machine_name;
  int16_t reaction = 0;
  int16_t mobility = 0;

  // Designations: line 7; a single space when the entry does not give one.
  std::string appear_position = " ";
  std::string enemy_designation = " ";
  std::string alliance_designation = " ";
  std::string friend_designation = " ";
  std::string team_designation = " ";

  // Stance: line 46.
  std::string defend_pct;
  std::string move_pct;
  std::string still_pct;

  // Weapon slots 1 to 6 (indexes 0 to 5): lines 17 to 40, TR from line 47.
  std::array<WeaponSlot, kWeaponSlotCount> weapon_slots;

  // The names above that their widths cut, whole as the sheet gives them; "" for a name that
  // is not cut. The report shows only the cut names; the page shows the whole ones beside.
  std::string owner_whole;
  std::string pilot_whole;
  std::string mechanic_whole;
  std::string frame_whole;
  std::string com_whole;
  std::string md_whole;
  std::string sensor_whole;
  std::string aux_move_whole;
  std::string escape_device_whole;
  std::string amplifier_whole;

  // Whether the parsers keep the whole names above (and the weapon slots'): only the page
  // asks for them; the report never shows them, so tova's parsers leave them "".
  bool keep_whole_names = false;
  std::string* whole_if_kept(std::string* whole) const {
    return keep_whole_names ? whole : nullptr;
  }

  // Derived figures.
  std::string class_rank;
  int32_t attack_total = 0;
  int32_t evade_total = 0;
  float win_rate = 0.0f;
  float bounty = 0.0f;
};

}  // namespace tova

#endif  // TOVA_ENTRY_ENTRY_RECORD_H_
