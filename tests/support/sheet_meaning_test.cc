// The mend judge's own reading of values and encodings. Each table holds cases that a helper
// reading bytes rather than characters, or trimming one kind of blank at a time, gets wrong:
// the second byte of a Shift-JIS character that looks like an ASCII letter, quote, bracket or
// the start of a full-width digit, and blanks of both widths mixed.

#include "support/sheet_meaning.h"

#include <string>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using oracle::SheetEncoding;
using test::Sjis;

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
    out += ' ';
  }
  return out;
}

TEST(SheetMeaning, Values) {
  static const struct {
    const char* value;  // UTF-8, written in Shift-JIS
    const char* meaning;
  } kCases[] = {
      // A number: its digits of either width, a sign or point right before a digit.
      {"5000", "5000"},
      {"５，０００Ｃｒ", "5000"},
      {" 1,200 Cr ", "1200"},
      {"－３", "-3"},
      {"＋３", "3"},
      {"3.50", "3.50"},
      {"Cr.5", ".5"},
      {"1-2", "1-2"},
      {"-", "-"},
      // A text: blanks of both widths, in any order, at either end.
      {" abc　 ", "ABC"},
      {"abc 　", "ABC"},
      {"　 abc", "ABC"},
      {"ａｂｃ", "ABC"},
      // ッ's second byte is the letter b, ィ's the letter B: no capital makes one the other.
      {"ッ", "ッ"},
      {"ァ", "ァ"},
      // ＝'s second byte and an @ read as a full-width space when read by bytes.
      {"x＝@", "X＝@"},
      // ≠'s second byte is 0x82 and an O follows: read by bytes, a full-width zero.
      {"≠O", "≠O"},
      // One pair of quotes goes, the outer one.
      {"\"ブルーファルコン\"", "ブルーファルコン"},
      {"「ブルーファルコン」", "ブルーファルコン"},
      {"\"「ブルーファルコン」\"", "「ブルーファルコン」"},
      {"『鷹』", "鷹"},
      {"“鷹”", "鷹"},
      {"”鷹”", "鷹"},
      {"'鷹`", "鷹"},
      {"「鷹」」", "鷹」"},
      // チ's second byte is a backquote: the quote before it closes nothing.
      {"'チ", "'チ"},
      {"`チ", "`チ"},
      // A double quote left open, or one closing nothing.
      {"\"abc", "ABC"},
      {"abc\"", "ABC"},
      {"\" abc", "ABC"},
      {"\"", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Sjis(c.meaning), oracle::value_meaning(Sjis(c.value))) << c.value;
  }
  // A lead byte with nothing after it is a character of its own.
  EXPECT_EQ("A\x82", oracle::value_meaning("a\x82"));
  EXPECT_EQ("12", oracle::value_meaning("\x82\x50\x82\x51\x82"));
  // A lead byte takes the byte after it along, whatever it is: a digit, which then counts in
  // no number, or a quote, which then closes nothing.
  EXPECT_EQ("0", oracle::value_meaning("\x83\x35" "0"));
  EXPECT_EQ("AB\x83\"", oracle::value_meaning("\"ab\x83\""));
  EXPECT_EQ("AB\x83", oracle::value_meaning("\"ab\x83"));
}

TEST(SheetMeaning, BracketedValues) {
  static const struct {
    const char* value;
    const char* meaning;
  } kCases[] = {
      {"［１２］", "12"},
      {"[12]", "12"},
      {"〔 ３ 〕", "3"},
      {"《★》", "★"},
      {"【★】,", "★"},
      {"（★）", "★"},
      {"<★>", "★"},
      {"≪★≫", "★"},
      {"＜★＞", "★"},
      {"｛★｝", "★"},
      {"「★」", "★"},
      {"\"『★』\"", "★"},
      {"，　★，", "★"},
      // Brackets inside the value stay.
      {"［★］［☆］", "★］［☆"},
      // ゾ's second byte is ], ゼ's is [, ホ's is z: they are not brackets, nor letters.
      {"[ゾ]", "ゾ"},
      {"ゾ", "ゾ"},
      {"ゼ", "ゼ"},
      {"[ホ]", "ホ"},
      {"", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Sjis(c.meaning), oracle::bracketed_meaning(Sjis(c.value))) << c.value;
  }
}

