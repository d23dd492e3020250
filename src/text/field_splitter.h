// The field splitter cuts a Shift-JIS line into values, one value per call, the way a
// tokenizer does, but on characters: a double-byte character is never split, its second
// byte is never taken for a delimiter, and a delimiter may itself be a double-byte character
// (a full-width bracket, colon, letter or slash). The entry parsers and the roster use it.
//
// The parsers take their values as views into the line (next), which leaves the line as it
// is; split_field is the same cut that writes NUL bytes over the delimiter it stops at.

#ifndef TOVA_TEXT_FIELD_SPLITTER_H_
#define TOVA_TEXT_FIELD_SPLITTER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/decimal.h"
#include "text/sjis_string.h"

namespace tova {

// The readable bytes that storage of the kind start_with_room asks for holds behind each
// text's NUL: enough for eight bytes read at any position up to the NUL.
constexpr size_t kRoomAfterText = 8;

// A set of delimiter characters, read once: the sets of the entry format are built by the
// compiler. Order and repetition do not matter; a lone lead byte at the end of the set
// matches nothing, and a single-byte character never matches a double-byte one.
class DelimiterSet {
 public:
  // What a byte is to a scan with this set: a plain single-byte character, a single-byte
  // delimiter, the first byte of a double-byte character that is no delimiter, the first
  // byte of one that may be a delimiter (the second byte decides), or NUL.
  enum ByteClass : uint8_t { kPlain, kDelimiter, kLead, kLeadOfDelimiter, kEnd };

  constexpr explicit DelimiterSet(const char* set) : class_{}, double_{} {
    for (int c = 0; c < 256; ++c) {
      class_[c] = is_lead_byte(static_cast<unsigned char>(c)) ? kLead : kPlain;
    }
    class_[0] = kEnd;
    for (size_t i = 0; !ends_at(set, i); i += is_lead_byte(byte(set, i)) ? 2 : 1) {
      if (!is_lead_byte(byte(set, i))) {
        class_[byte(set, i)] = kDelimiter;
        continue;
      }
      class_[byte(set, i)] = kLeadOfDelimiter;
      if (double_count_ < kMaxDouble) {
        double_[double_count_++] = code(byte(set, i), byte(set, i + 1));
      } else {
        many_doubles_ = set;
      }
    }
    if (set[0] != 0 && set[1] == 0 && !is_lead_byte(byte(set, 0))) {
      single_ = set[0];
    }
    numbers_plain_ = class_[static_cast<unsigned char>('+')] == kPlain &&
                     class_[static_cast<unsigned char>('-')] == kPlain;
    for (int c = '0'; c <= '9'; ++c) numbers_plain_ = numbers_plain_ && class_[c] == kPlain;
  }

  ByteClass class_of(unsigned char c) const { return static_cast<ByteClass>(class_[c]); }

  // Whether the digits and both signs are plain characters to this set, so that a number can
  // be read in the same scan that cuts its field.
  bool numbers_plain() const { return numbers_plain_; }

  // The set's one delimiter when it is a single single-byte character, else NUL.
  constexpr char single() const { return single_; }

  // Whether the double-byte character lead, second is in the set.
  bool contains_double(unsigned char lead, unsigned char second) const {
    const uint16_t wanted = code(lead, second);
    for (int i = 0; i < double_count_; ++i) {
      if (double_[i] == wanted) return true;
    }
    return many_doubles_ != nullptr && in_text(many_doubles_, wanted);
  }

 private:
  static constexpr int kMaxDouble = 4;

  static constexpr unsigned char byte(const char* text, size_t i) {
    return static_cast<unsigned char>(text[i]);
  }
  // The end of a text: the NUL byte, or a lead byte directly followed by the NUL byte.
  static constexpr bool ends_at(const char* text, size_t i) {
    return text[i] == 0 || (is_lead_byte(byte(text, i)) && text[i + 1] == 0);
  }
  static constexpr uint16_t code(unsigned char lead, unsigned char second) {
    return static_cast<uint16_t>(lead << 8 | second);
  }
  static bool in_text(const char* set, uint16_t wanted);

  uint8_t class_[256];
  uint16_t double_[kMaxDouble];
  int double_count_ = 0;
  const char* many_doubles_ = nullptr;  // the set, when it holds more double-byte characters
  bool numbers_plain_ = false;
  char single_ = 0;
};

class FieldSplitter {
 public:
  FieldSplitter() = default;
  FieldSplitter(const FieldSplitter&) = delete;
  FieldSplitter& operator=(const FieldSplitter&) = delete;

