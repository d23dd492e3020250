#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "process/user_locale.h"

namespace tova {

namespace {

const char* get_variable(const char* name) { return std::getenv(name); }

// The name of the locale for the character type as the variables give it.
const char* ctype_locale_name() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

}  // namespace

UserLocale set_up_locale() {
  UserLocale user;
  user.language = language_of_environment(get_variable, "");
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    user.charset = codeset != nullptr ? charset_of_codeset(codeset) : Charset::kAsWritten;
  } else {
    // The locale is not installed: its name still says what the user's terminal shows.
    user.charset = charset_of_locale(ctype_locale_name());
  }
  set_language(user.language);
  return user;
}

}  // namespace tova
