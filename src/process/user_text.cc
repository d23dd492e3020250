/*
 * Converts whole texts in both directions, putting something in place of what cannot be converted.
 * Shift-JIS goes through sjis_to_utf8 with a callback that copies the odd byte; UTF-8 is walked
 * here, one character at a time.
 */
#include "process/user_text.h"

#include "process/encoding.h"

namespace tova {

namespace {

void pass_byte(unsigned char c, std::string* out) { out->push_back(static_cast<char>(c)); }

// The length of the UTF-8 sequence that starts with c (1 for a byte that starts none).
size_t sequence_length(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string sjis_text_to_utf8(const std::string& sjis) { return sjis_to_utf8(sjis, pass_byte); }

std::string utf8_text_to_sjis(const std::string& utf8) {
  std::string out;
  std::string sjis;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const size_t n = sequence_length(c);
    if (utf8_to_sjis(utf8.substr(i, n), &sjis)) {
      out += sjis;
      i += n;
    } else {
      // The continuation bytes go with their lead byte, so a three-byte character without a
      // Shift-JIS form gives one mark, not three.
      out += '?';
      ++i;
      while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

}  // namespace tova
