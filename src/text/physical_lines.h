// The physical lines of a text file. A line ends at an LF; a CR right before the LF belongs to
// the line end (CR LF). A CR before anything else, a lone CR, is a byte of the line's text:
// tova ends lines at LF only, so such a CR stays inside the line it reads, and the checker
// reports it there.

#ifndef TOVA_TEXT_PHYSICAL_LINES_H_
#define TOVA_TEXT_PHYSICAL_LINES_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace tova {

struct PhysicalLine {
  size_t begin;  // first byte of the text
  size_t end;    // one past the text, before the line end
  size_t next;   // first byte of the next line: end plus the line end's 2, 1 or 0 bytes
};

// The lines of text, in order; none for an empty text, and a last line without a line end
// when text does not end in LF.
std::vector<PhysicalLine> physical_lines(std::string_view text);

}  // namespace tova

#endif  // TOVA_TEXT_PHYSICAL_LINES_H_
