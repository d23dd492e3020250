#include "text/field_splitter.h"

#include <cstring>

namespace tova {

bool DelimiterSet::in_text(const char* set, uint16_t wanted) {
  for (size_t i = 0; !ends_at(set, i); i += is_lead_byte(byte(set, i)) ? 2 : 1) {
    if (is_lead_byte(byte(set, i)) && code(byte(set, i), byte(set, i + 1)) == wanted) return true;
  }
  return false;
}

std::string_view FieldSplitter::next_in_full(const DelimiterSet& set) {
  using Byte = unsigned char;
  const Byte* p = reinterpret_cast<const Byte*>(position_);
  // Delimiters at the start are skipped.
  for (;;) {
    const DelimiterSet::ByteClass c = set.class_of(p[0]);
    if (c == DelimiterSet::kDelimiter) {
      ++p;
    } else if (c == DelimiterSet::kLeadOfDelimiter && p[1] != 0 &&
               set.contains_double(p[0], p[1])) {
      p += 2;
    } else {
      break;
    }
  }
  return field_from(set, p, p);
}

std::string_view FieldSplitter::field_from(const DelimiterSet& set, const unsigned char* start,
                                           const unsigned char* p) {
  // The field runs to the next delimiter, or to the end of the text (its NUL, or a lone lead
  // byte before it, which belongs to the field). The end is tested before the set, so the
  // terminator is never taken for a delimiter.
  const char* const field = reinterpret_cast<const char*>(start);
  for (;;) {
    DelimiterSet::ByteClass c;
    while ((c = set.class_of(*p)) == DelimiterSet::kPlain) ++p;
    if (c == DelimiterSet::kDelimiter) {
      position_ = reinterpret_cast<const char*>(p + 1);
      return std::string_view(field, static_cast<size_t>(p - start));
    }
    if (c == DelimiterSet::kEnd) break;
    if (p[1] == 0) {  // a lone lead byte ends the text
      ++p;
      break;
    }
    if (c == DelimiterSet::kLeadOfDelimiter && set.contains_double(p[0], p[1])) {
      position_ = reinterpret_cast<const char*>(p + 2);
      return std::string_view(field, static_cast<size_t>(p - start));
    }
    p += 2;
  }
  position_ = reinterpret_cast<const char*>(p);
  if (p == start || (p == start + 1 && is_lead_byte(*start))) return std::string_view();
  return std::string_view(field, static_cast<size_t>(p - start));
}

char* FieldSplitter::split_field(char* text, const DelimiterSet& set) {
  if (text != nullptr) position_ = text;
  const std::string_view field = next(set);
  field_size_ = field.size();
  if (field.empty()) return nullptr;
  // Everything between the field's end and the new position is the delimiter.
  char* end = const_cast<char*>(field.data() + field.size());
  std::memset(end, 0, static_cast<size_t>(position_ - end));
  return const_cast<char*>(field.data());
}

}  // namespace tova
