// The console: standard output and standard error as the user sees them. tova's texts are
// Shift-JIS, tova-check's UTF-8, both with "\n" line ends; a console shows either in the
// user's encoding, and a file or a pipe gets the bytes the user's system reads. One
// implementation per platform: on POSIX systems a terminal under a UTF-8 locale gets UTF-8
// (console_posix.cc); on Windows lines end in CR LF, and a real console gets the text as wide
// characters, whatever its code page (console_win32.cc).

#ifndef TOVA_PROCESS_CONSOLE_H_
#define TOVA_PROCESS_CONSOLE_H_

#include <cstdio>
#include <string>

namespace tova {

class Console {
 public:
  // Writes to stream; utf8_locale says whether the user's locale is UTF-8.
  Console(std::FILE* stream, bool utf8_locale);

  // Writes the Shift-JIS text.
  void write_sjis(const std::string& sjis);

  // Writes the UTF-8 text.
  void write_utf8(const std::string& utf8);

  // Puts what was written out to the console, file or pipe.
  void flush() { std::fflush(stream_); }

 private:
  std::FILE* stream_;
  bool terminal_;  // a terminal or console that shows other than the bytes written
};

}  // namespace tova

#endif  // TOVA_PROCESS_CONSOLE_H_
