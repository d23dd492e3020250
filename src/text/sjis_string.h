// Fixed-width columns and full-width numbers. sjis_cut and pad_to make the text columns of
// the report: a name is cut to a byte width without breaking a double-byte character, then
// filled with ASCII spaces to exactly that width. fullwidth_atoi reads the figures that line 6
// of an entry writes in full-width digits (kills, draws, debt).

#ifndef TOVA_TEXT_SJIS_STRING_H_
#define TOVA_TEXT_SJIS_STRING_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

// True for a byte that starts a double-byte Shift-JIS character (0x81-0x9F, 0xE0-0xFC).
constexpr bool is_lead_byte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Cuts text to at most n bytes, dropping a lead byte that would be left at its end; a text of
// fewer than n bytes is left unchanged, and n of 0 or less cuts nothing.
void sjis_cut(std::string& text, int n);

// The length sjis_cut leaves of text.
size_t sjis_cut_length(std::string_view text, int n);

// Makes text exactly n bytes long: fills with ASCII spaces or cuts byte-wise (which may split
// a double-byte character; callers that must avoid this call sjis_cut first).
void pad_to(std::string& text, int n);

// Value of the full-width digits (０ to ９) at the start of text, at most five of them, read
// in byte pairs from the first byte. Any other pair ends the number; none, or a null text,
// gives 0.
int32_t fullwidth_atoi(const char* text);

// fullwidth_atoi of a value cut out of a line, which ends where the view ends.
int32_t fullwidth_atoi(std::string_view text);

}  // namespace tova

#endif  // TOVA_TEXT_SJIS_STRING_H_
