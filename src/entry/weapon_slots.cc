#include "entry/weapon_slots.h"

#include <algorithm>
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
// cell empty as "%s" then prints nothing), "-" below 0. On varied sheets the values fall on
// every side of 0 and 10, so the codes are looked up by the value clamped to the range where
// they differ instead of being chosen by branches, which would be guessed wrong again and
// again; a raw value of 0 becomes a value of 0 by a mask, for the same reason.

// What the hit-rate code adds to its value v, by v clamped to -1 to 10 (v + 1 the index).
struct HitRateOffsets {
  uint8_t offset[12];
  constexpr HitRateOffsets() : offset{} {
    offset[0] = '-' + 1;  // v is -1 here
    for (int v = 0; v < 10; ++v) offset[v + 1] = '0';
    offset[11] = 'A' - 10;  // the letters, without upper cap: the code's low byte
  }
};
constexpr HitRateOffsets kHitRateOffsets;

// The power code by its value clamped to -1 to 35 (v + 1 the index).
struct PowerCodes {
  char code[37];
  constexpr PowerCodes() : code{} {
    code[0] = '-';
    for (int v = 0; v < 10; ++v) code[v + 1] = static_cast<char>('0' + v);
    for (int v = 10; v <= 35; ++v) code[v + 1] = static_cast<char>('A' + v - 10);
  }
};
constexpr PowerCodes kPowerCodes;

// v, or 0 when raw is 0.
int zero_with(int16_t raw, int v) { return v & -static_cast<int>(raw != 0); }

void set_code(char c, std::string* cell) {
  if (c != '\0' && cell->size() == 1) {
    (*cell)[0] = c;  // the cell of the entry before, overwritten
  } else {
    cell->assign(&c, c != '\0' ? 1 : 0);
  }
}

// The hit-rate code of a raw hit value: 0 stays 0, whatever the bonuses; no cap.
char hit_rate_char(int16_t raw, int hit_bonus, int reaction_bonus) {
  const int v = std::max(
      zero_with(raw, static_cast<int16_t>(raw + hit_bonus + reaction_bonus)), -1);
  return static_cast<char>((v + kHitRateOffsets.offset[std::min(v, 10) + 1]) & 0xFF);
}

// The power code of a raw power value: without the hit bonus, and capped at Z.
char power_char(int16_t raw, int reaction_bonus) {
  const int v = zero_with(raw, static_cast<int16_t>(raw + reaction_bonus));
  return kPowerCodes.code[std::min(std::max(v, -1), 35) + 1];
}

int reaction_bonus_for(int16_t reaction) {
  if (reaction >= 150) return 3;
  if (reaction >= 100) return 2;
  if (reaction >= 50) return 1;
  return 0;
}

// What one double-byte character of an attribute marks: a guard kind (1 for 受, 2 for 盾), a
// close-combat score to add (10 for 白, 1 for each of 剣 切 叩 打 投 突), or a stop (Ｂ Ｅ Ｇ),
// which makes the score 0 wherever it stands.
struct Mark {
  uint16_t code = 0;
  uint8_t guard = 0;
  uint8_t score = 0;
  bool stop = false;
};

// The marks looked up by their code, one slot each: the slot is the low five bits of the code
// with its own bits one place lower mixed in, which keeps the twelve marks apart (the
// compiler checks it). An empty slot marks nothing, whatever pair of bytes lands on it.
class MarkTable {
 public:
  constexpr MarkTable() {
    const Mark marks[] = {
        {pair_code(SJIS_GUARD_CATCH, 0), 1, 0, false},  {pair_code(SJIS_GUARD_SHIELD, 0), 2, 0, false},
        {pair_code(SJIS_MELEE_BLADE, 0), 0, 10, false}, {pair_code(SJIS_MELEE_SWORD, 0), 0, 1, false},
        {pair_code(SJIS_MELEE_CUT, 0), 0, 1, false},    {pair_code(SJIS_MELEE_STRIKE, 0), 0, 1, false},
        {pair_code(SJIS_MELEE_HIT, 0), 0, 1, false},    {pair_code(SJIS_MELEE_THROW, 0), 0, 1, false},
        {pair_code(SJIS_MELEE_THRUST, 0), 0, 1, false}, {pair_code(SJIS_MELEE_STOP_B, 0), 0, 0, true},
        {pair_code(SJIS_MELEE_STOP_E, 0), 0, 0, true},  {pair_code(SJIS_MELEE_STOP_G, 0), 0, 0, true},
    };
    for (const Mark& mark : marks) {
      apart_ = apart_ && slots_[slot(mark.code)].code == 0;
      slots_[slot(mark.code)] = mark;
    }
  }

