#include "text/field_splitter.h"

#include <cstring>

#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

// The end of a text: the NUL byte, or a lead byte directly followed by the NUL byte.
bool at_end(const Byte* p) { return p[0] == 0 || (is_lead_byte(p[0]) && p[1] == 0); }

int width_at(const Byte* p) { return is_lead_byte(p[0]) ? 2 : 1; }

// A delimiter set read once per call: single-byte delimiters as a bitmap, double-byte ones
// as their codes (lead byte * 256 + second byte). Order and repetition do not matter; a lone
// lead byte at the end of the set matches nothing, and a single-byte character never matches
// a double-byte one.
class DelimiterSet {
 public:
  explicit DelimiterSet(const Byte* set) : set_(set) {
    for (const Byte* p = set; !at_end(p); p += width_at(p)) {
      if (!is_lead_byte(p[0])) {
        single_[p[0] >> 5] |= 1u << (p[0] & 31);
      } else if (double_count_ < kMaxDouble) {
        double_[double_count_++] = code_at(p);
      } else {
        many_doubles_ = true;
      }
    }
  }

  // Whether the character at p is in the set.
  bool contains(const Byte* p) const {
    if (!is_lead_byte(p[0])) return (single_[p[0] >> 5] >> (p[0] & 31)) & 1u;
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
  unsigned single_[8] = {};
  unsigned double_[kMaxDouble];
  int double_count_ = 0;
  bool many_doubles_ = false;
};

// The first character at or after p that is not in set; the end of the text if only
// delimiters remain.
Byte* skip_delimiters(Byte* p, const DelimiterSet& set) {
  while (!at_end(p) && set.contains(p)) p += width_at(p);
  return p;
}

// The first character at or after p that is in set, or nullptr when the text ends first.
// The end-of-text test comes first, so the terminator is never looked up in the set.
Byte* find_delimiter(Byte* p, const DelimiterSet& set) {
  for (; !at_end(p); p += width_at(p)) {
    if (set.contains(p)) return p;
  }
  return nullptr;
}

}  // namespace

char* FieldSplitter::split_field(char* text, const char* delimiters) {
  const DelimiterSet set(reinterpret_cast<const Byte*>(delimiters));
  Byte* start = reinterpret_cast<Byte*>(text != nullptr ? text : split_position_);
  start = skip_delimiters(start, set);
  Byte* delim = find_delimiter(start, set);
  if (delim != nullptr) {
    const int width = width_at(delim);
    std::memset(delim, 0, width);
    split_position_ = reinterpret_cast<char*>(delim + width);
    return reinterpret_cast<char*>(start);
  }
  char* field = reinterpret_cast<char*>(start);
  split_position_ = field + std::strlen(field);
  return at_end(start) ? nullptr : field;
}

}  // namespace tova