  // Starts on text, a NUL-terminated text that next only reads.
  void start(const char* text) {
    position_ = text;
    room_ = false;
  }

  // The same, on a text with kRoomAfterText readable bytes behind its NUL (a slot of the line
  // table): the usual short number is then read from eight bytes at once, without a test per
  // digit (read_short_number), which may read up to seven bytes behind the NUL.
  void start_with_room(const char* text) {
    position_ = text;
    room_ = true;
  }

  // The next field as a view into the text: delimiters at the start are skipped, so two
  // delimiters in a row separate no more than one does and a field is never empty; the field
  // runs up to the next delimiter (which the next call steps over) or to the end of the text,
  // a lone lead byte at the end included. Empty when no field is left (nothing but
  // delimiters, nothing at all, or a lone lead byte at the end). A set without delimiters
  // takes the whole rest of the text.
  inline std::string_view next(const DelimiterSet& set);

  // read_decimal16(next(set)): the number at the start of the next field, read in the scan
  // that cuts the field.
  inline int16_t next_number16(const DelimiterSet& set);

  // count calls of next_number16(set) in one, values[i] the number of the i-th: on a text
  // with room, the position stays in a register from number to number.
  inline void next_numbers16(const DelimiterSet& set, int16_t* values, int count);

  // start(text), then next(set).
  std::string_view first(const char* text, const DelimiterSet& set) {
    start(text);
    return next(set);
  }

  // The same cut in place: starts on text when it is non-null, else continues at the
  // remembered position; writes one NUL byte (two for a double-byte delimiter) over the
  // delimiter it stops at, so the result is a NUL-terminated field inside text, or nullptr
  // when no field is left.
  char* split_field(char* text, const DelimiterSet& set);
  char* split_field(char* text, const char* delimiters) {
    return split_field(text, DelimiterSet(delimiters));
  }

  // The length in bytes of the field the last split_field returned (0 after nullptr).
  size_t field_size() const { return field_size_; }

 private:
  // next, done in full at every step, for a field after what may be a double-byte delimiter.
  std::string_view next_in_full(const DelimiterSet& set);

  // The rest of the field that starts at start, from p, a byte in the field.
  std::string_view field_from(const DelimiterSet& set, const unsigned char* start,
                              const unsigned char* p);

  const char* position_ = "";
  bool room_ = false;  // the text has kRoomAfterText bytes behind its NUL
  size_t field_size_ = 0;
};

// The number at p, up to three digits, read from the bytes at p at once, without a test per
// digit, and where the splitter goes on after it: behind the delimiter single that ends it,
// or at the end of the text when single is NUL (a set of another kind). False when the number
// does not end so (a sign, a fourth digit, another byte behind the digits, the newline at a
// line's end: the plain reading takes those). p must be no delimiter of the set; reads eight
// bytes at p whatever they are, so the storage must hold them: only for texts with room
// behind them. Where bytes are not in little-endian order it is always false.
inline bool read_short_number(const unsigned char* p, char single, uint16_t* value,
                              const unsigned char** next) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t word;
  std::memcpy(&word, p, sizeof word);  // the first byte in the lowest eight bits
  const uint32_t x = static_cast<uint32_t>(word) ^ 0x30303030u;  // a digit becomes 0 to 9
  // Per byte, its top bit set when the byte is no digit: x is 10 or more in its low seven
  // bits (adding 0x76 carries into the top bit, never into the next byte), or x's top bit.
  // The fourth byte counts as no digit, so that four digits fail the test below.
  const uint32_t other =
      ((((x & 0x7F7F7F7Fu) + 0x76767676u) | x) & 0x80808080u) | 0x80000000u;
  const unsigned shift = static_cast<unsigned>(__builtin_ctz(other)) & ~7u;  // 8 * digits
  const unsigned ender = static_cast<unsigned>(word >> shift) & 0xFFu;
  if (ender != static_cast<unsigned char>(single)) return false;
  // The digits moved to the top bytes, zeros before them: four digits with leading zeros,
  // combined pairwise, then whole.
  uint32_t digits = static_cast<uint32_t>(uint64_t{x} << (32 - shift));
  digits = (digits * 10 + (digits >> 8)) & 0x00FF00FFu;
  *value = static_cast<uint16_t>(digits * 100 + (digits >> 16));
  *next = p + shift / 8 + (ender != 0);
  return true;
#else
  (void)p;
  (void)single;
  (void)value;
  (void)next;
  return false;
#endif
}

