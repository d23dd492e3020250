#include "text/decimal.h"

namespace tova {

namespace {

bool is_c_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an optional sign and the digits after it at *p. Unsigned arithmetic wraps, so the
// result holds the low 32 bits of the number. Returns false, and leaves *p, when no digit
// follows the sign.
bool read_signed_digits(const char** p, uint32_t* value) {
  const char* q = *p;
  bool negative = false;
  if (*q == '+' || *q == '-') negative = *q++ == '-';
  if (!is_digit(*q)) return false;
  uint32_t v = 0;
  while (is_digit(*q)) v = v * 10u + static_cast<uint32_t>(*q++ - '0');
  *value = negative ? 0u - v : v;
  *p = q;
  return true;
}

uint32_t read_decimal_bits(const char* text) {
  if (text == nullptr) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  uint32_t value = 0;
  return read_signed_digits(&text, &value) ? value : 0;
}

}  // namespace

int16_t read_decimal16(const char* text) {
  return static_cast<int16_t>(static_cast<uint16_t>(read_decimal_bits(text)));
}

int32_t read_decimal32(const char* text) { return static_cast<int32_t>(read_decimal_bits(text)); }

int scan_money_line(const char* text, int32_t* first, int32_t* second) {
  uint32_t value = 0;
  while (is_c_blank(*text)) ++text;
  if (!read_signed_digits(&text, &value)) return 0;
  *first = static_cast<int32_t>(value);
  while (is_c_blank(*text)) ++text;
  if (*text++ != ',') return 1;
  while (is_c_blank(*text)) ++text;
  if (!read_signed_digits(&text, &value)) return 1;
  *second = static_cast<int32_t>(value);
  return 2;
}

}  // namespace tova
