#include "text/field_splitter.h"

#include <cstring>

namespace tova {

bool DelimiterSet::in_text(const char* set, uint16_t wanted) {
  for (size_t i = 0; !ends_at(set, i); i += is_lead_byte(byte(set, i)) ? 2 : 1) {
    if (is_lead_byte(byte(set, i)) && code(byte(set, i), byte(set, i + 1)) == wanted) return true;
  }
  return false;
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
