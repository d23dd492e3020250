// The user guides of the release archives as plain text for Notepad, made from the guides' own
// Markdown: headings as lines underlined (or framed) with =, - and ~, code blocks without their
// fences and indented by four, tables as aligned columns, the inline marks (backquotes, **, link
// syntax, backslash escapes) removed, list items kept with their markers, and the text wrapped at
// a width counted in the columns of a fixed-pitch font (a full-width character takes two).
//
// Only the Markdown that the guides use is read: ATX headings, fenced code blocks, pipe tables,
// "-" and "1." lists (nested by indentation), paragraphs and HTML comments on lines of their own.

#ifndef TOVA_TOOLS_GUIDE_TEXT_H_
#define TOVA_TOOLS_GUIDE_TEXT_H_

#include <string>

namespace tova {

// The columns text (UTF-8) takes in a fixed-pitch font: two for each full-width character
// (East Asian Wide and Fullwidth, and the ambiguous symbols such as ★ and …, which Japanese fonts
// draw full-width), none for combining marks and the zero-width characters, one for the rest
// (a byte that is no part of a UTF-8 character included).
int display_width(const std::string& text);

// The Markdown laid out as plain text: lines of at most width columns wherever a line can be
// broken (a code line, a long word or a table wider than width stays as it is), LF line ends,
// no trailing blanks, one empty line between blocks and two before a heading of level 1 or 2.
std::string markdown_to_plain_text(const std::string& markdown, int width = 80);

// The user part of README.md: its first line (the title), an empty line, and the lines between
// the line that holds "<!-- user guide: begin" and the line "<!-- user guide: end -->". False,
// with *error set, when a marker is missing.
bool user_guide_part(const std::string& readme, std::string* part, std::string* error);

// text (LF line ends) as Notepad reads it without a guess: the UTF-8 byte order mark first and
// every LF as CR LF.
std::string for_windows(const std::string& text);

}  // namespace tova

#endif  // TOVA_TOOLS_GUIDE_TEXT_H_
