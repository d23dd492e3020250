/*
 * Checks text for strict UTF-8 and converts Shift-JIS to UTF-8. Both walk the bytes one character
 * at a time; the check stops at the first bad sequence, while the conversion hands a byte it
 * cannot convert to the caller's escape and goes on.
 */
#include "text/encoding.h"

#include "text/sjis_string.h"

namespace tova {

bool is_valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    size_t n = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // With n = 2 and two bytes left the sequence is cut short, so p[2] is not read.
    if (static_cast<size_t>(end - p) <= n) return false;
    for (size_t i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = code << 6 | (p[i] & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((n == 2 && code < 0x800) || (n == 3 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    p += n + 1;
  }
  return true;
}

std::string sjis_to_utf8(const std::string& sjis, void (*escape)(unsigned char, std::string*)) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    const size_t width = is_lead_byte(c) && i + 1 < sjis.size() ? 2 : 1;
    if (sjis_char_to_utf8(sjis.data() + i, width, &out)) {
      i += width;
    } else {
      escape(c, &out);
      // Only the first byte of a failed pair is passed over; the second is read again as the start
      // of a character.
      ++i;
    }
  }
  return out;
}

}  // namespace tova
