/*
 * Checks how a language and a charset are read from locale names, and which environment variable
 * decides the language. The first two tests pass tables of names straight to the parsing
 * functions. The third puts a map in place of the process environment: each case is copied into
 * g_variables, which language_of_environment reads through the lookup function, so the machine's
 * own settings have no effect.
 */
#include "process/user_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tova {
namespace {

// The code ja counts in lower case and as a whole word: jam and JA_JP give no language.
TEST(UserLocale, LanguageOfLocaleName) {
  static const struct {
    const char* name;
    const char* language;
  } kCases[] = {
      {"ja", "ja"},          {"ja_JP", "ja"},
      {"ja_JP.UTF-8", "ja"}, {"ja_JP.utf8", "ja"},
      {"ja_JP.SJIS", "ja"},  {"ja_JP.eucJP", "ja"},
      {"ja.UTF-8", "ja"},    {"ja@x", "ja"},
      {"C", ""},            {"POSIX", ""},
      {"C.UTF-8", ""},      {"en_US.UTF-8", ""},
      {"jam", ""},          {"JA_JP", ""},
      {"ja-JP", "ja"},      {"en-US", ""},
      {"", ""},             {"de_DE", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.language, language_of_locale(c.name)) << c.name;
}

// The codeset behind the dot decides, not the language, and a modifier such as @euro is ignored.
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

// Returns null for a name not in the map, as getenv does for an unset variable. The pointer leads
// into g_variables and is valid only until that entry changes.
const char* variable(const char* name) {
  const auto it = g_variables.find(name);
  return it == g_variables.end() ? nullptr : it->second.c_str();
}

// LANGUAGE wins even over LC_ALL, and the first entry of its list decides: en_US:ja gives no
// language.
TEST(UserLocale, TheFirstVariableSetDecides) {
  static const struct {
    std::map<std::string, std::string> variables;
    const char* language;
  } kCases[] = {
      {{}, ""},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}}, ""},
      {{{"LANG", "C"}, {"LC_MESSAGES", "ja_JP"}}, "ja"},
      {{{"LC_MESSAGES", "ja_JP"}, {"LC_ALL", "POSIX"}}, ""},
      {{{"LC_ALL", "C"}, {"LANGUAGE", "ja"}}, "ja"},
      {{{"LC_ALL", "ja_JP.SJIS"}, {"LANGUAGE", "en_US:ja"}}, ""},
      {{{"LANGUAGE", "ja:en"}}, "ja"},
      // An empty variable is not set.
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}, {"LANGUAGE", ""}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", ":"}}, "ja"},
  };
  for (const auto& c : kCases) {
    g_variables = c.variables;
    std::string shown;
    for (const auto& [name, value] : c.variables) shown += name + "=" + value + " ";
    EXPECT_EQ(c.language, language_of_environment(variable, "")) << shown;
  }
  // With nothing set, the second argument is the answer.
  g_variables.clear();
  EXPECT_EQ("ja", language_of_environment(variable, "ja"));
}

}  // namespace
}  // namespace tova
