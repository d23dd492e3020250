#include <windows.h>

#include <cstdlib>

#include "process/user_locale.h"

namespace tova {

namespace {

const char* get_variable(const char* name) { return std::getenv(name); }

}  // namespace

UserLocale set_up_locale() {
  UserLocale user;
  // The interface language's name, ja-JP: its code decides as a locale name does.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
  const LCID ui_locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  std::string interface_language;
  if (LCIDToLocaleName(ui_locale, name, LOCALE_NAME_MAX_LENGTH, 0) > 0) {
    std::string ascii;
    for (const wchar_t* c = name; *c != L'\0' && *c < 0x80; ++c) ascii += static_cast<char>(*c);
    interface_language = language_of_locale(ascii);
  }
  user.language = language_of_environment(get_variable, interface_language);
  set_language(user.language);
  return user;
}

}  // namespace tova
