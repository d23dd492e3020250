// The meaning of a value as a mend must keep it, for the check that every mend keeps what the
// sheet says.

#ifndef TOVA_CHECK_VALUE_MEANING_H_
#define TOVA_CHECK_VALUE_MEANING_H_

#include <string>

namespace tova {

// The value's meaning as a mend must keep it: its digits in order (of either width, without
// separators, blanks and units) when it holds digits, else its text without blanks and
// quoting (ASCII or look-alike quotes and brackets) at either end.
std::string value_meaning(const std::string& sjis);

// The meaning of a bracketed value: without the brackets, quotes and blanks (of any look)
// around it.
std::string bracketed_meaning(const std::string& sjis);

}  // namespace tova

#endif  // TOVA_CHECK_VALUE_MEANING_H_
