// An entry sheet as the file holds it: its bytes and its physical lines, with the edits that
// mend it. Lines are counted from 0 here; findings count them from 1. A line ends at LF or
// CR LF; a lone CR is a byte of its line.
//
// The lines are counted when the sheet is made, but each line's place is found only when it is
// first asked for, from the last line found on: a check looks at the lines that tova reads and
// a few after them, and a file of a million short lines costs no table of a million places.

#ifndef TOVA_CHECK_SHEET_H_
#define TOVA_CHECK_SHEET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/physical_lines.h"

namespace tova {

class Sheet {
 public:
  explicit Sheet(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  size_t line_count() const { return count_; }

  // Physical line i (below line_count()) without its line end, its first byte in the file, and
  // its line end ("\r\n", "\n" or "" for a last line without one).
  std::string text(size_t i) const;
  std::string_view text_view(size_t i) const {
    const Line l = line(i);
    return std::string_view(bytes_).substr(l.begin, l.end - l.begin);
  }
  size_t begin(size_t i) const { return line(i).begin; }
  size_t end(size_t i) const { return line(i).end; }
  size_t next(size_t i) const {
    // Past the text: its line end, an LF after the CRs that end the line with it, or the end
    // of the bytes.
    size_t e = end(i);
    while (e < bytes_.size() && bytes_[e] == '\r') ++e;
    return e == bytes_.size() ? e : e + 1;
  }
  std::string line_end(size_t i) const;

  // The first line from line p on (p itself when it holds text) that holds text, with its
  // first byte in *at, or the line count when none does. The lines from there on are read by
  // their bytes, with text_at and after, and none of them is placed: a sheet followed by a
  // million empty lines costs no table of their places.
  size_t first_with_text(size_t p, size_t* at) const;
  // The text of the line that begins at byte at, and the first byte of the line after it (the
  // size of the bytes after the last line).
  std::string_view text_at(size_t at) const;
  size_t after(size_t at) const;

  // The physical line that byte offset belongs to (the line count for an offset past the
  // last line).
  size_t line_of(size_t offset) const;

  // The line end the sheet mostly uses ("\r\n" or "\n").
  std::string usual_line_end() const;

  // The file's bytes with one edit: length bytes at offset replaced by text; physical line i
  // replaced, removed, or joined with the line after it; a line inserted before line i (at the
  // end when i is the line count).
  std::string with_span(size_t offset, size_t length, const std::string& text) const;
  std::string with_text(size_t i, const std::string& text) const;
  std::string without_line(size_t i) const;
  std::string joined_with_next(size_t i) const;
  std::string with_line_before(size_t i, const std::string& text) const;

 private:
  // A line's place, in four bytes each: a sheet is at most what its file can be read as.
  struct Line {
    uint32_t begin;  // first byte of the text
    uint32_t end;    // one past the text, before the line end
  };

  // Line i, placed when first asked for.
  Line line(size_t i) const {
    if (i >= lines_.size()) place_to(i);
    return lines_[i];
  }
  // Places the lines up to line i.
  void place_to(size_t i) const;
  // The line that begins at byte begin.
  Line line_at(size_t begin) const;

  std::string bytes_;
  size_t count_ = 0;
  mutable std::vector<Line> lines_;  // the lines placed so far, from the first on
};

}  // namespace tova

#endif  // TOVA_CHECK_SHEET_H_
