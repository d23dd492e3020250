/*
 * Works out language and charset from locale names by cutting the name at its separators and
 * comparing the piece left. Nothing here changes the current language; the functions only return
 * what they find.
 */
#include "process/user_locale.h"

#include <cctype>
#include <string>

namespace tova {

namespace {

// name without case and without the characters - and _ (UTF-8 and utf8 are one codeset).
std::string folded(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::string language_of_locale(std::string_view name) {
  // "ja_JP.UTF-8" is cut at the underscore to "ja"; a name without a separator is taken whole.
  const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
  return has_catalog(code) ? std::string(code) : std::string();
}

Charset charset_of_codeset(std::string_view codeset) {
  // "Shift_JIS" and "shift-jis" both fold to "shiftjis", so the names compared below must be lower
  // case without - or _.
  const std::string name = folded(codeset);
  if (name == "utf8") return Charset::kUtf8;
  if (name == "sjis" || name == "shiftjis" || name == "cp932" || name == "windows31j" ||
      name == "mskanji") {
    return Charset::kShiftJis;
  }
  return Charset::kAsWritten;
}

Charset charset_of_locale(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos) return Charset::kAsWritten;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  return charset_of_codeset(codeset);
}

std::string language_of_environment(const char* (*getenv)(const char*),
                                    const std::string& no_variable) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string_view name(value);
    // LANGUAGE is a list of languages by preference, parted by colons: the first one counts.
    if (std::string_view(variable) == "LANGUAGE") name = name.substr(0, name.find(':'));
    // A list such as ":ja" has an empty first entry, so the next variable is asked.
    if (name.empty()) continue;
    // The first variable with a value decides, even without a catalog: LC_ALL=C gives English
    // although LANG is ja_JP.
    return language_of_locale(name);
  }
  return no_variable;
}

}  // namespace tova
