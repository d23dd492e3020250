/*
 * Sends text down one of two paths, chosen once in the constructor: WriteConsoleW for a console,
 * stdio bytes for anything else.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "driver/console.h"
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

}  // namespace

Console::Console(std::FILE* stream, bool) : stream_(stream), convert_(false) {
  DWORD mode = 0;
  // GetConsoleMode fails on a handle that is not a console, which tells files and pipes apart.
  convert_ = GetConsoleMode(handle_of(stream), &mode) != 0;
  // Files and pipes get exactly the bytes written, with the CR LF made here.
  if (!convert_) _setmode(_fileno(stream), _O_BINARY);
}

void Console::write(const std::string& sjis) {
  const std::string text = with_crlf(sjis);
  if (convert_) {
    // WriteConsoleW bypasses the stdio buffer, so text still held there goes out first to keep the
    // order.
    std::fflush(stream_);
    const std::wstring wide = to_wide(text, kCodePageShiftJis);
    DWORD written = 0;
    WriteConsoleW(handle_of(stream_), wide.data(), static_cast<DWORD>(wide.size()), &written,
                  nullptr);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stream_);
}

}  // namespace tova
