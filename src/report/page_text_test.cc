#include "report/page_text.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

// Every text of a sheet reaches the page as text: markup, quotes for attributes, control bytes
// and bytes that are no Shift-JIS character included.
TEST(PageText, SheetTextsStayText) {
  static const struct {
    std::string sjis;
    const char* html;
  } kCases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"\" onmouseover=\"x", "&quot; onmouseover=&quot;x"},
      {"it's", "it&#39;s"},
      {"&amp;", "&amp;amp;"},
      {Sjis("山田＜太郎＞"), "山田＜太郎＞"},
      {Sjis("表ソ予") + "\\", "表ソ予\\"},  // second bytes 0x5C are part of their characters
      {std::string("a\0b", 3), "a\\x00b"},
      {"a\x1b[31mb\x7f", "a\\x1b[31mb\\x7f"},
      {"tab\there\r\nline", "tab\there\r\nline"},
      {"\x80\xA0\xFD", "\\x80\\xa0\\xfd"},  // bytes that start no character of CP932
      {"\x82", "\\x82"},                    // a lead byte without its second byte
      {Sjis("ア") + "\x81", "ア\\x81"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.html, page_text(c.sjis)) << Utf8(c.sjis);
  }
}

TEST(PageText, UnicodeTextIsEscapedAlike) {
  std::string out;
  append_escaped_utf8("「<b>」 & \"引用\"\x01", &out);
  EXPECT_EQ("「&lt;b&gt;」 &amp; &quot;引用&quot;\\x01", out);
}

TEST(PageText, PaddingGoesAtBothEnds) {
  static const struct {
    std::string sjis;
    std::string kept;
  } kCases[] = {
      {"Gun" + std::string(27, ' '), "Gun"},
      {"  5", "5"},
      {Sjis("　　山田　太郎　　"), Sjis("山田　太郎")},
      {Sjis("　　　　"), ""},
      {"7\r\n", "7"},
      {"", ""},
      {Sjis("ア　"), Sjis("ア")},
      // ａ is 0x82 0x81: with the '@' (0x40) after it, its second byte and the '@' look like
      // a full-width space (0x81 0x40) to a reading that does not go character by character.
      {Sjis("ａ") + "@", Sjis("ａ") + "@"},
      {"\x82"
       " ",
       "\x82"
       " "},  // a lead byte takes the byte after it, a space too
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.kept, std::string(without_padding(c.sjis))) << Utf8(c.sjis);
  }
}

}  // namespace
}  // namespace tova
