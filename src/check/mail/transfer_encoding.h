// The two transfer encodings of mail, decoded by hand: Base64 (a sheet sent as an attachment,
// or a body a mail program sent as letters) and Quoted-Printable (a body of Japanese text
// whose every byte above 0x7F is written =XX, its long lines broken by a soft "=" line end).
// Each decoding is exact or refused: a byte that the encoding cannot have written (a letter
// outside the Base64 alphabet, an "=" before no two hexadecimal digits) makes it false, so
// that what is not certainly the sheet inside is never taken for it.

#ifndef TOVA_CHECK_MAIL_TRANSFER_ENCODING_H_
#define TOVA_CHECK_MAIL_TRANSFER_ENCODING_H_

#include <string>
#include <string_view>

namespace tova {

// The bytes that the Base64 text stands for; its line ends and blanks are skipped. False when
// it holds any other byte, its padding stands elsewhere than at its end, or it ends in the
// middle of a group of four.
bool decode_base64(std::string_view text, std::string* out);

// The bytes that the Quoted-Printable text stands for: =XX is the byte XX, "=" at a line's end
// joins the line to the next, blanks before a line end are the mail's and go; every other
// line end is kept as written. False for an "=" before anything else.
bool decode_quoted_printable(std::string_view text, std::string* out);

// Whether bytes, without headers, look like a body in Base64: every line of the alphabet, the
// first of 40 or more, the others but the last within four letters of its length.
bool looks_base64(std::string_view bytes);

// Whether bytes, without headers, look like a body in Quoted-Printable: all ASCII, with at
// least four =XX of a byte above 0x7F (Japanese text written so), and fewer than one "=" in
// four of those that the encoding does not write (a body broken on the way, which its
// decoding then refuses).
bool looks_quoted_printable(std::string_view bytes);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_TRANSFER_ENCODING_H_