  // Whether every mark has a slot of its own.
  constexpr bool apart() const { return apart_; }

  const Mark& operator[](unsigned code) const { return slots_[slot(code)]; }

 private:
  static constexpr unsigned kSlots = 32;
  static constexpr unsigned slot(unsigned code) { return (code ^ code >> 1) % kSlots; }

  Mark slots_[kSlots] = {};
  bool apart_ = true;
};

constexpr MarkTable kMarks;
static_assert(kMarks.apart(), "two marks share a slot: the table needs another slot function");

struct AttributeMarks {
  int guard;
  int melee;
};

// The guard kind and the close-combat score of the size bytes at text in one walk over their
// byte pairs from the start (text[size] is readable: a string's NUL), without a branch on
// what a pair is. Inline, so that with the attribute's fixed width the walk is unrolled.
inline AttributeMarks read_marks(const char* text, size_t size) {
  unsigned guard = 0;
  unsigned score = 0;
  bool stop = false;
  for (size_t i = 0; i < size; i += 2) {
    const unsigned code = pair_code(text, i);
    const Mark& mark = kMarks[code];
    const bool found = mark.code == code;
    guard = found && mark.guard != 0 ? mark.guard : guard;  // the later marker decides
    score += found ? mark.score : 0u;
    stop = stop || (found && mark.stop);
  }
  return {static_cast<int>(guard), stop ? 0 : static_cast<int>(score)};
}

}  // namespace

int guard_kind(const std::string& attribute) {
  return read_marks(attribute.c_str(), attribute.size()).guard;
}

int melee_score(const std::string& attribute) {
  return read_marks(attribute.c_str(), attribute.size()).melee;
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
  // The names are read from the line table, which has room behind each of them.
  const LineRoom room(lines.lines[0], sizeof lines.lines);
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    WeaponSlot& slot = entry.weapon_slots[k - 1];
    const int first_line = weapon_slot_first_line(k);
    int16_t raw_hits[9];
    int16_t raw_powers[9];

    // First line: name, 装備, attribute, attack, simultaneous, nine raw hit values.
    splitter.start_with_room(lines.line(first_line));
    set_filled_name(splitter.next(kQuoteCommaSet), kWeaponNameWidth,
                    &slot.name, entry.whole_if_kept(&slot.name_whole), room);
    set_text(splitter.next(kQuoteCommaSet), &slot.equip);
    set_filled_name(splitter.next(kQuoteCommaSet), kAttributeWidth, &slot.attribute,
                    entry.whole_if_kept(&slot.attribute_whole), room);
    int16_t numbers[11];
    splitter.next_numbers16(kCommaSet, numbers, 11);
    slot.attack = numbers[0];
    slot.simultaneous = numbers[1];
    std::copy(numbers + 2, numbers + 11, raw_hits);

    // Second line: nine raw power values, then the rest of the line for 破壊.
    splitter.start_with_room(lines.line(first_line + 1));
    splitter.next_numbers16(kCommaSet, raw_powers, 9);
    slot.destruction = splitter.next_number16(kRestOfLineSet);

    // Third line: modifiers, guard value, BC, weight, price, and the hit bonus flag.
    splitter.start_with_room(lines.line(first_line + 2));
    splitter.next_numbers16(kCommaSet, numbers, 9);
    slot.att = numbers[0];
    slot.eva = numbers[1];
    slot.mov = numbers[2];
    slot.ap = numbers[3];
    slot.explosion = numbers[4];
    const int16_t guard_value = numbers[5];
    slot.bc = numbers[6];
    slot.weight = numbers[7];
    slot.credit = numbers[8];
    const int hit_bonus = splitter.next_number16(kRestOfLineSet) == 10 ? 1 : 0;

    // Fourth line: 武装, Com and Sns; the rest of the line is not read.
    splitter.start_with_room(lines.line(first_line + 3));
    splitter.next_numbers16(kCommaSet, numbers, 3);
    slot.armament = numbers[0];
    slot.com = numbers[1];
    slot.sns = numbers[2];

    // Guard figures.
    const AttributeMarks marks = read_marks(slot.attribute.c_str(), kAttributeWidth);
    switch (marks.guard) {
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
        marks.melee >= 11 ? reaction_bonus_for(entry.reaction) : 0;
#pragma GCC unroll 9
    for (int j = 0; j < 9; ++j) {
      set_code(hit_rate_char(raw_hits[j], hit_bonus, reaction_bonus), &slot.hit_rates[j]);
      set_code(power_char(raw_powers[j], reaction_bonus), &slot.powers[j]);
    }
  }
}

}  // namespace tova
