// The console: standard output and standard error as the user sees them. tova's console
// texts are Shift-JIS with "\n" line ends; a console shows them in the user's encoding, and a
// file or a pipe gets the Shift-JIS bytes. One implementation per platform: on POSIX systems a
// terminal under a UTF-8 locale gets UTF-8 (console_posix.cc); on Windows lines end in CR LF,
// and a real console gets the text as wide characters, whatever its code page
// (console_win32.cc).

#ifndef TOVA_DRIVER_CONSOLE_H_
#define TOVA_DRIVER_CONSOLE_H_

#include <cstdio>
#include <string>

namespace tova {

class Console {
 public:
  // Writes to stream; utf8_locale says whether the user's locale is UTF-8.
  Console(std::FILE* stream, bool utf8_locale);

  // Writes the Shift-JIS text.
  void write(const std::string& sjis);

  // Puts what was written out to the console, file or pipe.
  void flush() { std::fflush(stream_); }

 private:
  std::FILE* stream_;
  bool convert_;  // the stream is a terminal or console that shows other than Shift-JIS
};

}  // namespace tova

#endif  // TOVA_DRIVER_CONSOLE_H_
