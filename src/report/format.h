// Formatting for the report: printf-style appending to a block, and the two real-number
// conversions of the pilot sheet, which round in decimal with exact halves going away from
// zero (12.5 shown without decimals is 13), where the C library would round halves to even.

#ifndef TOVA_REPORT_FORMAT_H_
#define TOVA_REPORT_FORMAT_H_

#include <string>

namespace tova {

// Appends the printf-formatted text to *out.
void append_format(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The exact binary value of value in decimal with precision digits after the point (none and
// no point for 0), rounded half away from zero, without padding. A negative value keeps its
// minus sign even when it rounds to zero, as does a negative zero.
std::string format_real(double value, int precision);

}  // namespace tova

#endif  // TOVA_REPORT_FORMAT_H_
