#include "entry/stance_lines.h"

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_stance_and_tr(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  set_text(splitter.first(lines.line(kStanceLine), kCommaSet), &entry.defend_pct);
  set_text(splitter.next(kCommaSet), &entry.move_pct);
  set_text(splitter.next(kNewlineSet), &entry.still_pct);

  // The TR line: one value a slot, the last up to the newline. Each read names its set, so
  // that the comma's reads take the splitter's path for a set of one byte.
  splitter.start(lines.line(kTrLine));
  for (int k = 0; k < kWeaponSlotCount - 1; ++k) {
    entry.weapon_slots[k].tr = splitter.next_number16(kCommaSet);
  }
  entry.weapon_slots[kWeaponSlotCount - 1].tr = splitter.next_number16(kNewlineSet);
}

}  // namespace tova
