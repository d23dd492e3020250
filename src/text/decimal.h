// Numbers written in ASCII digits. Most number fields of an entry keep the text that stood in
// the entry file and are read only when the report uses them: spaces and tabs skipped, an
// optional sign, digits up to the first other byte, no digits giving 0.

#ifndef TOVA_TEXT_DECIMAL_H_
#define TOVA_TEXT_DECIMAL_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

// The decimal number at the start of text as a 16-bit value: the low 16 bits of the number
// the digits spell, so 65537 reads as 1. A null text reads as 0.
int16_t read_decimal16(const char* text);

// read_decimal16 of a value cut out of a line, which ends where the view ends.
inline int16_t read_decimal16(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || *p == '\t')) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint16_t value = 0;  // the low 16 bits, as unsigned arithmetic wraps
  for (; p != end && *p >= '0' && *p <= '9'; ++p) {
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
  }
  return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - value) : value);
}

// read_decimal16 of a number kept as text in the entry record.
inline int16_t read_decimal16(const std::string& text) {
  return read_decimal16(std::string_view(text));
}

// The same, keeping the low 32 bits (the machine value of the roster).
int32_t read_decimal32(const char* text);

// The money line: "%ld,%ld" as formatted input reads it, with any of the six C blanks
// allowed before each number and before the comma. Returns how many numbers were read
// (0, 1 or 2); a number not read leaves its output unchanged. Values keep their low 32 bits.
int scan_money_line(const char* text, int32_t* first, int32_t* second);

}  // namespace tova

#endif  // TOVA_TEXT_DECIMAL_H_
