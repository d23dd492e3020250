// The judge of the mends that take a sheet out of the mail text around it and of the
// conversions of mojibake and of a line in EUC-JP, for the tests and the fuzz target: written
// apart from the checker's code (src/check/mail/), so that it shares no fault with it.

#ifndef TOVA_TESTS_SUPPORT_MAILTEXT_MEANING_H_
#define TOVA_TESTS_SUPPORT_MAILTEXT_MEANING_H_

#include <string_view>

#include "check/finding.h"

namespace tova {

// Whether the mend of f (of one of those rules), an edit of bytes, keeps what the sheet says:
// the lines it removes are the mail's (header fields, an attribution, blank lines, a
// signature), quote marks are removed alike from every line, and a conversion gives the
// same text.
bool mailtext_mend_keeps_meaning(const Finding& f, std::string_view bytes);

}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_MAILTEXT_MEANING_H_
