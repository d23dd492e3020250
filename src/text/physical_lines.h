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

// The first CR of text at or after byte from that does not stand right before an LF (one at
// the end of the text, and the first CR of CR CR LF, among them), or npos: where a file's line
// ends are other than LF and CR LF, as in the files of old editors that end lines in CR alone.
size_t find_lone_cr(std::string_view text, size_t from = 0);

}  // namespace tova

#endif  // TOVA_TEXT_PHYSICAL_LINES_H_