TEST(SheetMeaning, ConversionsToShiftJis) {
  static const struct {
    const char* what;
    std::string bytes;
    SheetEncoding encoding;
    bool converts;
    std::string sjis;  // UTF-8, written in Shift-JIS, when it converts
  } kCases[] = {
      {"UTF-8", "\xe5\xb1\xb1\xe7\x94\xb0\n", SheetEncoding::kUtf8, true, "山田\r\n"},
      {"UTF-8 with a byte order mark", "\xef\xbb\xbf" "a\r\n", SheetEncoding::kUtf8, true,
       "a\r\n"},
      {"UTF-8, a character without a Shift-JIS form", "a\xf0\x9f\x98\x80", SheetEncoding::kUtf8,
       false, ""},
      {"UTF-8 cut in a character", "a\xe5\xb1", SheetEncoding::kUtf8, false, ""},
      {"UTF-8 written long", "\xc0\xa1", SheetEncoding::kUtf8, false, ""},
      {"UTF-8, CR-only line ends", "a\rb\r", SheetEncoding::kUtf8, true, "a\r\nb\r\n"},
      {"UTF-16 LE with a byte order mark", std::string("\xff\xfe" "a\0\r\0", 6),
       SheetEncoding::kUtf16, true, "a\r\n"},
      {"UTF-16 BE with a byte order mark", std::string("\xfe\xff\0a\x5c\x71", 6),
       SheetEncoding::kUtf16, true, "a山"},
      {"UTF-16 BE", std::string("\0a\0b\0\n", 6), SheetEncoding::kUtf16, true, "ab\r\n"},
      {"UTF-16 LE", std::string("a\0b\0\n\0", 6), SheetEncoding::kUtf16, true, "ab\r\n"},
      {"UTF-16, an odd byte", std::string("a\0b", 3), SheetEncoding::kUtf16, false, ""},
      {"UTF-16, a lone surrogate", std::string("a\0\x00\xd8", 4), SheetEncoding::kUtf16, false,
       ""},
      // The rows and cells of JIS X 0208 where Shift-JIS changes how it writes them: an odd
      // row's cell 64 (past 0x7F), an even row, row 63 and on.
      {"EUC-JP, an odd row", "\xbb\xb3\xa5\xe0", SheetEncoding::kEucJp, true, "山ム"},
      {"EUC-JP, even rows", "\xb0\xa1\xd0\xa1\xa5\xdf", SheetEncoding::kEucJp, true, "亜弌ミ"},
      {"EUC-JP, row 84", "\xf4\xa6\r\n", SheetEncoding::kEucJp, true, "熙\r\n"},
      {"EUC-JP, half-width katakana", "\x8e\xb1\n", SheetEncoding::kEucJp, true, "ｱ\r\n"},
      {"EUC-JP, JIS X 0212", "\x8f\xb0\xa1", SheetEncoding::kEucJp, false, ""},
      {"EUC-JP cut in a character", "a\xbb", SheetEncoding::kEucJp, false, ""},
      {"Shift-JIS, mixed line ends", "a\rb\r\nc\nd", SheetEncoding::kShiftJis, true,
       "a\r\nb\r\nc\r\nd"},
  };
  for (const auto& c : kCases) {
    std::string sjis = "unchanged";
    EXPECT_EQ(c.converts, oracle::sheet_in_shift_jis(c.bytes, c.encoding, &sjis)) << c.what;
    if (c.converts) {
      EXPECT_EQ(Hex(Sjis(c.sjis)), Hex(sjis)) << c.what;
    }
  }
}

}  // namespace
}  // namespace tova
