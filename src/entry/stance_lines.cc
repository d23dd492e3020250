#include "entry/stance_lines.h"

#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_stance_and_tr(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  entry.defend_pct = text_of(splitter.split_field(lines.line(46), kComma));
  entry.move_pct = text_of(splitter.split_field(nullptr, kComma));
  entry.still_pct = text_of(splitter.split_field(nullptr, kNewline));

  char* line47 = lines.line(47);
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    const char* delimiters = k < kWeaponSlotCount - 1 ? kComma : kNewline;
    entry.weapon_slots[k].tr = text_of(splitter.split_field(k == 0 ? line47 : nullptr, delimiters));
  }
}

}  // namespace tova
