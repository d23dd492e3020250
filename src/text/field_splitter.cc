#include "text/field_splitter.h"

#include <cstring>

namespace tova {

namespace {

using Byte = unsigned char;

// The first character at or after p that is not in set: the end of the text (its NUL, or a
// lone lead byte before it) when only delimiters remain.
const Byte* skip_delimiters(const Byte* p, const DelimiterSet& set) {
  for (;;) {
    switch (set.class_of(p[0])) {
      case DelimiterSet::kDelimiter:
        ++p;
        break;
      case DelimiterSet::kLead:
        if (p[1] == 0 || !set.contains_double(p[0], p[1])) return p;
        p += 2;
        break;
      default:
        return p;
    }
  }
}

// The first character at or after p that is in set, or, when the text ends first, its end
// (the NUL, or a lone lead byte before it) with *found false. The end of the text is tested
// before the set, so the terminator is never taken for a delimiter.
const Byte* find_delimiter(const Byte* p, const DelimiterSet& set, bool* found) {
  for (;;) {
    while (set.class_of(*p) == DelimiterSet::kPlain) ++p;
    switch (set.class_of(*p)) {
      case DelimiterSet::kDelimiter:
        *found = true;
        return p;
      case DelimiterSet::kLead:
        if (p[1] == 0) {
          *found = false;
          return p;
        }
        if (set.contains_double(p[0], p[1])) {
          *found = true;
          return p;
        }
        p += 2;
        break;
      default:
        *found = false;
        return p;
    }
  }
}

}  // namespace

bool DelimiterSet::in_text(const char* set, uint16_t wanted) {
  for (size_t i = 0; !ends_at(set, i); i += is_lead_byte(byte(set, i)) ? 2 : 1) {
    if (is_lead_byte(byte(set, i)) && code(byte(set, i), byte(set, i + 1)) == wanted) return true;
  }
  return false;
}

std::string_view FieldSplitter::next(const DelimiterSet& set) {
  const Byte* start = skip_delimiters(reinterpret_cast<const Byte*>(position_), set);
  bool found = false;
  const Byte* end = find_delimiter(start, set, &found);
  const char* field = reinterpret_cast<const char*>(start);
  if (found) {
    position_ = reinterpret_cast<const char*>(end + (is_lead_byte(*end) ? 2 : 1));
    return std::string_view(field, static_cast<size_t>(end - start));
  }
  // The text ends at end: a lone lead byte there belongs to the field, and the position stays
  // on the terminator.
  if (*end != 0) ++end;
  position_ = reinterpret_cast<const char*>(end);
  if (end == start || (end == start + 1 && *start != 0 && is_lead_byte(*start))) {
    return std::string_view();
  }
  return std::string_view(field, static_cast<size_t>(end - start));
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
