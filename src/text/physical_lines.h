// The physical lines of a text file. A line ends at an LF; the CRs right before the LF belong
// to the line end (CR LF, and CR CR LF, which tova, dropping every CR, ends as one line). A CR
// before anything else, a lone CR, is a byte of the line's text: tova ends lines at LF only,
// so such a CR stays inside the line it reads, and the checker reports it there.

#ifndef TOVA_TEXT_PHYSICAL_LINES_H_
#define TOVA_TEXT_PHYSICAL_LINES_H_

#include <cstddef>
#include <string_view>
#include <vector>

namespace tova {

struct PhysicalLine {
  size_t begin;  // first byte of the text
  size_t end;    // one past the text, before the line end
  size_t next;   // first byte of the next line: end plus the line end's bytes (0 at the end)
};

// The line of text that begins at byte begin (below the text's size).
PhysicalLine physical_line_at(std::string_view text, size_t begin);

// The lines of text, in order; none for an empty text, and a last line without a line end
// when text does not end in LF.
std::vector<PhysicalLine> physical_lines(std::string_view text);

// The first lone CR of text at or after byte from (a CR before anything but an LF, the end of
// the text included), or npos. tova keeps it in its line; the player meant a line end, as the
// files of some old editors end every line in CR alone.
size_t find_lone_cr(std::string_view text, size_t from = 0);

}  // namespace tova

#endif  // TOVA_TEXT_PHYSICAL_LINES_H_
