// The charsets a sheet arrives in by mail, turned into Shift-JIS through the conversions that
// tova-check uses for a sheet saved in them: Shift_JIS (and its names CP932, Windows-31J) as
// it is, ISO-2022-JP, UTF-8 and EUC-JP converted, each only where it is exact.

#ifndef TOVA_CHECK_MAIL_CHARSET_H_
#define TOVA_CHECK_MAIL_CHARSET_H_

#include <string>
#include <string_view>

namespace tova {

enum class MailCharset { kShiftJis, kIso2022Jp, kUtf8, kEucJp, kUtf16, kUnknown };

// The charset a name (any case) stands for; "" and US-ASCII are kShiftJis (ASCII is both).
MailCharset mail_charset(std::string_view name);

// The charset of text that names none (an attached file): UTF-16 where it begins with its byte
// order mark, ISO-2022-JP where it has its escape sequences, UTF-8 or EUC-JP where it is
// valid as one with Japanese in it, else Shift-JIS.
MailCharset sniffed_charset(std::string_view bytes);

// The name a game master knows it by: "ISO-2022-JP", "Shift_JIS", "UTF-8", "EUC-JP", "UTF-16".
const char* charset_display(MailCharset charset);

// bytes of charset in Shift-JIS (UTF-8 without its byte order mark, UTF-16 as a sheet saved
// so is converted); false, with *why set, where a character has no Shift-JIS form or the
// bytes are not of the charset.
bool charset_to_sjis(MailCharset charset, std::string_view bytes, std::string* sjis,
                     std::string* why);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_CHARSET_H_
