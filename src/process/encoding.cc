#include "process/encoding.h"

#include <memory>

#include "text/sjis_string.h"

namespace tova {

bool is_valid_utf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    size_t n = 0;
    unsigned int code = 0;
    if (c < 0x80) {
      ++p;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      n = 1;
      code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      n = 2;
      code = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      n = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    if (static_cast<size_t>(end - p) <= n) return false;
    for (size_t i = 1; i <= n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      code = code << 6 | (p[i] & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((n == 2 && code < 0x800) || (n == 3 && code < 0x10000) || code > 0x10FFFF ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    p += n + 1;
  }
  return true;
}

namespace {

// What one Shift-JIS character becomes in UTF-8, remembered: a sheet and its report repeat a
// few hundred characters, and the converter is asked about each of them once. The programs
// convert from one thread only.
struct Remembered {
  enum State : unsigned char { kUnknown, kConverts, kNoForm } state = kUnknown;
  unsigned char size = 0;
  char utf8[6] = {};
};

// The entry of the character of width bytes at p: single bytes first, then the pairs.
Remembered& remembered(const unsigned char* p, size_t width) {
  static std::unique_ptr<Remembered[]> table(new Remembered[256 + 65536]);
  return table[width == 1 ? p[0] : 256 + (static_cast<size_t>(p[0]) << 8 | p[1])];
}

// sjis_char_to_utf8 through the remembered table while the converter is there.
bool char_to_utf8(const char* bytes, size_t width, bool remember, std::string* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes);
  if (width == 1 && p[0] < 0x80) {
    out->push_back(bytes[0]);
    return true;
  }
  if (!remember) return sjis_char_to_utf8(bytes, width, out);
  Remembered& r = remembered(p, width);
  if (r.state == Remembered::kUnknown) {
    std::string utf8;
    const bool converts = sjis_char_to_utf8(bytes, width, &utf8);
    if (converts && utf8.size() > sizeof r.utf8) {  // not a form the table holds
      *out += utf8;
      return true;
    }
    r.state = converts ? Remembered::kConverts : Remembered::kNoForm;
    r.size = static_cast<unsigned char>(utf8.size());
    utf8.copy(r.utf8, utf8.size());
  }
  if (r.state == Remembered::kNoForm) return false;
  out->append(r.utf8, r.size);
  return true;
}

}  // namespace

void append_sjis_as_utf8(std::string_view sjis, void (*escape)(unsigned char, std::string*),
                         std::string* out) {
  const bool remember = sjis_converter_available();
  out->reserve(out->size() + sjis.size() + sjis.size() / 2);
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    const size_t width = is_lead_byte(c) && i + 1 < sjis.size() ? 2 : 1;
    if (char_to_utf8(sjis.data() + i, width, remember, out)) {
      i += width;
    } else {
      escape(c, out);
      ++i;
    }
  }
}

std::string sjis_to_utf8(std::string_view sjis, void (*escape)(unsigned char, std::string*)) {
  std::string out;
  append_sjis_as_utf8(sjis, escape, &out);
  return out;
}

}  // namespace tova
