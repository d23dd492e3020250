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

// A file's name (Shift-JIS bytes) in UTF-8, as findings and messages show it: as to_display
// shows it when it holds no control byte; otherwise quoted as the shell's $'...', in which a
// backslash is \\ and a quote \', so that a name with a real newline ($'a\nb') and one with
// a backslash and an n (a\nb) never look the same.
std::string name_to_display(std::string_view sjis);

// UTF-8 text converted to Shift-JIS (CP932), for the texts the checker looks for; "" when it
// has no Shift-JIS form.
std::string to_sjis(const std::string& utf8);

// The columns utf8 takes on a terminal: two for a character of the East Asian wide and
// full-width classes (kanji, kana, full-width forms), one for any other.
int display_width(std::string_view utf8);

// text (UTF-8, one paragraph without newlines) broken into lines of at most width columns,
// each line ended by a newline; the first begins with first, the others with rest. Lines
// break at a space (which goes) or between two characters of which one is wide, never
// before a closing mark (、。」) or after an opening one (「（); a word longer than a
// line stands alone on its line.
std::string wrap_text(std::string_view text, const std::string& first, const std::string& rest,
                      int width);

}  // namespace tova

#endif  // TOVA_CHECK_DISPLAY_H_
