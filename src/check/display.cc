#include "check/display.h"

#include "text/encoding.h"

namespace tova {

namespace {

// A byte as \x and two lower-case hex digits: \x1b.
void append_escaped(unsigned char c, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char escape[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
  out->append(escape, sizeof escape);
}

}  // namespace

std::string to_display(std::string_view sjis) {
  // Control bytes are shown as escapes; the newline, CR and tab by their C names.
  std::string out;
  size_t start = 0;
  while (start < sjis.size()) {
    size_t end = start;
    while (end < sjis.size() && static_cast<unsigned char>(sjis[end]) >= 0x20 && sjis[end] != 0x7f)
      ++end;
    append_sjis_as_utf8(sjis.substr(start, end - start), append_escaped, &out);
    if (end < sjis.size()) {
      const char c = sjis[end];
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        append_escaped(static_cast<unsigned char>(c), &out);
      }
      ++end;
    }
    start = end;
  }
  return out;
}

std::string to_sjis(const std::string& utf8) {
  std::string out;
  return utf8_to_sjis(utf8, &out) ? out : "";
}

}  // namespace tova
