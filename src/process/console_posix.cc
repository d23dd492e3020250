/*
 * Writes text to a stdio stream, converting it when the user's charset differs from the text's
 * own. The constructor settles charset and terminal once, and the write methods choose by them.
 */
#include <unistd.h>

#include "process/console.h"
#include "process/user_text.h"

namespace tova {

Console::Console(std::FILE* stream, const UserLocale& user)
    : stream_(stream),
      charset_(user.charset),
      terminal_(isatty(fileno(stream)) == 1) {}

void Console::write_console_lines(const std::string& sjis) {
  // Both conditions matter: redirected to a file under a UTF-8 locale, these lines stay Shift-JIS,
  // whereas write_sjis would convert them.
  const bool convert = terminal_ && charset_ == Charset::kUtf8;
  const std::string text = convert ? sjis_text_to_utf8(sjis) : sjis;
  std::fwrite(text.data(), 1, text.size(), stream_);
}

void Console::write_sjis(const std::string& sjis) {
  const std::string text = charset_ == Charset::kUtf8 ? sjis_text_to_utf8(sjis) : sjis;
  std::fwrite(text.data(), 1, text.size(), stream_);
}

void Console::write_utf8(const std::string& utf8) {
  const std::string text = charset_ == Charset::kShiftJis ? utf8_text_to_sjis(utf8) : utf8;
  std::fwrite(text.data(), 1, text.size(), stream_);
}

void Console::write_utf8_as_is(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stream_);
}

}  // namespace tova
