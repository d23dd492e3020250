// How a sheet arrives by mail, read from the file's bytes before anything else: a whole saved
// message (its header, its MIME parts, the sheet as the text body or as an attachment), or a
// body saved without its header in ISO-2022-JP, in Base64, in Quoted-Printable or as HTML.
// What it finds is named once, where the message or the body begins, with the sheet inside
// decoded to Shift-JIS as its mend where every step of the decoding is exact; a message that
// holds more than one sheet names each one's place and is not mended.
//
// The file stage of entry_check.cc asks mail_arrival first and file_encoding only where it
// finds nothing; the rest of the check runs on Arrival::encoding.sjis.
//
// The text detector (what mail does to the text of a sheet that is plain: quoting, headers
// above and a signature below, folded lines, a stripped eighth bit, kana made '?', a line in
// another encoding) plugs in after this stage: it looks at the decoded sheet
// (Arrival::encoding.sjis) where one was found, else at the file's bytes as they stand.

#ifndef TOVA_CHECK_MAIL_ARRIVAL_H_
#define TOVA_CHECK_MAIL_ARRIVAL_H_

#include <string>
#include <string_view>
#include <vector>

#include "check/file_encoding.h"

namespace tova {

// A sheet of a message that holds more than one: where its part begins and what it is.
struct SheetPlace {
  size_t at = 0;
  std::string name;  // "the attachment 'E04.txt' (Base64)"
};

struct Arrival {
  bool found = false;     // the file is how a sheet arrives by mail, not the sheet itself
  FileEncoding encoding;  // its rule, its name, the sheet inside (converted) or why_not
  size_t at = 0;          // the byte where the message or the encoded body begins
  std::vector<SheetPlace> sheets;  // more than one sheet: each one's place, nothing mended
};

Arrival mail_arrival(std::string_view bytes);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_ARRIVAL_H_
