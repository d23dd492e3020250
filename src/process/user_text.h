// Whole texts between the programs' two encodings, for the user's eyes: nothing is refused.

#ifndef TOVA_PROCESS_USER_TEXT_H_
#define TOVA_PROCESS_USER_TEXT_H_

#include <string>

namespace tova {

// The Shift-JIS text in UTF-8; a byte that starts no convertible character is kept as it is.
std::string sjis_text_to_utf8(const std::string& sjis);

// The UTF-8 text in Shift-JIS, character by character; a character without a Shift-JIS form,
// and a byte that is not UTF-8, becomes "?".
std::string utf8_text_to_sjis(const std::string& utf8);

}  // namespace tova

#endif  // TOVA_PROCESS_USER_TEXT_H_
