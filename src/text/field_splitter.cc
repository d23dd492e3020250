#include "text/field_splitter.h"

#include <cstring>

namespace tova {

namespace {

using Byte = unsigned char;

// The end of a text: the NUL byte, or a lead byte directly followed by the NUL byte.
bool at_end(const Byte* p) { return p[0] == 0 || (is_lead_byte(p[0]) && p[1] == 0); }

// Code of the character at p: the byte itself, or lead byte * 256 + second byte.
unsigned code_at(const Byte* p) { return is_lead_byte(p[0]) ? p[0] * 256u + p[1] : p[0]; }

int width_at(const Byte* p) { return is_lead_byte(p[0]) ? 2 : 1; }

// Position of the first character of set whose code equals code, or nullptr. A lone lead
// byte at the end of the set matches nothing.
const Byte* sjis_find_char(const Byte* set, unsigned code) {
  for (const Byte* p = set; !at_end(p); p += width_at(p)) {
    if (code_at(p) == code) return p;
  }
  return nullptr;
}

// First character at or after p that is not in set; the end of the text if none is.
Byte* sjis_skip_delims(Byte* p, const Byte* set) {
  while (!at_end(p) && sjis_find_char(set, code_at(p)) != nullptr) p += width_at(p);
  return p;
}

// First character at or after p that is in set, or nullptr when the text ends first.
Byte* sjis_find_delim(Byte* p, const Byte* set) {
  for (; !at_end(p); p += width_at(p)) {
    if (sjis_find_char(set, code_at(p)) != nullptr) return p;
  }
  return nullptr;
}

}  // namespace

char* FieldSplitter::split_field(char* text, const char* delimiters) {
  const Byte* set = reinterpret_cast<const Byte*>(delimiters);
  Byte* start = reinterpret_cast<Byte*>(text != nullptr ? text : split_position_);
  start = sjis_skip_delims(start, set);
  Byte* delim = sjis_find_delim(start, set);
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
