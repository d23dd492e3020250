// The pilot's class, from the battle record alone: Ｅ Ｄ Ｃ Ｂ Ａ Ｓ or SS, always two bytes.

#ifndef TOVA_RATING_CLASS_RANK_H_
#define TOVA_RATING_CLASS_RANK_H_

#include <cstdint>

#include "entry/entry_record.h"

namespace tova {

// Class mark for a record: Ｅ without battles; otherwise by wins alone, Ｅ below 10, Ｄ below
// 20, Ｃ below 30, Ｂ below 50, Ａ below 75, Ｓ below 100 and SS from 100 on.
const char* class_rank_for(int16_t battles, int16_t wins);

// Sets entry.class_rank from entry.battles and entry.wins.
void compute_class_rank(EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_RATING_CLASS_RANK_H_
