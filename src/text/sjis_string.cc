#include "text/sjis_string.h"

#include <cstdint>

#include "text/sjis_chars.h"

namespace tova {

namespace {

// For each value of eight bits, how many of its low bits are set in a row (0 to 8).
constexpr auto kLowOnes = [] {
  struct Table {
    uint8_t count[256] = {};
  } table;
  for (int bits = 0; bits < 256; ++bits) {
    while (table.count[bits] < 8 && (bits >> table.count[bits] & 1) != 0) ++table.count[bits];
  }
  return table;
}();

}  // namespace

size_t sjis_cut_length(std::string_view text, int n) {
  if (n <= 0 || text.size() < static_cast<size_t>(n)) return text.size();
  const unsigned char* const cut = reinterpret_cast<const unsigned char*>(text.data()) + n;
  // Byte n - 1 is a first byte when it ends an odd run of bytes that could each be one: the
  // byte before such a run is a single-byte character or a second byte, so the characters
  // start afresh behind it. The run is measured over the last eight bytes without a branch
  // on their values; a longer run is walked from the start.
  if (n >= 8) {
    unsigned could_be_first = 0;  // bit k: byte n - 1 - k
    for (int k = 0; k < 8; ++k) {
      could_be_first |= static_cast<unsigned>(is_lead_byte(cut[-1 - k])) << k;
    }
    const int run = kLowOnes.count[could_be_first];
    if (run < 8) return static_cast<size_t>(run % 2 != 0 ? n - 1 : n);
  }
  bool last_is_lead = false;
  for (int i = 0; i < n; ++i) {
    // A byte is a first byte unless the byte before it was one.
    last_is_lead = !last_is_lead && is_lead_byte(static_cast<unsigned char>(text[i]));
  }
  return static_cast<size_t>(last_is_lead ? n - 1 : n);
}

void sjis_cut(std::string& text, int n) { text.resize(sjis_cut_length(text, n)); }

void pad_to(std::string& text, int n) {
  if (n < 0) n = 0;
  text.resize(static_cast<std::string::size_type>(n), ' ');
}

int32_t fullwidth_atoi(const char* text) {
  if (text == nullptr) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  int32_t value = 0;
  for (int pair = 0; pair < 5; ++pair, p += 2) {
    if (!is_fullwidth_digit(p[0], p[1])) break;
    value = value * 10 + fullwidth_digit_value(p[1]);
  }
  return value;
}

}  // namespace tova

namespace tova {

int32_t fullwidth_atoi(std::string_view text) {
  int32_t value = 0;
  for (size_t i = 0; i < 10 && i + 1 < text.size(); i += 2) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const unsigned char second = static_cast<unsigned char>(text[i + 1]);
    if (!is_fullwidth_digit(lead, second)) break;
    value = value * 10 + fullwidth_digit_value(second);
  }
  return value;
}

}  // namespace tova
