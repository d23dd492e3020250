#include "entry/stance_lines.h"

#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_stance_and_tr(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  set_text(splitter.split(lines.line(46), kComma), &entry.defend_pct);
  set_text(splitter.split(nullptr, kComma), &entry.move_pct);
  set_text(splitter.split(nullptr, kNewline), &entry.still_pct);

  char* line47 = lines.line(47);
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    const char* delimiters = k < kWeaponSlotCount - 1 ? kComma : kNewline;
    set_text(splitter.split(k == 0 ? line47 : nullptr, delimiters), &entry.weapon_slots[k].tr);
  }
}

}  // namespace tova
