#include "entry/stance_lines.h"

#include <cstdint>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_stance_and_tr(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  set_text(splitter.first_with_room(lines.line(kStanceLine), kCommaSet), &entry.defend_pct);
  set_text(splitter.next(kCommaSet), &entry.move_pct);
  set_text(splitter.next(kNewlineSet), &entry.still_pct);

  // The TR line: one value a slot, the last up to the newline. The slot has room behind it,
  // so the comma's reads go in one run that takes a short number from one load.
  splitter.start_with_room(lines.line(kTrLine));
  int16_t tr[kWeaponSlotCount - 1];
  splitter.next_numbers16(kCommaSet, tr, kWeaponSlotCount - 1);
  for (int k = 0; k < kWeaponSlotCount - 1; ++k) entry.weapon_slots[k].tr = tr[k];
  entry.weapon_slots[kWeaponSlotCount - 1].tr = splitter.next_number16(kNewlineSet);
}

}  // namespace tova
