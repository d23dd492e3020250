// The checker's view of the Shift-JIS text of a sheet's values: characters one or two bytes
// wide, blanks of either width, digits of either width, quotes, and the kinds of number tova
// reads (the digits, blanks and full-width forms themselves are the text floor's). Small and
// used on every value of every line, so they are defined here to be inlined.

#ifndef TOVA_CHECK_VALUE_TEXT_H_
#define TOVA_CHECK_VALUE_TEXT_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "text/sjis_chars.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

// The bytes of the character at byte i: two for the first byte of a double-byte character
// with a byte after it, else one.
inline size_t width_at(const std::string& text, size_t i) {
  return is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Whether a double quote written right after text would not stand as a character of its own:
// text ends in the first byte of a double-byte character, which takes the quote in as its
// second byte, or holds a CR, which tova drops, so that its bytes pair otherwise than they
// stand here.
inline bool takes_in_a_quote_after(const std::string& text) {
  for (size_t i = 0; i < text.size(); i += width_at(text, i)) {
    if (text[i] == '\r') return true;
    if (is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 == text.size()) return true;
  }
  return false;
}

// Whether byte at of text begins a character, reading text from its start.
inline bool is_char_start_of(const std::string& text, size_t at) {
  size_t i = 0;
  while (i < at) i += width_at(text, i);
  return i == at;
}

// Whether text ends in a double quote that is a character of its own, not the second byte of a
// double-byte character (82 22 is one character to tova, and closes nothing).
inline bool ends_in_quote(const std::string& text) {
  return !text.empty() && text.back() == '"' && is_char_start_of(text, text.size() - 1);
}

inline bool char_is(const std::string& text, size_t i, const char* ch) {
  return bytes_at(text, i, ch);
}

// Position of the first character ch at or after from, character by character, or npos.
inline size_t find_char(const std::string& text, const char* ch, size_t from = 0) {
  for (size_t i = from; i < text.size(); i += width_at(text, i)) {
    if (char_is(text, i, ch)) return i;
  }
  return std::string::npos;
}

// text without blanks (spaces and full-width spaces) at either end.
inline std::string trimmed(const std::string& text) {
  size_t begin = 0;
  while (begin < text.size() && is_blank_at(text, begin)) begin += blank_width(text, begin);
  begin = std::min(begin, text.size());
  // Blanks at the end, then full-width spaces: the bytes 81 40 only where they are a character
  // (in 8E 81 40 they are the second byte of 次 and an @).
  size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  while (end - begin >= 2 && char_is(text, end - 2, SJIS_FULLWIDTH_BLANK) &&
         is_char_start_of(text, end - 2)) {
    end -= 2;
  }
  return text.substr(begin, end - begin);
}

// text without one pair of ASCII double quotes around it.
inline std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

inline bool is_ascii_number(const std::string& text) {
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// Whether text is of the decimal kind: blanks, an ASCII sign, ASCII digits, blanks.
inline bool is_decimal_kind(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i == text.size();
}

// Whether the decimal number of text lies within what 16 bits hold, -32768 to 32767.
inline bool fits_16_bits(const std::string& text) {
  long value = 0;
  bool negative = false;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 40000) return false;
  }
  return negative ? value <= 32768 : value <= 32767;
}

}  // namespace tova

#endif  // TOVA_CHECK_VALUE_TEXT_H_
