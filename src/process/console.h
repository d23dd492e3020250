// The console: standard output and standard error as the user sees them. tova's texts are
// Shift-JIS, tova-check's and the translations UTF-8, all with "\n" line ends; the user gets
// them in the encoding of the user's system. One implementation per platform: on POSIX
// systems everything written is in the locale's charset, UTF-8 or Shift-JIS, and in the bytes
// written under any other (console_posix.cc); on Windows lines end in CR LF, a real console
// gets the text as wide characters whatever its code page, and a file or a pipe gets it in the
// console's code page when that is Shift-JIS (932) or UTF-8 (65001), as written otherwise
// (console_win32.cc). A character without a form in the user's encoding is shown as "?";
// a byte of a Shift-JIS text that is no character reaches the user as it is.
//
// tova's console lines (the names after ->, the count, the missing file list) go with the
// report and keep its bytes: Shift-JIS into files and pipes everywhere, converted only for a
// terminal under a UTF-8 locale or a Windows console.

#ifndef TOVA_PROCESS_CONSOLE_H_
#define TOVA_PROCESS_CONSOLE_H_

#include <cstdio>
#include <string>

#include "process/user_locale.h"

namespace tova {

class Console {
 public:
  // Writes to stream for the user.
  Console(std::FILE* stream, const UserLocale& user);

  // Writes tova's console lines, Shift-JIS.
  void write_console_lines(const std::string& sjis);

  // Writes the Shift-JIS text in the user's encoding.
  void write_sjis(const std::string& sjis);

  // Writes the UTF-8 text in the user's encoding.
  void write_utf8(const std::string& utf8);

  // Writes the UTF-8 text as UTF-8 whatever the user's encoding (JSON), on a Windows console as
  // wide characters.
  void write_utf8_as_is(const std::string& utf8);

  // Puts what was written out to the console, file or pipe.
  void flush() { std::fflush(stream_); }

 private:
  std::FILE* stream_;
  Charset charset_;  // what the user reads
  bool terminal_;    // a terminal; on Windows a console, written in wide characters
};

}  // namespace tova

#endif  // TOVA_PROCESS_CONSOLE_H_
