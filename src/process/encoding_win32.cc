/*
 * Converts between Shift-JIS, UTF-8 and UTF-16 through the Windows API; the way between the two
 * byte encodings leads through UTF-16. sjis_char_to_utf8 and utf8_to_sjis return false for what
 * does not convert, while to_wide and from_wide have no failure result and give an empty string
 * when the API refuses the text. The test switches are state of the whole process, and the wide
 * conversions do not look at them.
 */
#include <windows.h>

#include "process/encoding.h"

namespace tova {

namespace {

constexpr UINT kShiftJis = 932;

bool converter_missing = false;  // set_sjis_converter_missing
std::string converter_error;     // set_sjis_converter_error

}  // namespace

bool sjis_converter_available() { return !converter_missing && converter_error.empty(); }

std::string sjis_converter_error() { return converter_error; }

void set_sjis_converter_error(const std::string& reason) { converter_error = reason; }

void set_sjis_converter_missing(bool missing) { converter_missing = missing; }

bool sjis_char_to_utf8(const char* bytes, size_t size, std::string* out) {
  // ASCII is answered before the switch is looked at, so it converts even while the converter is
  // missing.
  if (size == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) {
    out->push_back(bytes[0]);
    return true;
  }
  if (converter_missing) return false;
  wchar_t wide[2];
  const int n =
      MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size), wide, 2);
  if (n <= 0) return false;
  // Two UTF-16 units take at most six bytes in UTF-8, so this has room for whatever wide holds.
  char utf8[8];
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide, n, utf8, sizeof utf8, nullptr, nullptr);
  if (m <= 0) return false;
  out->append(utf8, static_cast<size_t>(m));
  return true;
}

bool utf8_to_sjis(const std::string& utf8, std::string* out) {
  out->clear();
  if (converter_missing || !is_valid_utf8(utf8)) return false;
  // The API reports a length of zero as an error, so empty text is answered here, with *out
  // already cleared.
  if (utf8.empty()) return true;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                      &wide[0], n);
  BOOL lossy = FALSE;
  // This call only measures, and sets lossy when a character has no Shift-JIS form. Without
  // WC_NO_BEST_FIT_CHARS a similar character could be put in its place with lossy left unset.
  const int m = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr, 0,
                                    nullptr, &lossy);
  if (m <= 0 || lossy) return false;
  out->resize(static_cast<size_t>(m));
  WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), n, &(*out)[0], m, nullptr,
                      nullptr);
  return true;
}

std::wstring to_wide(const std::string& text, unsigned code_page) {
  if (text.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), &wide[0], size);
  }
  return wide;
}

std::string from_wide(const std::wstring& wide, unsigned code_page) {
  if (wide.empty()) return std::string();
  // The API rejects WC_NO_BEST_FIT_CHARS for UTF-8, so the flag is given for other code pages
  // only.
  const DWORD flags = code_page == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const int size = WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(code_page, flags, wide.data(), static_cast<int>(wide.size()), &text[0],
                        size, nullptr, nullptr);
  }
  return text;
}

}  // namespace tova
