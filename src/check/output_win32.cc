/*
 * Tells a console from a file or pipe by whether GetConsoleMode succeeds, and writes wide text
 * only to a console.
 */
#include <io.h>
#include <windows.h>

#include "check/output.h"
#include "text/encoding.h"

namespace tova {

bool write_utf8(std::FILE* stream, const std::string& text) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode) == 0) {
    // text mode: lines end in CR LF
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
  }
  // Text still buffered in stream must come out first, since WriteConsoleW goes past that buffer.
  std::fflush(stream);
  std::wstring wide;
  for (const wchar_t c : to_wide(text, kCodePageUtf8)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  DWORD written = 0;
  return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
         written == wide.size();
}

}  // namespace tova
