// The program's person-readable texts in the user's language. Every text is written in English
// (UTF-8) at its call and looked up in the catalog by that text.

#ifndef TOVA_PROCESS_TRANSLATION_H_
#define TOVA_PROCESS_TRANSLATION_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace tova {

// The text of msgid (English, UTF-8, as it stands in the catalog) in the user's language, UTF-8.
const char* tr(const char* msgid);

// tr(msgid) with its placeholders {1}, {2}, ... replaced by args in order (a translation may
// reorder them).
std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args);

// Marks a text for the catalog where it is looked up later with tr().
#define N_(text) text

}  // namespace tova

#endif  // TOVA_PROCESS_TRANSLATION_H_
