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

  splitter.start(lines.line(kTrLine));
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    const DelimiterSet& delimiters = k < kWeaponSlotCount - 1 ? kCommaSet : kNewlineSet;
    entry.weapon_slots[k].tr = splitter.next_number16(delimiters);
  }
}

}  // namespace tova
