// The texts of the page: a sheet's Shift-JIS text shown in UTF-8 and escaped for HTML, so
// that whatever a sheet holds stays text (an owner named <script> is shown as written), and
// the padding that the report's columns add taken off again.

#ifndef TOVA_REPORT_PAGE_TEXT_H_
#define TOVA_REPORT_PAGE_TEXT_H_

#include <string>
#include <string_view>

namespace tova {

// Appends utf8 to *out with &, <, >, " and ' written as character references, and every
// control character but tab, newline and CR as the text \xnn, as tova-check shows it (no page
// may hold them).
void append_escaped_utf8(std::string_view utf8, std::string* out);

// Appends sjis in UTF-8, escaped as above; a byte that starts no convertible character is
// shown as the text \xnn.
void append_page_text(std::string_view sjis, std::string* out);
std::string page_text(std::string_view sjis);

// sjis without the padding around it: ASCII spaces, tabs, CRs and newlines, and full-width
// spaces, at its start and at its end (read character by character, so that the second byte
// of a double-byte character is never taken for a space).
std::string_view without_padding(std::string_view sjis);

}  // namespace tova

#endif  // TOVA_REPORT_PAGE_TEXT_H_
