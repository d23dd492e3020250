// A line of a Shift-JIS sheet written in EUC-JP (pasted from a mail or a web page in that
// encoding), and its conversion. A line in UTF-8 is utf8_line's (check/file_encoding.h).

#ifndef TOVA_CHECK_MAIL_MIXED_LINES_H_
#define TOVA_CHECK_MAIL_MIXED_LINES_H_

#include <string>
#include <string_view>

namespace tova {

// Whether line is written in EUC-JP: every byte above 0x7F in a pair of 0xA1 to 0xFE (or 0x8E
// before a half-width kana), at least two pairs, and a sign that it is no Shift-JIS: it is not
// valid Shift-JIS, or it holds kana or the signs of row 1 (whose first bytes 0xA1, 0xA4 and
// 0xA5 read in Shift-JIS as the half-width 。､･, which no name is made of). A line of kanji
// alone reads as half-width katakana in Shift-JIS and is taken for that. *sjis is set to the
// line in Shift-JIS where the conversion is exact, else emptied.
bool euc_jp_line(std::string_view line, std::string* sjis);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_MIXED_LINES_H_