// The usual field, single-byte characters up to a single-byte delimiter or the end, is cut
// here, inline; a field that meets the first byte of a double-byte character is finished by
// field_from, and one that begins after what may be a double-byte delimiter by next_in_full.
std::string_view FieldSplitter::next(const DelimiterSet& set) {
  using Byte = unsigned char;
  const Byte* p = reinterpret_cast<const Byte*>(position_);
  DelimiterSet::ByteClass c;
  while ((c = set.class_of(*p)) == DelimiterSet::kDelimiter) ++p;  // delimiters at the start
  if (c == DelimiterSet::kLeadOfDelimiter) return next_in_full(set);
  const Byte* const start = p;
  while ((c = set.class_of(*p)) == DelimiterSet::kPlain) ++p;
  const char* const field = reinterpret_cast<const char*>(start);
  if (c == DelimiterSet::kDelimiter) {
    position_ = reinterpret_cast<const char*>(p + 1);
    return std::string_view(field, static_cast<size_t>(p - start));
  }
  if (c != DelimiterSet::kEnd) return field_from(set, start, p);
  position_ = reinterpret_cast<const char*>(p);
  if (p == start) return std::string_view();
  return std::string_view(field, static_cast<size_t>(p - start));
}

// The usual number field, an optional sign and digits up to a single-byte delimiter or the
// end, is read and cut in one scan; the digits end the number, and the rest of a longer field
// is only stepped over. A field that begins with anything but a sign or a digit (a blank, a
// letter, a double-byte character, what may be a double-byte delimiter), or a set in which a
// digit or a sign is a delimiter, takes next and read_decimal16.
int16_t FieldSplitter::next_number16(const DelimiterSet& set) {
  using Byte = unsigned char;
  const Byte* p = reinterpret_cast<const Byte*>(position_);
  const char single = set.single();  // with a set of one byte, tests on it instead of the table
  DelimiterSet::ByteClass c;
  if (single != 0) {
    while (*p == static_cast<Byte>(single)) ++p;  // delimiters at the start
    c = DelimiterSet::kPlain;
  } else {
    while ((c = set.class_of(*p)) == DelimiterSet::kDelimiter) ++p;
  }
  uint16_t short_number;
  const Byte* after;
  if (room_ && set.numbers_plain() && read_short_number(p, single, &short_number, &after)) {
    position_ = reinterpret_cast<const char*>(after);
    return static_cast<int16_t>(short_number);
  }
  const bool number_start = (static_cast<unsigned>(*p) - '0') < 10 || *p == '+' || *p == '-';
  if (c != DelimiterSet::kPlain || !number_start || !set.numbers_plain()) {
    return read_decimal16(next(set));  // position_ is unchanged: next starts over
  }
  const Byte* const start = p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  uint16_t value = 0;  // the low 16 bits, as read_decimal16 keeps them
  for (unsigned digit; (digit = static_cast<unsigned>(*p) - '0') < 10; ++p) {
    value = static_cast<uint16_t>(value * 10u + digit);
  }
  if (single != 0 && *p == static_cast<Byte>(single)) {
    position_ = reinterpret_cast<const char*>(p + 1);
  } else {
    while ((c = set.class_of(*p)) == DelimiterSet::kPlain) ++p;  // the rest of the field
    if (c == DelimiterSet::kDelimiter) {
      position_ = reinterpret_cast<const char*>(p + 1);
    } else if (c == DelimiterSet::kEnd) {
      position_ = reinterpret_cast<const char*>(p);
    } else {
      field_from(set, start, p);  // a double-byte character in the field: finds where it ends
    }
  }
  return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - value) : value);
}

void FieldSplitter::next_numbers16(const DelimiterSet& set, int16_t* values, int count) {
  using Byte = unsigned char;
  const char single = set.single();
  if (!room_ || single == 0 || !set.numbers_plain()) {
    for (int i = 0; i < count; ++i) values[i] = next_number16(set);
    return;
  }
  const Byte* p = reinterpret_cast<const Byte*>(position_);
  // Unrolled where count is known: the numbers of a line are then read without a loop's test.
#pragma GCC unroll 16
  for (int i = 0; i < count; ++i) {
    while (*p == static_cast<Byte>(single)) ++p;  // delimiters at the start
    uint16_t value;
    if (read_short_number(p, single, &value, &p)) {
      values[i] = static_cast<int16_t>(value);
    } else {
      position_ = reinterpret_cast<const char*>(p);
      values[i] = next_number16(set);
      p = reinterpret_cast<const Byte*>(position_);
    }
  }
  position_ = reinterpret_cast<const char*>(p);
}

}  // namespace tova

#endif  // TOVA_TEXT_FIELD_SPLITTER_H_
