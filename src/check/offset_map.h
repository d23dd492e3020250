// Offsets of bytes made from others by edits, taken back to the bytes before the edits: how
// each stage of the check places what it finds in the file as it stands.

#ifndef TOVA_CHECK_OFFSET_MAP_H_
#define TOVA_CHECK_OFFSET_MAP_H_

#include <cstddef>
#include <vector>

#include "check/finding.h"

namespace tova {

// The edits (sorted, not overlapping; an edit overlapping an earlier one is left out, as
// with_mends leaves it out) that made bytes from others.
class OffsetMap {
 public:
  OffsetMap() = default;
  // whole: one edit made all the bytes anew (a conversion), so no offset is taken back.
  explicit OffsetMap(const std::vector<const Finding*>& edits, bool whole = false);
  OffsetMap(const std::vector<Finding>& edits, bool whole);

  // The offset before the edits of byte offset after them; false when it lies in a text an
  // edit put in (then *out is where that edit stands).
  bool back(size_t offset, size_t* out) const;

 private:
  // An edit's place: length bytes at offset became size bytes.
  struct Edit {
    size_t offset;
    size_t length;
    size_t size;
  };
  std::vector<Edit> edits_;
  bool whole_ = false;
};

}  // namespace tova

#endif  // TOVA_CHECK_OFFSET_MAP_H_
