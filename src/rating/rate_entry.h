// The one call that rates a parsed entry: everything the report shows of an entry but the
// entry file does not hold is set here or formed from the record by rating/sheet_figures.h.

#ifndef TOVA_RATING_RATE_ENTRY_H_
#define TOVA_RATING_RATE_ENTRY_H_

#include "entry/entry_record.h"

namespace tova {

// Sets the class rank, then the derived figures (attack and evasion totals, win rate, bounty)
// of a parsed entry.
void rate_entry(EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_RATING_RATE_ENTRY_H_
