#include <windows.h>

#include <cstdlib>

#include "process/user_locale.h"

namespace tova {

namespace {

const char* get_variable(const char* name) { return std::getenv(name); }

}  // namespace

UserLocale set_up_locale() {
  UserLocale user;
  const Language interface_language =
      PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? Language::kJapanese
                                                                : Language::kEnglish;
  user.language = language_of_environment(get_variable, interface_language);
  set_language(user.language);
  return user;
}

}  // namespace tova
