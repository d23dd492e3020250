// Showing Shift-JIS entry text on a UTF-8 terminal: tova-check converts names and values with
// iconv (CP932) and shows bytes that do not convert, and control bytes, as escapes.

#ifndef TOVA_CHECK_DISPLAY_H_
#define TOVA_CHECK_DISPLAY_H_

#include <string>
#include <string_view>

namespace tova {

// sjis in UTF-8. A byte that does not start a convertible character is shown as \xNN; the
// newline, CR and tab as \n, \r and \t, other control bytes as \xNN.
std::string to_display(std::string_view sjis);

// UTF-8 text converted to Shift-JIS (CP932), for the texts the checker looks for; "" when it
// has no Shift-JIS form.
std::string to_sjis(const std::string& utf8);

}  // namespace tova

#endif  // TOVA_CHECK_DISPLAY_H_
