#include "report/format.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace tova {

namespace {

// One conversion of the formats the report uses: flags + - 0, a width, an optional l, and
// d, s, c or %. Anything else is left to the C library.
struct Conversion {
  bool plus = false;
  bool left = false;
  bool zero = false;
  int width = 0;
  bool is_long = false;
  char type = 0;
};

// Reads the conversion at p (just behind the %); returns the byte behind it, or nullptr for a
// conversion this formatter does not handle.
const char* parse_conversion(const char* p, Conversion* c) {
  for (;; ++p) {
    if (*p == '+') {
      c->plus = true;
    } else if (*p == '-') {
      c->left = true;
    } else if (*p == '0') {
      c->zero = true;
    } else {
      break;
    }
  }
  while (*p >= '0' && *p <= '9') c->width = c->width * 10 + (*p++ - '0');
  if (*p == 'l') {
    c->is_long = true;
    ++p;
  }
  if (*p != 'd' && *p != 's' && *p != 'c' && *p != '%') return nullptr;
  if (*p == '%' && (c->plus || c->left || c->zero || c->width != 0 || c->is_long)) return nullptr;
  c->type = *p;
  return p + 1;
}

void append_padded(std::string* out, const Conversion& c, const char* text, size_t length,
                   size_t sign_length) {
  const size_t width = static_cast<size_t>(c.width);
  const size_t pad = length < width ? width - length : 0;
  if (c.left) {
    out->append(text, length);
    out->append(pad, ' ');
  } else if (c.zero && c.type == 'd') {
    out->append(text, sign_length);
    out->append(pad, '0');
    out->append(text + sign_length, length - sign_length);
  } else {
    out->append(pad, ' ');
    out->append(text, length);
  }
}

void append_integer(std::string* out, const Conversion& c, long value) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  unsigned long magnitude =
      value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  size_t sign_length = 0;
  if (value < 0) {
    *--p = '-';
    sign_length = 1;
  } else if (c.plus) {
    *--p = '+';
    sign_length = 1;
  }
  append_padded(out, c, p, static_cast<size_t>(end - p), sign_length);
}

__attribute__((format(printf, 2, 0))) void append_with_library(std::string* out, const char* format,
                                                               va_list args) {
  char small[512];
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  if (length >= 0 && static_cast<size_t>(length) < sizeof small) {
    out->append(small, static_cast<size_t>(length));
  } else if (length >= 0) {
    std::vector<char> large(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    out->append(large.data(), static_cast<size_t>(length));
  }
  va_end(again);
}

}  // namespace

void TextBuffer::grow(size_t bytes) {
  // At least half as much again, so that a text written line by line is resized a few times,
  // and at least to the string's capacity, which a string reused from block to block keeps.
  const size_t size = storage_->size();
  storage_->resize(
      std::max({used_ + bytes + kReadableBehind, size + size / 2, storage_->capacity()}));
}

namespace format_steps {

char* expand_newlines(char* begin, char* end) {
  size_t newlines = 0;
  for (const char* p = begin; p < end; ++p) newlines += *p == '\n' ? 1 : 0;
  // From the last byte back, each byte moved by the LFs before it, and a CR before each LF.
  char* to = end + newlines;
  char* const new_end = to;
  for (char* from = end; from > begin;) {
    const char c = *--from;
    *--to = c;
    if (c == '\n') *--to = '\r';
  }
  return new_end;
}

}  // namespace format_steps

void append_format(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // The report's own formats, as printf formats them, without the library's locale and
  // stream machinery, in one pass; a format with any other conversion is undone and left to
  // the C library.
  const size_t start_size = out->size();
  const char* p = format;
  const char* const end = format + std::strlen(format);
  for (;;) {
    const char* percent =
        static_cast<const char*>(std::memchr(p, '%', static_cast<size_t>(end - p)));
    if (percent == nullptr) {
      out->append(p, static_cast<size_t>(end - p));
      break;
    }
    out->append(p, static_cast<size_t>(percent - p));
    Conversion c;
    p = parse_conversion(percent + 1, &c);
    if (p == nullptr) {
      out->resize(start_size);
      append_with_library(out, format, again);
      break;
    }
    switch (c.type) {
      case '%':
        *out += '%';
        break;
      case 'd':
        append_integer(out, c, c.is_long ? va_arg(args, long) : va_arg(args, int));
        break;
      case 'c': {
        const char ch = static_cast<char>(va_arg(args, int));
        append_padded(out, c, &ch, 1, 0);
        break;
      }
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) text = "(null)";
        append_padded(out, c, text, std::strlen(text), 0);
        break;
      }
    }
  }
  va_end(again);
  va_end(args);
}

std::string format_real(double value, int precision) {
  if (!std::isfinite(value)) {
    std::string text;
    append_format(&text, "%.*f", precision, value);
    return text;
  }
  // A single-precision value times 10^precision (up to 100) is exact in extended precision,
  // and so is its fraction: an exact half or more rounds the magnitude up.
  const bool negative = std::signbit(value);
  const long double scaled =
      std::fabs(static_cast<long double>(value)) * (precision == 2 ? 100 : 1);
  if ((precision == 0 || precision == 2) && scaled < 1e18L &&
      static_cast<long double>(static_cast<float>(value)) == value) {
    const long double whole = std::floor(scaled);
    const unsigned long long units =
        static_cast<unsigned long long>(whole) + (scaled - whole >= 0.5L ? 1 : 0);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // The usual figure, its whole part below 10^7: the whole part as a number field, the two
    // decimals behind it, all in a text of a fixed size that is then cut to its length.
    const unsigned long long whole_part = precision == 2 ? units / 100 : units;
    if (whole_part < 10000000) {
      char text[16] = {};
      text[0] = '-';
      size_t length = 0;
      const uint64_t field = format_steps::integer_field<0, false, false>(
          static_cast<long long>(whole_part), static_cast<uint32_t>(whole_part), &length);
      const size_t sign = negative ? 1 : 0;
      std::memcpy(text + sign, &field, sizeof field);
      length += sign;
      if (precision == 2) {
        const unsigned cents = static_cast<unsigned>(units % 100);
        text[length] = '.';
        text[length + 1] = static_cast<char>('0' + cents / 10);
        text[length + 2] = static_cast<char>('0' + cents % 10);
        length += 3;
      }
      std::string out(text, 15);
      out.resize(length);
      return out;
    }
#endif
    char digits[24];
    char* const end = digits + sizeof digits;
    char* p = end;
    unsigned long long rest = units;
    for (int place = 0; place < precision || rest != 0 || place <= precision; ++place) {
      if (place == precision && precision > 0) *--p = '.';
      *--p = static_cast<char>('0' + rest % 10);
      rest /= 10;
    }
    if (negative) *--p = '-';
    return std::string(p, static_cast<size_t>(end - p));
  }
  // Otherwise two hundred decimals hold the exact expansion of the value (for every
  // single-precision value and most others), and the first dropped digit decides.
  std::string exact;
  append_format(&exact, "%.200f", value);
  if (negative) exact.erase(0, 1);
  const size_t point = exact.find('.');
  std::string digits = exact.substr(0, point) + exact.substr(point + 1, precision);
  if (exact[point + 1 + precision] >= '5') {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
  }
  if (precision > 0) digits.insert(digits.size() - precision, 1, '.');
  return negative ? "-" + digits : digits;
}

}  // namespace tova
