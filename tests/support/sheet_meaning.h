// What a sheet says, worked out for the tests' judge of mends (mend_meaning.h) from the entry
// format's own rules and not from the checker's helpers, so that a fault in the checker's
// reading of values or encodings is not repeated by the judge of its mends.

#ifndef TOVA_TESTS_SUPPORT_SHEET_MEANING_H_
#define TOVA_TESTS_SUPPORT_SHEET_MEANING_H_

#include <string>
#include <string_view>

namespace tova {
namespace oracle {

// What a Shift-JIS value means. A value that holds a digit (of either width) means its
// number: its digits in order, with a sign or decimal point that stands right before a digit;
// blanks, separators and units around them say nothing. Any other value means its text, read
// character by character: without blanks (spaces and full-width spaces, in any mix) at either
// end, without one pair of quotes around it (ASCII double quotes, else a pair of look-alike
// quotes, else ASCII single quotes or backquotes), without a double quote left open at its
// start or, failing that, one at its end, and with its single-byte letters in capitals.
std::string value_meaning(std::string_view sjis);

// What a bracketed value means: the value_meaning of what is left when every blank, comma,
// quote and bracket (of any width or look) at either end has gone.
std::string bracketed_meaning(std::string_view sjis);

// The sheet a whole-file mend must write for bytes, which hold a sheet in the given encoding:
// Shift-JIS with every line end made CR LF. False when bytes are not whole in that encoding or
// a character has no Shift-JIS form (the conversion would lose it).
enum class SheetEncoding {
  kUtf8,       // with or without a byte order mark
  kUtf16,      // the byte order from the byte order mark, or else from where the zero bytes of
               // the ASCII characters stand
  kEucJp,      // JIS X 0208 and half-width katakana
  kShiftJis,  // only the line ends change
};
bool sheet_in_shift_jis(std::string_view bytes, SheetEncoding encoding, std::string* sjis);

}  // namespace oracle
}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_SHEET_MEANING_H_
