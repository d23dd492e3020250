// The messages of the programs in the user's language: each message is looked up by its
// English text (its msgid, UTF-8) in the catalog of translations compiled into the program.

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
