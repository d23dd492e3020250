#include "report/format.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace tova {

void append_format(std::string* out, const char* format, ...) {
  char small[512];
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return;
  }
  if (static_cast<size_t>(length) < sizeof small) {
    out->append(small, static_cast<size_t>(length));
  } else {
    std::vector<char> large(static_cast<size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, again);
    out->append(large.data(), static_cast<size_t>(length));
  }
  va_end(again);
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
  const long double scaled = std::fabs(static_cast<long double>(value)) * (precision == 2 ? 100 : 1);
  if ((precision == 0 || precision == 2) && scaled < 1e18L &&
      static_cast<long double>(static_cast<float>(value)) == value) {
    const long double whole = std::floor(scaled);
    const unsigned long long units =
        static_cast<unsigned long long>(whole) + (scaled - whole >= 0.5L ? 1 : 0);
    std::string text = negative ? "-" : "";
    if (precision == 0) {
      append_format(&text, "%llu", units);
    } else {
      append_format(&text, "%llu.%02llu", units / 100, units % 100);
    }
    return text;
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
