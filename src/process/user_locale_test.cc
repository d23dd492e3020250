#include "process/user_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tova {
namespace {

TEST(UserLocale, LanguageOfLocaleName) {
  static const struct {
    const char* name;
    Language language;
  } kCases[] = {
      {"ja", Language::kJapanese},          {"ja_JP", Language::kJapanese},
      {"ja_JP.UTF-8", Language::kJapanese}, {"ja_JP.utf8", Language::kJapanese},
      {"ja_JP.SJIS", Language::kJapanese},  {"ja_JP.eucJP", Language::kJapanese},
      {"ja.UTF-8", Language::kJapanese},    {"ja@x", Language::kJapanese},
      {"C", Language::kEnglish},            {"POSIX", Language::kEnglish},
      {"C.UTF-8", Language::kEnglish},      {"en_US.UTF-8", Language::kEnglish},
      {"jam", Language::kEnglish},          {"JA_JP", Language::kEnglish},
      {"", Language::kEnglish},             {"de_DE", Language::kEnglish},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.language, language_of_locale(c.name)) << c.name;
}

TEST(UserLocale, CharsetOfLocaleName) {
  static const struct {
    const char* name;
    Charset charset;
  } kCases[] = {
      {"ja_JP.UTF-8", Charset::kUtf8},         {"ja_JP.utf8", Charset::kUtf8},
      {"C.UTF-8", Charset::kUtf8},             {"en_US.UTF-8@euro", Charset::kUtf8},
      {"ja_JP.SJIS", Charset::kShiftJis},      {"ja_JP.Shift_JIS", Charset::kShiftJis},
      {"ja_JP.CP932", Charset::kShiftJis},     {"ja_JP.eucJP", Charset::kAsWritten},
      {"ja_JP", Charset::kAsWritten},          {"C", Charset::kAsWritten},
      {"POSIX", Charset::kAsWritten},          {"en_US.ISO-8859-1", Charset::kAsWritten},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.charset, charset_of_locale(c.name)) << c.name;
}

std::map<std::string, std::string> g_variables;

const char* variable(const char* name) {
  const auto it = g_variables.find(name);
  return it == g_variables.end() ? nullptr : it->second.c_str();
}

TEST(UserLocale, TheFirstVariableSetDecides) {
  static const struct {
    std::map<std::string, std::string> variables;
    Language language;
  } kCases[] = {
      {{}, Language::kEnglish},
      {{{"LANG", "ja_JP.UTF-8"}}, Language::kJapanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}}, Language::kEnglish},
      {{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP"}}, Language::kJapanese},
      {{{"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "POSIX"}}, Language::kEnglish},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, Language::kJapanese},
      {{{"LC_ALL", "ja_JP.SJIS"}, {"LANGUAGE", "en_US:ja"}}, Language::kEnglish},
      {{{"LANGUAGE", "ja:en"}}, Language::kJapanese},
      // An empty variable is not set.
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", ""}}, Language::kJapanese},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ":"}}, Language::kJapanese},
  };
  for (const auto& c : kCases) {
    g_variables = c.variables;
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(c.language, language_of_environment(variable, Language::kEnglish)) << shown;
  }
  g_variables.clear();
  EXPECT_EQ(Language::kJapanese, language_of_environment(variable, Language::kJapanese));
}

}  // namespace
}  // namespace tova
