// The six weapon slots of an entry, four lines each from line 17 on (weapon_slot_first_line),
// with the figures derived from them: hit taken and defence from the guard value and the
// attribute's guard marker, and the one-character hit-rate and power codes, which carry a
// reaction bonus on close-combat weapons and a bonus flag from the third line.

#ifndef TOVA_ENTRY_WEAPON_SLOTS_H_
#define TOVA_ENTRY_WEAPON_SLOTS_H_

#include <cstdint>
#include <string>

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

// Guard kind of an attribute, looking at byte pairs from its start: 1 for 受, 2 for 盾, 0 for
// neither; the later marker decides.
int guard_kind(const std::string& attribute);

// Close-combat score of an attribute, looking at byte pairs from its start: 白 adds 10, each
// of 剣 切 叩 打 投 突 adds 1, and Ｂ Ｅ or Ｇ makes it 0 at once.
int melee_score(const std::string& attribute);

// Hit-rate code of a raw hit value r with its bonuses: "0" for r = 0, a digit below 10, a
// letter (10 is "A") from 10 on without upper cap, "-" below 0.
std::string hit_rate_code(int16_t raw, int hit_bonus, int reaction_bonus);

// Power code of a raw power value p: as the hit-rate code, but capped at "Z" from 35 on.
std::string power_code(int16_t raw, int reaction_bonus);

// Fills every field of the six slots of entry except tr from lines 17 to 40; reads
// entry.reaction.
void parse_weapon_slots(LineTable& lines, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_WEAPON_SLOTS_H_
