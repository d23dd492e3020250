// The guides' Markdown turned into plain text for Notepad: display widths, the layout of each
// kind of block, the user guide's part between its markers, and the Windows form.

#include "tools/guide_text.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::kBom;

TEST(GuideText, DisplayWidthCountsFullWidthCharactersAsTwo) {
  static const struct {
    const char* text;
    int width;
  } kCases[] = {
      {"", 0},
      {"tova *.TXT /w", 13},
      {"機体返却", 8},
      {"〔１２〕［３］", 14},
      {"ｱｲｳ", 3},             // half-width katakana
      {"★…→", 6},             // ambiguous symbols, full-width in Japanese fonts
      {"e\xCC\x81", 1},       // e and a combining acute accent
      {"\xEF\xBB\xBFok", 2},  // the byte order mark takes no room
      {"\x82\xA0", 2},        // Shift-JIS bytes, no UTF-8: one column each
      {"\xE6\xA9", 2},        // a UTF-8 character cut short
  };
  for (const auto& c : kCases) EXPECT_EQ(c.width, display_width(c.text)) << c.text;
}

TEST(GuideText, MarkdownBecomesTextLaidOutForNotepad) {
  static const struct {
    const char* markdown;
    int width;
    const char* text;
  } kCases[] = {
      // Headings: level 1 framed, 2 underlined with =, 3 with -, 4 and below with ~, each as
      // wide as its text.
      {"# TOVA\n", 80, "====\nTOVA\n====\n"},
      {"## 終了ステータス\n", 80, "終了ステータス\n==============\n"},
      {"### `tova-check` で調べる\n", 80, "tova-check で調べる\n-------------------\n"},
      {"# A\n\ntext\n\n## B\n\n### C\n\nmore\n#### D\n", 80,
       "=\nA\n=\n\ntext\n\n\nB\n=\n\nC\n-\n\nmore\n\nD\n~\n"},
      // Code blocks: the fences and their language go, the lines are indented by four and kept
      // as they are, however long.
      {"Run:\n\n```bat\ncd /d C:\\TOVA\n..\\tova.exe *.TXT /w\n```\n", 80,
       "Run:\n\n    cd /d C:\\TOVA\n    ..\\tova.exe *.TXT /w\n"},
      {"```\nRSK01.TXT:1:1: money-format a thousands separator, a line longer than the "
       "width\n```\n",
       20, "    RSK01.TXT:1:1: money-format a thousands separator, a line longer than the width\n"},
      {"```\n  indented\n\nafter a blank\n```\n", 80, "      indented\n\n    after a blank\n"},
      // Inline marks: backquotes, ** and link syntax go, a backslash escape leaves its character.
      {"`START.txt` is **Shift-JIS**; see [the guide](https://example.org/guide), \\*.\n", 80,
       "START.txt is Shift-JIS; see the guide, *.\n"},
      {"``a ` b`` and `C:\\TOVA\\`\n", 80, "a ` b and C:\\TOVA\\\n"},
      // Paragraphs are filled to the width: English breaks at blanks, a source line break
      // becomes a blank.
      {"one two three\nfour five six seven\n", 14, "one two three\nfour five six\nseven\n"},
      {"a-very-long-word-that-cannot-break here\n", 10,
       "a-very-long-word-that-cannot-break\nhere\n"},
      // Japanese breaks between full-width characters, joins its source lines without a blank,
      // begins no line with 、 or 」, ends none with 「, splits no number of full-width digits.
      {"あいうえお\nかきくけこ\n", 12, "あいうえおか\nきくけこ\n"},
      {"あいうえお、かきくけ\n", 10, "あいうえ\nお、かきく\nけ\n"},
      {"あいうえ「かき」くけ\n", 10, "あいうえ\n「かき」く\nけ\n"},
      {"あいう殺害数〔１２３〕です\n", 16, "あいう殺害数\n〔１２３〕です\n"},
      {"数は `5000,300` のように\n書きます。\n", 80, "数は 5000,300 のように書きます。\n"},
      {"付きます。\n`*.TXT` のような\n", 80, "付きます。*.TXT のような\n"},
      {"59 行のテキストです (先頭に 2\n行のヘッダー)\n", 80,
       "59 行のテキストです (先頭に 2 行のヘッダー)\n"},
      // A code span is never broken, not even at its blanks.
      {"type `tova *.TXT /w` now\n", 12, "type\ntova *.TXT /w\nnow\n"},
      // Lists keep their markers; wrapped and following lines hang under the item's text.
      {"- one two three four\n- five\n", 12, "- one two\n  three four\n- five\n"},
      {"1. Unpack the\n   zip.\n\n   | a | b |\n   |---|---|\n   | c | d |\n\n2. Open it.\n", 80,
       "1. Unpack the zip.\n\n   a  b\n   -  -\n   c  d\n\n2. Open it.\n"},
      {"3. Call:\n   - by path;\n   - or copy.\n", 80, "3. Call:\n   - by path;\n   - or copy.\n"},
      {"- item\n\n  ```\n  code\n  ```\n", 80, "- item\n\n      code\n"},
      {"- lazy\ncontinuation\n", 80, "- lazy continuation\n"},
      // Tables: aligned columns (a full-width character counts two), a rule under the head,
      // the delimiter row gone, no blanks at the ends of lines.
      {"| file | what |\n|---|---|\n| `tova.exe` | report |\n| はじめに.txt | guide |\n", 80,
       "file          what\n------------  ------\ntova.exe      report\nはじめに.txt  guide\n"},
      {"| | tova |\n|---|:---:|\n| 0 | ok |\n| 1 | a \\| b |\n", 80,
       "   tova\n-  -----\n0  ok\n1  a | b\n"},
      // A table wider than the width: its widest column is narrowed and wrapped, and rows that
      // then take more than one line are parted by an empty line.
      {"| n | meaning |\n|---|---|\n| 0 | all went well here |\n| 1 | some failed |\n", 14,
       "n  meaning\n-  -----------\n0  all went\n   well here\n\n1  some failed\n"},
      // HTML comments go; several empty lines count as one.
      {"a\n<!-- a note\nover lines -->\n\n\n\nb\n", 80, "a\n\nb\n"},
      // CR LF sources read as LF ones.
      {"# T\r\n\r\n- x\r\n", 80, "=\nT\n=\n\n- x\n"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.text, markdown_to_plain_text(c.markdown, c.width)) << "width " << c.width << ":\n"
                                                                   << c.markdown;
  }
}

TEST(GuideText, UserGuidePartIsTheTitleAndWhatStandsBetweenTheMarkers) {
  std::string part;
  std::string error;
  ASSERT_TRUE(
      user_guide_part("# TOVA\n\nfor developers\n<!-- user guide: begin (x) -->\n## Users\n\ntext\n"
                      "<!-- user guide: end -->\n## Developers\n",
                      &part, &error));
  EXPECT_EQ("# TOVA\n\n## Users\n\ntext\n", part);
  EXPECT_FALSE(user_guide_part("# TOVA\n<!-- user guide: begin -->\ntext\n", &part, &error));
  EXPECT_FALSE(error.empty());
}

TEST(GuideText, ForWindowsPutsTheByteOrderMarkAndCrLf) {
  EXPECT_EQ(std::string(kBom) + "a\r\n\r\nb\r\n", for_windows("a\n\nb\n"));
}

}  // namespace
}  // namespace tova
