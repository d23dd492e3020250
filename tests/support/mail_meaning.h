// The judge of the mends of a sheet that arrived by mail (mend_meaning.h), with decoders of its
// own: a Base64 or Quoted-Printable body saved without its header, or one in ISO-2022-JP, must
// be mended to exactly the text the body holds, in Shift-JIS. The sheet inside a saved message
// or an HTML body is not decoded again here: tests/check_mail_test.cc compares those mends with
// the sheets that Python's email module encoded.

#ifndef TOVA_TESTS_SUPPORT_MAIL_MEANING_H_
#define TOVA_TESTS_SUPPORT_MAIL_MEANING_H_

#include <string_view>

#include "check/finding.h"

namespace tova {

bool mail_mend_keeps_meaning(const Finding& finding, std::string_view bytes);

}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_MAIL_MEANING_H_
