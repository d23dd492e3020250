// Line 7 holds five designations in full-width brackets, each behind a four-byte marker: the
// last character of its label followed by "［" (置［ 敵［ 盟［ 方［ ム［).

#ifndef TOVA_ENTRY_DESIGNATION_LINE_H_
#define TOVA_ENTRY_DESIGNATION_LINE_H_

#include <string>

#include "entry/entry_record.h"

namespace tova {

// The designation behind the first occurrence of marker in line, searched byte-wise at every
// offset. The value is looked for only in the window of window_size bytes behind the marker:
// the text from the first character that is not "］" up to the next "］" or the window's end.
// " " when the marker is missing, empty when the window holds nothing but "］".
std::string designation_after(const char* line, const char* marker, size_t window_size);

// Fills the five designations of entry from line 7, which stays whole.
void parse_designation_line(const char* line7, EntryRecord& entry);

}  // namespace tova

#endif  // TOVA_ENTRY_DESIGNATION_LINE_H_
