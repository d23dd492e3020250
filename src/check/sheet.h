// An entry sheet as the file holds it: its bytes and its physical lines, with the edits that
// mend it. Lines are counted from 0 here; findings count them from 1. A line ends at LF or
// CR LF; a lone CR is a byte of its line.

#ifndef TOVA_CHECK_SHEET_H_
#define TOVA_CHECK_SHEET_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/physical_lines.h"

namespace tova {

class Sheet {
 public:
  explicit Sheet(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  size_t line_count() const { return lines_.size(); }

  // Physical line i without its line end, its first byte in the file, and its line end
  // ("\r\n", "\n" or "" for a last line without one).
  std::string text(size_t i) const;
  std::string_view text_view(size_t i) const {
    return std::string_view(bytes_).substr(lines_[i].begin, lines_[i].end - lines_[i].begin);
  }
  size_t begin(size_t i) const { return lines_[i].begin; }
  size_t end(size_t i) const { return lines_[i].end; }
  size_t next(size_t i) const { return lines_[i].next; }
  std::string line_end(size_t i) const;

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
  using Line = PhysicalLine;

  std::string bytes_;
  std::vector<Line> lines_;
};

}  // namespace tova

#endif  // TOVA_CHECK_SHEET_H_
