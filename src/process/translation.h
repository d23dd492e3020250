// The texts the programs say to a person, in the user's language. Every such text stands in
// the sources in English (UTF-8) as a string literal at a call of tr() or tr_format(), or
// marked with N_() where it is looked up later; the build extracts them into the catalog
// template po/tova.pot, and the catalog of each language that po/LINGUAS lists (po/ja.po) is
// compiled into the programs as a table. A text without a translation is shown in English.

#ifndef TOVA_PROCESS_TRANSLATION_H_
#define TOVA_PROCESS_TRANSLATION_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace tova {

// The text of msgid (English, UTF-8, as it stands in the catalog) in the user's language, UTF-8.
const char* tr(const char* msgid);

// tr(msgid) with its placeholders {1}, {2}, ... replaced by args in order (a translation may
// reorder them). Where a placeholder joins Japanese text and a Latin word or number, a
// half-width space stands between them ("武装スロット 2 の 3 行目の Credit は").
std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args);

// Marks a text for the catalog where it is looked up later with tr().
#define N_(text) text

// Whether a catalog for the language with this code ("ja") is compiled in.
bool has_catalog(std::string_view language);

// The language tr() translates into from now on, by its code: one that has a catalog, or ""
// (any other) for English, as until it is set.
void set_language(std::string_view language);
std::string_view current_language();

// text with each placeholder {n} (n from 1 to the number of args) replaced by args[n - 1];
// any other brace is kept as it stands.
std::string substitute(std::string_view text, std::initializer_list<std::string_view> args);

}  // namespace tova

#endif  // TOVA_PROCESS_TRANSLATION_H_
