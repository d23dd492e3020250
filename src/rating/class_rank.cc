/*
 * Picks the class mark by testing the wins against rising limits, so the order of the tests
 * matters, and stores it in the entry.
 */
#include "rating/class_rank.h"

#include "text/sjis_literals.h"

namespace tova {

const char* class_rank_for(int16_t battles, int16_t wins) {
  // Negative wins end here too.
  if (battles == 0 || wins < 10) return SJIS_CLASS_E;
  if (wins < 20) return SJIS_CLASS_D;
  if (wins < 30) return SJIS_CLASS_C;
  if (wins < 50) return SJIS_CLASS_B;
  if (wins < 75) return SJIS_CLASS_A;
  if (wins < 100) return SJIS_CLASS_S;
  return "SS";
}

void compute_class_rank(EntryRecord& entry) {
  entry.class_rank = class_rank_for(entry.battles, entry.wins);
}

}  // namespace tova
