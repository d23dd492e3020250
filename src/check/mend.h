// A mend: one place where the sheet, read as tova reads it, says other than the player meant,
// and the edit of the file's bytes that mends it. tova-check reports a mend as a finding only
// when tova's report of the sheet with all mends differs from the report with all but this one.

#ifndef TOVA_CHECK_MEND_H_
#define TOVA_CHECK_MEND_H_

#include <cstddef>
#include <string>
#include <vector>

namespace tova {

struct Mend {
  int line = 0;         // physical line of the file, from 1
  int column = 0;       // byte of that line, from 1
  std::string rule;     // the rule's code
  std::string message;  // UTF-8: what stands there, what tova makes of it, how to write it
  size_t offset = 0;    // the edit: length bytes at offset become text
  size_t length = 0;
  std::string text;
  std::string uncertain;  // why the edit may not be what was meant; empty when it is certain
};

// bytes with the mends' edits made; a mend whose bytes overlap an earlier one's is left out,
// and so is mends[skip].
std::string with_mends(const std::string& bytes, const std::vector<Mend>& mends,
                       size_t skip = static_cast<size_t>(-1));

}  // namespace tova

#endif  // TOVA_CHECK_MEND_H_
