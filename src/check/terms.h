// The names of the sheet's lines and values in tova-check's messages (the line layouts' roles
// and labels, the names of the parts of the report), in the user's language.

#ifndef TOVA_CHECK_TERMS_H_
#define TOVA_CHECK_TERMS_H_

#include <string>

namespace tova {

// english (a role or label as the line layouts and the checks name it) in the user's language;
// a name it does not know as it stands.
std::string term(const std::string& english);

}  // namespace tova

#endif  // TOVA_CHECK_TERMS_H_
