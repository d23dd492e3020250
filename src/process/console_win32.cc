#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "process/console.h"
#include "text/encoding.h"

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

}  // namespace

Console::Console(std::FILE* stream, bool) : stream_(stream), terminal_(false) {
  DWORD mode = 0;
  terminal_ = GetConsoleMode(handle_of(stream), &mode) != 0;
  // Files and pipes get exactly the bytes written, with the CR LF made here.
  if (!terminal_) _setmode(_fileno(stream), _O_BINARY);
}

void Console::write_sjis(const std::string& sjis) {
  if (terminal_) return write_wide(stream_, sjis, kCodePageShiftJis);
  const std::string text = with_crlf(sjis);
  std::fwrite(text.data(), 1, text.size(), stream_);
}

void Console::write_utf8(const std::string& utf8) {
  if (terminal_) return write_wide(stream_, utf8, kCodePageUtf8);
  const std::string text = with_crlf(utf8);
  std::fwrite(text.data(), 1, text.size(), stream_);
}

}  // namespace tova
