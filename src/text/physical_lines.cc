#include "text/physical_lines.h"

#include <cstring>

namespace tova {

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
    const size_t newline = text.find('\n', begin);
    if (newline == std::string_view::npos) {
      lines.push_back({begin, text.size(), text.size()});
      break;
    }
    const size_t end = newline > begin && text[newline - 1] == '\r' ? newline - 1 : newline;
    lines.push_back({begin, end, newline + 1});
    begin = newline + 1;
  }
  return lines;
}

}  // namespace tova
