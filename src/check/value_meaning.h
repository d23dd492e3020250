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

// The whole number that a value of a number field plainly means, into *number: its digits of
// either width, with a sign (+, - or ± before 0) and a decimal part of zeros (7.0), between
// blanks and quotes of any look, and behind it at most a unit or a remark that holds no
// figure (50%, 7勝, 5点, 0(空き)); a dash or a word for none alone means 0. False where the text
// means no such number plainly: text before the digits (約5), a decimal part (5.5), a second
// figure (3-5, 7/10, 1万), letters (4x), or no figure at all (abc).
bool plain_number(const std::string& sjis, long* number);

// Whether a name that begins with the digit 0 plainly means "none": the 0 alone, or behind it
// a remark in brackets of any look or a word for none (0(空き), 0 なし, 0：未装備).
bool zero_means_none(const std::string& sjis);

}  // namespace tova

#endif  // TOVA_CHECK_VALUE_MEANING_H_
