// The text of an HTML mail body, as a mail program shows it: the lines that <br> and the ends
// of paragraphs (</p>, </div>) make, the lines of <pre> as written, the tags themselves gone, the entities (&quot;, &amp;,
// &#12354;) read as the characters they stand for. It works on the body in Shift-JIS: no
// second byte of a Shift-JIS character is '<', '>', '&' or ';'.

#ifndef TOVA_CHECK_MAIL_HTML_TEXT_H_
#define TOVA_CHECK_MAIL_HTML_TEXT_H_

#include <string>
#include <string_view>

namespace tova {

// Whether bytes, without headers, are an HTML document or fragment: beginning (after blanks)
// with "<!DOCTYPE html", "<html", "<body", "<div", "<p" or "<br" in any case.
bool looks_html(std::string_view bytes);

// The text of the HTML in Shift-JIS, each line ended by CR LF. *exact is cleared where the
// text as written cannot be known from the HTML: blanks that HTML shows as one, a line end
// inside a line of text (shown as a blank), an entity it does not know, a character of an
// entity without a Shift-JIS form, or paragraphs that show no empty line (an empty paragraph
// takes no room, so the sheet's blank lines may be lost).
std::string html_text(std::string_view html, bool* exact);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_HTML_TEXT_H_
