#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "process/console.h"
#include "process/encoding.h"
#include "process/user_text.h"

namespace tova {

namespace {

HANDLE handle_of(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Writes text, in the code page, to the console as wide characters.
void write_wide(std::FILE* stream, const std::string& text, unsigned code_page) {
  std::fflush(stream);
  const std::wstring wide = to_wide(with_crlf(text), code_page);
  DWORD written = 0;
  WriteConsoleW(handle_of(stream), wide.data(), static_cast<DWORD>(wide.size()), &written,
                nullptr);
}

void write_bytes(std::FILE* stream, const std::string& text) {
  const std::string bytes = with_crlf(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
}

// What a file or a pipe of this console is read in: the console's code page (the system's
// code page for a process without a console).
Charset redirected_charset() {
  UINT code_page = GetConsoleOutputCP();
  if (code_page == 0) code_page = GetACP();
  if (code_page == kCodePageShiftJis) return Charset::kShiftJis;
  if (code_page == kCodePageUtf8) return Charset::kUtf8;
  return Charset::kAsWritten;
}

}  // namespace

Console::Console(std::FILE* stream, const UserLocale&)
    : stream_(stream), charset_(Charset::kAsWritten), terminal_(false) {
  DWORD mode = 0;
  terminal_ = GetConsoleMode(handle_of(stream), &mode) != 0;
  // Files and pipes get exactly the bytes written, with the CR LF made here.
  if (!terminal_) {
    _setmode(_fileno(stream), _O_BINARY);
    charset_ = redirected_charset();
  }
}

void Console::write_console_lines(const std::string& sjis) {
  if (terminal_) return write_wide(stream_, sjis, kCodePageShiftJis);
  write_bytes(stream_, sjis);
}

void Console::write_sjis(const std::string& sjis) {
  if (terminal_) return write_wide(stream_, sjis, kCodePageShiftJis);
  write_bytes(stream_, charset_ == Charset::kUtf8 ? sjis_text_to_utf8(sjis) : sjis);
}

void Console::write_utf8(const std::string& utf8) {
  if (terminal_) return write_wide(stream_, utf8, kCodePageUtf8);
  write_bytes(stream_, charset_ == Charset::kShiftJis ? utf8_text_to_sjis(utf8) : utf8);
}

void Console::write_utf8_as_is(const std::string& utf8) {
  if (terminal_) return write_wide(stream_, utf8, kCodePageUtf8);
  write_bytes(stream_, utf8);
}

}  // namespace tova
