/*
 * Takes an offset back by walking the edits in order of place and summing how far each kept one
 * shifted the bytes after it.
 */
#include "check/offset_map.h"

#include <algorithm>

namespace tova {

OffsetMap::OffsetMap(const std::vector<const Finding*>& edits, bool whole) : whole_(whole) {
  edits_.reserve(edits.size());
  for (const Finding* e : edits) edits_.push_back({e->offset, e->length, e->text.size()});
  // The sort is stable, so edits at one offset keep their given order, which decides which of two
  // overlapping ones counts.
  std::stable_sort(edits_.begin(), edits_.end(),
                   [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
}

OffsetMap::OffsetMap(const std::vector<Finding>& edits, bool whole)
    : OffsetMap(pointers_to(edits), whole) {}

bool OffsetMap::back(size_t offset, size_t* out) const {
  if (whole_) {
    *out = 0;
    return false;
  }
  long delta = 0;  // bytes after minus bytes before
  size_t at = 0;
  for (const Edit& e : edits_) {
    if (e.offset < at) continue;  // overlapped: with_mends left it out
    const size_t start = static_cast<size_t>(static_cast<long>(e.offset) + delta);
    if (offset < start) break;
    if (offset < start + e.size) {
      *out = e.offset;
      return false;
    }
    // With 2 bytes at 5 made 4, delta becomes 2, so offset 12 goes back to 10.
    delta += static_cast<long>(e.size) - static_cast<long>(e.length);
    at = e.offset + e.length;
  }
  *out = static_cast<size_t>(static_cast<long>(offset) - delta);
  return true;
}

}  // namespace tova
