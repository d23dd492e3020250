/*
 * Runs both rating steps on the entry in place; neither reads the other's result.
 */
#include "rating/rate_entry.h"

#include "rating/class_rank.h"
#include "rating/derived_figures.h"

namespace tova {

void rate_entry(EntryRecord& entry) {
  compute_class_rank(entry);
  compute_derived_figures(entry);
}

}  // namespace tova
