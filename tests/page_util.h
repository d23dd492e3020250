// Helpers of the tests of START.html: the cells of the page's tables read back as text, and
// the tokens of a text for comparing the page's cells with the lines of START.txt.

#ifndef TOVA_TESTS_PAGE_UTIL_H_
#define TOVA_TESTS_PAGE_UTIL_H_

#include <string>
#include <vector>

namespace tova {
namespace test {

// html with its character references (&amp; &lt; &gt; &quot; &#39; &#NNN;) read back.
std::string Unescaped(const std::string& html);

// The part of page from the opening tag that holds marker to the end of its element
// ("</section>" for a section, "</table>" for a table); "" when there is none.
std::string Part(const std::string& page, const std::string& marker, const std::string& end);

// The section of entry k.
std::string EntrySection(const std::string& page, int k);

// The rows of the body of the table of class cls within html, each the texts of its <td>
// cells (markup taken out, references read back).
std::vector<std::vector<std::string>> BodyRows(const std::string& html, const std::string& cls);

// The text of the <td data-field="field"> within html; "(none)" when there is none.
std::string FieldCell(const std::string& html, const std::string& field);

// The words of utf8 between runs of ASCII white space and full-width spaces.
std::vector<std::string> Words(const std::string& utf8);

// The words of every cell, one after the other.
std::vector<std::string> WordsOfCells(const std::vector<std::string>& cells);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_PAGE_UTIL_H_
