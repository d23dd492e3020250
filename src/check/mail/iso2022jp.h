// ISO-2022-JP, the encoding of Japanese mail: seven-bit text where ESC $ B (or ESC $ @) begins
// JIS X 0208 characters as pairs of bytes, ESC ( B or ESC ( J goes back to ASCII, and the
// half-width katakana of JIS X 0201 stand after ESC ( I or between SO and SI. Its pairs are
// the pairs of EUC-JP with the eighth bit taken away, so the sheet is turned into Shift-JIS by
// the same arithmetic as a sheet saved as EUC-JP, and only where every character has a
// Shift-JIS form.

#ifndef TOVA_CHECK_MAIL_ISO2022JP_H_
#define TOVA_CHECK_MAIL_ISO2022JP_H_

#include <string>
#include <string_view>

namespace tova {

// Whether bytes are ISO-2022-JP with Japanese in it: seven-bit, with an escape sequence that
// begins JIS X 0208 or the half-width katakana, or an SO.
bool looks_iso2022jp(std::string_view bytes);

// The text in Shift-JIS; *kana is set when it holds half-width katakana. False for an escape
// sequence of another character set (JIS X 0212, those of ISO-2022-JP-2), a byte above 0x7F,
// a pair cut by the line's end or a character without a Shift-JIS form.
bool iso2022jp_to_sjis(std::string_view bytes, std::string* sjis, bool* kana);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_ISO2022JP_H_
