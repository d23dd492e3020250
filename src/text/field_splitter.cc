#include "text/field_splitter.h"

#include <cstdint>
#include <cstring>

#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

// The end of a text: the NUL byte, or a lead byte directly followed by the NUL byte.
bool at_end(const Byte* p) { return p[0] == 0 || (is_lead_byte(p[0]) && p[1] == 0); }

int width_at(const Byte* p) { return is_lead_byte(p[0]) ? 2 : 1; }

// The bytes at which a scan must stop and look closer: NUL and every lead byte.
struct StopBits {
  uint64_t words[4] = {};
  constexpr StopBits() {
    words[0] = 1;  // NUL
    for (int c = 0x81; c <= 0xFC; ++c) {
      if (c <= 0x9F || c >= 0xE0) words[c >> 6] |= uint64_t{1} << (c & 63);
    }
  }
};
constexpr StopBits kLeadAndNul;

// A delimiter set read once per call: single-byte delimiters as a bitmap that also marks the
// bytes where a scan must stop (NUL and lead bytes), double-byte ones as their codes (lead
// byte * 256 + second byte). Order and repetition do not matter; a lone lead byte at the end
// of the set matches nothing, and a single-byte character never matches a double-byte one.
class DelimiterSet {
 public:
  explicit DelimiterSet(const Byte* set) : set_(set) {
    for (int i = 0; i < 4; ++i) stop_[i] = kLeadAndNul.words[i];
    for (const Byte* p = set; !at_end(p); p += width_at(p)) {
      if (!is_lead_byte(p[0])) {
        stop_[p[0] >> 6] |= uint64_t{1} << (p[0] & 63);
      } else if (double_count_ < kMaxDouble) {
        double_[double_count_++] = code_at(p);
      } else {
        many_doubles_ = true;
      }
    }
  }

  // Whether the byte c is a single-byte delimiter, NUL or a lead byte.
  bool stops_at(Byte c) const { return (stop_[c >> 6] >> (c & 63)) & 1u; }

  // Whether the double-byte character at p (a lead byte and a byte other than NUL) is in the set.
  bool contains_double(const Byte* p) const {
    const unsigned code = code_at(p);
    for (int i = 0; i < double_count_; ++i) {
      if (double_[i] == code) return true;
    }
    return many_doubles_ && find_in_set(code);
  }

 private:
  static constexpr int kMaxDouble = 4;

  static unsigned code_at(const Byte* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

  bool find_in_set(unsigned code) const {
    for (const Byte* p = set_; !at_end(p); p += width_at(p)) {
      if (is_lead_byte(p[0]) && code_at(p) == code) return true;
    }
    return false;
  }

  const Byte* set_;
  uint64_t stop_[4];
  unsigned double_[kMaxDouble];
  int double_count_ = 0;
  bool many_doubles_ = false;
};

// The first character at or after p that is not in set; the end of the text if only
// delimiters remain.
Byte* skip_delimiters(Byte* p, const DelimiterSet& set) {
  for (;;) {
    const Byte c = p[0];
    if (!set.stops_at(c) || c == 0) return p;
    if (!is_lead_byte(c)) {
      ++p;  // a single-byte delimiter
    } else if (p[1] != 0 && set.contains_double(p)) {
      p += 2;
    } else {
      return p;
    }
  }
}

// The first character at or after p that is in set, or, when the text ends first, its end
// (the NUL byte, or a lone lead byte before it) with *found false. The end-of-text test comes
// first, so the terminator is never looked up in the set.
Byte* find_delimiter(Byte* p, const DelimiterSet& set, bool* found) {
  for (;;) {
    while (!set.stops_at(*p)) ++p;  // plain single-byte characters
    const Byte c = p[0];
    if (c == 0 || (is_lead_byte(c) && p[1] == 0)) {
      *found = false;
      return p;
    }
    if (!is_lead_byte(c) || set.contains_double(p)) {
      *found = true;
      return p;
    }
    p += 2;
  }
}

}  // namespace

char* FieldSplitter::split_field(char* text, const char* delimiters) {
  const DelimiterSet set(reinterpret_cast<const Byte*>(delimiters));
  Byte* start = reinterpret_cast<Byte*>(text != nullptr ? text : split_position_);
  start = skip_delimiters(start, set);
  bool found = false;
  Byte* end = find_delimiter(start, set, &found);
  field_size_ = static_cast<size_t>(end - start);
  if (found) {
    const int width = width_at(end);
    std::memset(end, 0, width);
    split_position_ = reinterpret_cast<char*>(end + width);
    return reinterpret_cast<char*>(start);
  }
  // The text ends: the field runs to its terminator, a lone lead byte before it included, and
  // the position stays on the terminator.
  if (at_end(start)) {
    field_size_ = 0;
    split_position_ = reinterpret_cast<char*>(end + (*end != 0 ? 1 : 0));
    return nullptr;
  }
  if (*end != 0) {
    ++end;
    ++field_size_;
  }
  split_position_ = reinterpret_cast<char*>(end);
  return reinterpret_cast<char*>(start);
}

}  // namespace tova
