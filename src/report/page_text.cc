/*
 * Turns Shift-JIS text into UTF-8 escaped for HTML, and trims padding. append_page_text converts
 * first and then escapes the result; page_text returns the same as a new string. without_padding
 * reads Shift-JIS bytes, so it has to run before the conversion.
 */
#include "report/page_text.h"

#include "process/encoding.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

void append_hex_byte(unsigned char byte, std::string* out) {
  static const char kDigits[] = "0123456789abcdef";  // as tova-check shows a byte
  *out += "\\x";
  *out += kDigits[byte >> 4];
  *out += kDigits[byte & 0xF];
}

bool is_padding_byte(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The full-width space in Shift-JIS.
bool is_wide_space(std::string_view sjis, size_t i) {
  // Holds only where i starts a character: in the bytes 83 81 40, メ followed by @, the pair 81 40
  // is no space.
  return i + 1 < sjis.size() && static_cast<unsigned char>(sjis[i]) == 0x81 &&
         static_cast<unsigned char>(sjis[i + 1]) == 0x40;
}

}  // namespace

void append_escaped_utf8(std::string_view utf8, std::string* out) {
  for (const char ch : utf8) {
    // Unsigned, since as a signed char the bytes of Japanese characters would fall below 0x20 and
    // come out in hex.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        *out += "&quot;";
        break;
      case '\'':
        *out += "&#39;";
        break;
      default:
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
          append_hex_byte(c, out);
        } else {
          *out += ch;
        }
    }
  }
}

void append_page_text(std::string_view sjis, std::string* out) {
  std::string utf8;
  append_sjis_as_utf8(sjis, append_hex_byte, &utf8);
  append_escaped_utf8(utf8, out);
}

std::string page_text(std::string_view sjis) {
  std::string out;
  append_page_text(sjis, &out);
  return out;
}

// The result points into the caller's bytes and must not outlive them; text that is all padding
// gives an empty view.
std::string_view without_padding(std::string_view sjis) {
  size_t begin = 0;
  while (begin < sjis.size()) {
    if (is_padding_byte(static_cast<unsigned char>(sjis[begin]))) {
      ++begin;
    } else if (is_wide_space(sjis, begin)) {
      begin += 2;
    } else {
      break;
    }
  }
  // The end of the last character that is no padding.
  size_t end = begin;
  // Goes forward because a byte met from the back may be the second half of a character. Padding
  // inside the text stays: "A B " ends after B.
  for (size_t i = begin; i < sjis.size();) {
    const auto c = static_cast<unsigned char>(sjis[i]);
    const size_t size = is_lead_byte(c) && i + 1 < sjis.size() ? 2 : 1;
    if (!(size == 1 && is_padding_byte(c)) && !(size == 2 && is_wide_space(sjis, i))) {
      end = i + size;
    }
    i += size;
  }
  return sjis.substr(begin, end - begin);
}

}  // namespace tova
