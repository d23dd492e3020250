#include "text/physical_lines.h"

#include <cstring>

namespace tova {

PhysicalLine physical_line_at(std::string_view text, size_t begin) {
  const size_t newline = text.find('\n', begin);
  if (newline == std::string_view::npos) return {begin, text.size(), text.size()};
  // tova drops every CR, so the CRs right before the LF end the line with it.
  size_t end = newline;
  while (end > begin && text[end - 1] == '\r') --end;
  return {begin, end, newline + 1};
}

std::vector<PhysicalLine> physical_lines(std::string_view text) {
  // One line more than the text has LF bytes, counted first so that the lines are stored once.
  size_t count = 1;
  for (const char *p = text.data(), *end = p + text.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) !=
       nullptr;
       ++p) {
    ++count;
  }
  std::vector<PhysicalLine> lines;
  lines.reserve(count);
  size_t begin = 0;
  while (begin < text.size()) {
    lines.push_back(physical_line_at(text, begin));
    begin = lines.back().next;
  }
  return lines;
}

size_t find_lone_cr(std::string_view text, size_t from) {
  for (size_t at = text.find('\r', from); at != std::string_view::npos;
       at = text.find('\r', at + 1)) {
    if (at + 1 == text.size() || text[at + 1] != '\n') return at;
  }
  return std::string_view::npos;
}

}  // namespace tova
