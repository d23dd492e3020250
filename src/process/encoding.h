// Conversions between Shift-JIS (code page 932) and UTF-8, for the edges of the programs only:
// file names given in UTF-8, console text shown on a UTF-8 terminal, and tova-check's output.
// The report itself is never converted. One implementation per platform: iconv on POSIX
// systems (encoding_posix.cc), the Windows API on Windows (encoding_win32.cc).

#ifndef TOVA_PROCESS_ENCODING_H_
#define TOVA_PROCESS_ENCODING_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tova {

// Appends to *out the UTF-8 form of the one Shift-JIS character of size bytes (1, or 2 for a
// lead byte and its second byte) at bytes; false, with *out unchanged, when it has none.
bool sjis_char_to_utf8(const char* bytes, size_t size, std::string* out);

// Sets *out to the Shift-JIS form of utf8; false when utf8 is not valid UTF-8 or holds a
// character without a Shift-JIS form.
bool utf8_to_sjis(const std::string& utf8, std::string* out);

// Whether the system can convert between Shift-JIS and UTF-8: false when iconv cannot load its
// CP932 converter (always true on Windows, unless made missing below).
bool sjis_converter_available();

// Makes every conversion fail as on a system without the converter (missing true), or lifts
// that again: for the tests and the fuzz target of what the programs do then.
void set_sjis_converter_missing(bool missing);

// Why the converter could not be opened when that was not for want of a CP932 converter (the
// system's reason, for example "Too many open files"); "" when it opens or is missing.
std::string sjis_converter_error();

// Makes the converter fail to open for reason (as set_sjis_converter_missing(true) does, but
// with that reason), or, with "", lifts that again: for the tests.
void set_sjis_converter_error(const std::string& reason);

// Whether text is valid UTF-8.
bool is_valid_utf8(const std::string& text);

// sjis in UTF-8, character by character; a byte that does not start a convertible character
// is passed on through escape(byte, out), which appends what stands for it.
std::string sjis_to_utf8(std::string_view sjis, void (*escape)(unsigned char, std::string*));
// The same, appended to *out.
void append_sjis_as_utf8(std::string_view sjis, void (*escape)(unsigned char, std::string*),
                         std::string* out);

#ifdef _WIN32
// Windows names and console text are UTF-16: utf8 or Shift-JIS (code_page 932) to UTF-16 and
// back. A character without a form in the code page becomes "?".
std::wstring to_wide(const std::string& text, unsigned code_page);
std::string from_wide(const std::wstring& wide, unsigned code_page);
constexpr unsigned kCodePageShiftJis = 932;
constexpr unsigned kCodePageUtf8 = 65001;
#endif

}  // namespace tova

#endif  // TOVA_PROCESS_ENCODING_H_
