// The lines a mail program writes around a sheet it sends or quotes: the marks that begin a
// quoted line, the attribution line above a quotation, the line that begins a signature, and
// the header fields of a saved message.

#ifndef TOVA_CHECK_MAIL_QUOTING_H_
#define TOVA_CHECK_MAIL_QUOTING_H_

#include <cstddef>
#include <string_view>

namespace tova {

// The bytes of line's quote head: the quote marks (>, the full-width ＞, |) that begin it, each
// with the one blank after it; 0 when the line is not quoted.
size_t quote_head(std::string_view line);

// Whether line is a reply's attribution line: "... wrote:", "...さんは書きました:", "...の発言:",
// "...のメッセージ:", "... <taro@example.jp>:", or the separator "-----Original Message-----" (also
// "-----元のメッセージ-----").
bool attribution_line(std::string_view line);

// Whether line is the separator above a message quoted whole ("-----Original Message-----"),
// after which its header fields may follow.
bool original_message_line(std::string_view line);

// Whether line begins a signature: "-- " (or "--" whose blank a program dropped).
bool signature_line(std::string_view line);

// Whether line is a header field of a saved message ("From: ...", "Subject: ...", "件名: ..."),
// or the mbox separator "From user@host date".
bool header_field(std::string_view line);

// Whether line continues the header field above it (it begins with a blank or a tab).
bool header_continuation(std::string_view line);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_QUOTING_H_
