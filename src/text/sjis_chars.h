// The characters of a sheet's text that more than one reader tells apart: the full-width
// digits, the full-width forms of ASCII, the blanks, and what separates two values. Every
// reader asks here, so that they agree on what a value and a digit are.

#ifndef TOVA_TEXT_SJIS_CHARS_H_
#define TOVA_TEXT_SJIS_CHARS_H_

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

// The full-width digits ０ to ９ are the double-byte characters 0x82 0x4F to 0x82 0x58.
constexpr unsigned char kFullwidthDigitLead = 0x82;
constexpr unsigned char kFullwidthZeroSecond = 0x4F;

constexpr bool is_fullwidth_digit(unsigned char lead, unsigned char second) {
  return lead == kFullwidthDigitLead && second >= kFullwidthZeroSecond &&
         second <= kFullwidthZeroSecond + 9;
}

// The value, 0 to 9, of a full-width digit's second byte.
constexpr int fullwidth_digit_value(unsigned char second) { return second - kFullwidthZeroSecond; }

// Whether the character at byte i of text is a full-width digit.
inline bool is_fullwidth_digit_at(std::string_view text, size_t i) {
  return i + 1 < text.size() && is_fullwidth_digit(static_cast<unsigned char>(text[i]),
                                                   static_cast<unsigned char>(text[i + 1]));
}

// The full-width form of the ASCII digit `digit`.
inline std::string fullwidth_digit(char digit) {
  const char pair[] = {static_cast<char>(kFullwidthDigitLead),
                       static_cast<char>(kFullwidthZeroSecond + (digit - '0')), '\0'};
  return pair;
}

// The ASCII character that the double-byte character lead, second is the full-width form of
// (the digits, the letters, ＋ and －), or 0 for any other.
constexpr char ascii_form_of(unsigned char lead, unsigned char second) {
  if (is_fullwidth_digit(lead, second)) return static_cast<char>('0' + (second - 0x4F));
  if (lead == 0x82 && second >= 0x60 && second <= 0x79)
    return static_cast<char>('A' + (second - 0x60));
  if (lead == 0x82 && second >= 0x81 && second <= 0x9A)
    return static_cast<char>('a' + (second - 0x81));
  if (lead == 0x81 && second == 0x7C) return '-';
  if (lead == 0x81 && second == 0x7B) return '+';
  return 0;
}

// text with its full-width digits, signs and letters in ASCII; other characters kept.
inline std::string to_ascii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const bool pair = is_lead_byte(a) && i + 1 < text.size();
    const char ascii = pair ? ascii_form_of(a, static_cast<unsigned char>(text[i + 1])) : 0;
    if (ascii != 0) {
      out += ascii;
    } else {
      out.append(text.substr(i, pair ? 2 : 1));
    }
    i += pair ? 2 : 1;
  }
  return out;
}

// Whether text holds the bytes of ch at byte i.
inline bool bytes_at(std::string_view text, size_t i, const char* ch) {
  const size_t n = std::strlen(ch);
  return i <= text.size() && text.size() - i >= n && std::memcmp(text.data() + i, ch, n) == 0;
}

// A blank is an ASCII space or a full-width blank.
inline bool is_blank_at(std::string_view text, size_t i) {
  return text[i] == ' ' || bytes_at(text, i, SJIS_FULLWIDTH_BLANK);
}

// The width of the blank at byte i.
inline size_t blank_width(std::string_view text, size_t i) { return text[i] == ' ' ? 1 : 2; }

// Whether the character at byte i, a 、, stands between two values (a digit or a quote before
// it, a digit, a quote or a sign after it), where it was typed for a comma.
inline bool is_comma_typed_as_touten(std::string_view text, size_t i) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return bytes_at(text, i, SJIS_IDEOGRAPHIC_COMMA) && i > 0 && i + 2 < text.size() &&
         (digit(text[i - 1]) || text[i - 1] == '"') &&
         (digit(text[i + 2]) || text[i + 2] == '"' || text[i + 2] == '-' || text[i + 2] == '+');
}

// What separates two values of a line outside double quotes, as the player means them: a
// comma, a tab, a full-width comma ，, or a 、 between two values. The width of the separator
// that the character at byte i is, or 0. i must be the first byte of a character.
inline size_t separator_width_at(std::string_view text, size_t i) {
  if (text[i] == ',' || text[i] == '\t') return 1;
  if (bytes_at(text, i, SJIS_FULLWIDTH_COMMA)) return 2;
  return is_comma_typed_as_touten(text, i) ? 2 : 0;
}

}  // namespace tova

#endif  // TOVA_TEXT_SJIS_CHARS_H_
