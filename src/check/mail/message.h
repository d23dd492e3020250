// A saved mail message, read as far as tova-check needs it to find the sheet inside: the
// header (RFC 5322 fields, folded lines joined), the parts of a MIME message (single part,
// multipart of any kind, nested, and a message forwarded as message/rfc822), each part's
// type, charset, transfer encoding and file name, and where its body stands in the file.
// Nothing is decoded here: the parts are places in the file's bytes.

#ifndef TOVA_CHECK_MAIL_MESSAGE_H_
#define TOVA_CHECK_MAIL_MESSAGE_H_

#include <string>
#include <string_view>
#include <vector>

namespace tova {

struct MailPart {
  std::string type;      // "text/plain", lower case; "text/plain" where none is given
  std::string charset;   // "iso-2022-jp", lower case, or ""
  std::string encoding;  // "base64", "quoted-printable", "7bit", ... lower case, or ""
  std::string filename;  // the attachment's name in UTF-8, or ""
  bool attachment = false;  // Content-Disposition: attachment, or a file name given
  bool alternative = false;  // one of the forms of a multipart/alternative
  bool flowed = false;        // text/plain; format=flowed: a line ending in a blank goes on
  bool delete_space = false;  // and delsp=yes: without that blank
  bool whole = true;     // its body ends at a boundary of its multipart (or the file's end)
  size_t header_at = 0;  // where its header begins in the file
  size_t body_at = 0;    // its body: [body_at, body_end)
  size_t body_end = 0;
};

struct MailMessage {
  size_t at = 0;                // where the message begins (its first header line)
  std::vector<MailPart> parts;  // the parts that are no multipart, in the file's order
  bool cut = false;             // a multipart without its closing boundary
};

// Whether bytes begin with a message's header (after an mbox "From " line, if any): at least
// two fields, among them MIME-Version or Content-Type, or From with Date, Subject, To,
// Message-ID or Received; and an empty line after them. When true, *message holds its parts.
bool read_message(std::string_view bytes, MailMessage* message);

// The value of a header's field name (lower case) in the header [begin, end) of bytes, its
// folded lines joined, or "" where it has none.
std::string header_field(std::string_view bytes, size_t begin, size_t end, std::string_view name);

// A parameter of a field's value ("boundary" of "multipart/mixed; boundary=\"b1\""), its
// quotes taken away; a name given by RFC 2231 (name*=charset''%XX) or by encoded words
// (=?charset?B?...?=) is given in UTF-8. "" where the value has none.
std::string field_parameter(std::string_view value, std::string_view name);

// The text of a field or parameter with its encoded words (=?ISO-2022-JP?B?...?=,
// =?UTF-8?Q?...?=) decoded, in UTF-8; a word that cannot be decoded is left as written.
std::string decoded_words(std::string_view text);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_MESSAGE_H_
