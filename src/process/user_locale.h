// Who the user is, as far as the programs' words go: the language they are said in and the
// encoding the user's system reads. Both follow the user's settings (user_locale_posix.cc,
// user_locale_win32.cc).

#ifndef TOVA_PROCESS_USER_LOCALE_H_
#define TOVA_PROCESS_USER_LOCALE_H_

#include <string>
#include <string_view>

#include "process/translation.h"

namespace tova {

// The encoding of text for the user, where it is not a console of its own (Windows).
enum class Charset {
  kAsWritten,  // neither UTF-8 nor Shift-JIS (C, POSIX, ASCII): each program's bytes as today
  kUtf8,
  kShiftJis,
};

struct UserLocale {
  std::string language;  // the code of a compiled-in catalog ("ja"), "" for English
  Charset charset = Charset::kAsWritten;
};

// The language a locale name asks for: its language code (the name up to _ . @ or -) when a
// catalog for it is compiled in, so Japanese for ja, ja_JP, ja_JP.UTF-8, ja_JP.SJIS, ja-JP
// (Windows) ...; "", English, for everything else (C, POSIX, en_US.UTF-8).
std::string language_of_locale(std::string_view name);

// The charset a codeset name stands for (UTF-8, utf8, SJIS, SHIFT_JIS, CP932, ...).
Charset charset_of_codeset(std::string_view codeset);

// The charset named in a locale name after its dot (ja_JP.UTF-8, ja_JP.SJIS@x); kAsWritten
// when it names none (C, ja_JP).
Charset charset_of_locale(std::string_view name);

// The language of the first of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG that
// getenv finds set and not empty; no_variable when none is.
std::string language_of_environment(const char* (*getenv)(const char*),
                                    const std::string& no_variable);

// Takes the user's locale for the character type and the language, and makes tr() speak that
// language. On POSIX systems the charset is the one of the locale for the character type
// (LC_ALL, LC_CTYPE, LANG), read from its name when the locale is not installed; on Windows
// the language without those variables is the user's interface language, and the charset
// kAsWritten (the console decides).
UserLocale set_up_locale();

}  // namespace tova

#endif  // TOVA_PROCESS_USER_LOCALE_H_
