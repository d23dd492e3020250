// Figures the pilot sheet shows but the entry does not hold: the attack and evasion totals of
// pilot and machine, the win rate, the bounty, and the MTL bonus beside the mechanic's figure.

#ifndef TOVA_RATING_DERIVED_FIGURES_H_
#define TOVA_RATING_DERIVED_FIGURES_H_

#include <cstdint>

#include "entry/entry_record.h"

namespace tova {

// Sets attack_total, evade_total, win_rate and bounty of entry. The totals and the bounty's
// integer parts are exact 32-bit figures; the win rate and the bounty are computed in
// extended precision and stored in single precision, in a fixed order of operations, so that
// the report shows the same figures on every machine.
void compute_derived_figures(EntryRecord& entry);

// The signed integer fourth root of |x| / 10: the largest k >= 0 with 10 * k^4 <= |x|, with
// the sign of x. -32768 gives -7.
int16_t mtl_bonus(int16_t x);

}  // namespace tova

#endif  // TOVA_RATING_DERIVED_FIGURES_H_
