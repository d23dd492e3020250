// What a mail's way can do to the bytes of a Shift-JIS sheet that cannot be undone: a gateway
// that strips the eighth bit of every byte, a program that writes the text in a code page
// without Japanese (every kana and kanji a ?), one that reads it in a Western code page and
// writes it back in it (the bytes that code page lacks become ?), and one that breaks long
// lines at a fixed width. Each is found by its marks on the whole text, and where it begins.

#ifndef TOVA_CHECK_MAIL_DAMAGE_H_
#define TOVA_CHECK_MAIL_DAMAGE_H_

#include <cstddef>
#include <string_view>

namespace tova {

// The first byte of a text whose every byte is below 0x80 and which holds control characters
// where the first bytes of double-byte characters lost their eighth bit; npos when none.
size_t stripped_eighth_bit(std::string_view text);

// The first ? of a text without a single Shift-JIS double-byte character in which runs of ?
// stand where the sheet's names are (a quoted value of ? alone, or runs of two or more on
// several lines); npos when none.
size_t no_japanese_code_page(std::string_view text);

// The first ? of a Shift-JIS text (with kana or kanji, which EUC-JP does not look like) that
// holds none of the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D (which CP1252 lacks) and, more than
// once, a ? before the second byte of a character that
// begins with 0x81 (、。：「」 and the other full-width signs); npos when none.
size_t western_code_page_loss(std::string_view text);

// The width at which a mail program broke a line of text lengths long, given the longest line
// of the text: 72, 76 or 78 when the line is that long or one byte shorter (a double-byte
// character that did not fit) and no line is longer; 0 otherwise.
size_t fold_width(size_t length, size_t longest);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_DAMAGE_H_
