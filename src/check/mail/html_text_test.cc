#include "check/mail/html_text.h"

#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

// The HTML of mail programs and the lines a mail program shows of it.
TEST(HtmlText, ShowsTheLinesAMailProgramShows) {
  static const struct {
    const char* html;
    const char* text;
    bool exact;
  } kCases[] = {
      // Lines ended by <br>, the source's line ends after them only its layout.
      {"<html><body>5000,300<br>\r\n&quot;A&amp;B&quot;<br>\r\n</body></html>\r\n",
       "5000,300\r\n\"A&B\"\r\n", true},
      // A paragraph a line, an empty one a <br> alone in it.
      {"<div>a,1</div><div><br></div><div>b</div>", "a,1\r\n\r\nb\r\n", true},
      {"<p class=MsoNormal>x</p>\n<p>&nbsp;</p>\n<p>&lt;y&gt;</p>", "x\r\n\r\n<y>\r\n",
       true},
      // <pre> keeps its lines and blanks; the line end after the tag is the tag's.
      {"<body><pre>\r\n a  b\r\n\r\n&quot;c&quot;\r\n</pre></body>", " a  b\r\n\r\n\"c\"\r\n",
       true},
      // Paragraphs without an empty one among them: blank lines may be lost.
      {"<p>x</p><p>y</p>", "x\r\ny\r\n", false},
      {"<DIV>a<BR/><BR>b</DIV>", "a\r\n\r\nb\r\n", true},
      // What the header holds is not shown, nor a comment.
      {"<html><head><title>t</title><style>p{}</style></head><body><!-- c -->z<br></body>",
       "z\r\n", true},
      // Numeric entities: ASCII, and あ in Shift-JIS.
      {"&#34;&#x41;&#12354;<br>", "\"A\x82\xa0\r\n", true},
      // Two blanks that HTML shows as one, a line end inside a line of text, an entity it
      // does not know: the text as written is not certain.
      {"a  b<br>", "a b\r\n", false},
      {"a\r\nb<br>", "a b\r\n", false},
      {"&bogus;<br>", "&bogus;\r\n", false},
      {"&#x110000;<br>", "&#x110000;\r\n", false},
  };
  for (const auto& c : kCases) {
    bool exact = !c.exact;
    EXPECT_EQ(c.text, html_text(c.html, &exact)) << c.html;
    EXPECT_EQ(c.exact, exact) << c.html;
  }
}

TEST(HtmlText, IsToldFromASheet) {
  EXPECT_TRUE(looks_html("  <!DOCTYPE html>\r\n<html>"));
  EXPECT_TRUE(looks_html("<HTML><BODY>"));
  EXPECT_TRUE(looks_html("<div>5000,300</div>"));
  EXPECT_FALSE(looks_html("5000,300\r\n<br>"));
  EXPECT_FALSE(looks_html("<pilot>"));
}

}  // namespace
}  // namespace tova
