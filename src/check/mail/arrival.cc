#include "check/mail/arrival.h"

#include <cctype>

#include "check/mail/charset.h"
#include "check/mail/html_text.h"
#include "check/mail/iso2022jp.h"
#include "check/mail/message.h"
#include "check/mail/transfer_encoding.h"
#include "process/translation.h"
#include "text/physical_lines.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// A text of fewer lines with something on them, and without the header's marker, is a note
// beside the sheet ("the sheet is attached"), not a sheet: a sheet has 59 lines.
constexpr int kFewestSheetLines = 20;

// One text of the message, decoded as far as it goes.
struct Decoded {
  bool exact = false;
  std::string sjis;
  std::string why_not;
  std::string name;  // what it is in the message
  size_t at = 0;     // where its part begins
  MailCharset charset = MailCharset::kShiftJis;  // the charset it was read in
};

bool ends_with_txt(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail;
  for (size_t i = name.size() - 4; i < name.size(); ++i)
    tail += static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return tail == ".txt" || tail == ".csv";
}

// Whether decoded text is a sheet rather than a note about one.
bool sheet_like(const std::string& sjis) {
  if (sjis.find(SJIS_HEADER_MARKER) != std::string::npos) return true;
  int lines = 0;
  bool text = false;
  for (const char c : sjis) {
    if (c == '\n') {
      lines += text;
      text = false;
    } else if (c != '\r' && c != ' ' && c != '\t') {
      text = true;
    }
  }
  return lines + text >= kFewestSheetLines;
}

// The transfer encoding's name as a game master reads it, or "" for none (7bit, 8bit).
std::string encoding_display(const std::string& encoding) {
  if (encoding == "base64") return "Base64";
  if (encoding == "quoted-printable") return "Quoted-Printable";
  return "";
}

// The lines of text sent as format=flowed (RFC 3676) as they were written: a line ending in a
// blank goes on in the next one (without the blank where delete_space), and a blank put
// before a line that begins with one, with "From " or with '>' is taken away again. The
// signature's "-- " ends its line.
std::string unflowed(const std::string& text, bool delete_space) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t end = text.find('\n', i);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    size_t stop = end > i && text[end - 1] == '\r' ? end - 1 : end;
    std::string_view line = std::string_view(text).substr(i, stop - i);
    if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
    const bool soft = !line.empty() && line.back() == ' ' && line != "-- ";
    if (soft && delete_space) line.remove_suffix(1);
    out += line;
    if (!soft) out.append(text, stop, next - stop);
    i = next;
  }
  return out;
}

// text decoded from the transfer encoding, then from its charset, then from HTML; every
// step exact or *why set.
bool decode_text(std::string_view body, const std::string& transfer, MailCharset charset,
                 bool sniff, bool html, const MailPart* flow, Decoded* out) {
  std::string bytes;
  if (transfer == "base64") {
    if (!decode_base64(body, &bytes)) {
      out->why_not = tr("its Base64 is broken, so what it holds is not certain");
      return false;
    }
  } else if (transfer == "quoted-printable") {
    if (!decode_quoted_printable(body, &bytes)) {
      out->why_not = tr("its Quoted-Printable is broken, so what it holds is not certain");
      return false;
    }
  } else if (transfer.empty() || transfer == "7bit" || transfer == "8bit" || transfer == "binary") {
    bytes = std::string(body);
  } else {
    out->why_not = tr("its transfer encoding is one that tova-check does not read");
    return false;
  }
  if (sniff) charset = sniffed_charset(bytes);
  out->charset = charset;
  if (!charset_to_sjis(charset, bytes, &out->sjis, &out->why_not)) return false;
  if (flow != nullptr && flow->flowed) out->sjis = unflowed(out->sjis, flow->delete_space);
  if (html) {
    bool exact = true;
    out->sjis = html_text(out->sjis, &exact);
    if (!exact) {
      out->why_not = tr("the HTML shows blanks or characters whose text as written cannot be "
                        "known");
      return false;
    }
  }
  if (find_lone_cr(out->sjis) != std::string::npos) out->sjis = crlf_line_ends(out->sjis);
  // A sheet quoted in a reply is decoded all the same: the check of the text takes the
  // quotation out after (mail/mail_text.h).
  out->exact = true;
  return true;
}

// A part of the message that may hold the sheet, decoded, or false for one that cannot (an
// image, a multipart's HTML form beside its plain text).
bool sheet_part(std::string_view bytes, const MailPart& p, bool plain_beside, Decoded* out) {
  const bool text = p.type == "text/plain";
  const bool html = p.type == "text/html";
  if (p.attachment) {
    if (!(text || ends_with_txt(p.filename))) return false;
  } else if (!text && !(html && !(p.alternative && plain_beside))) {
    return false;
  }
  const MailCharset declared = mail_charset(p.charset);
  const bool sniff = p.charset.empty() || p.charset == "us-ascii" || !(text || html);
  std::string what;
  const std::string transfer = encoding_display(p.encoding);
  if (p.attachment) {
    const std::string file = p.filename.empty() ? tr("(no name)") : p.filename;
    what = transfer.empty() ? tr_format("the attachment '{1}'", {file})
                            : tr_format("the {1} attachment '{2}'", {transfer, file});
  } else if (html) {
    what = transfer.empty() ? tr("the HTML body") : tr_format("the {1} HTML body", {transfer});
  } else {
    what = transfer.empty() ? tr("the text body") : tr_format("the {1} text body", {transfer});
  }
  out->at = p.header_at;
  decode_text(bytes.substr(p.body_at, p.body_end - p.body_at), p.encoding, declared, sniff, html,
              &p, out);
  if (declared == MailCharset::kUnknown && !sniff) {
    what = tr_format("{1} in {2}", {what, p.charset});
  } else if (out->charset != MailCharset::kShiftJis) {
    what = tr_format("{1} in {2}", {what, charset_display(out->charset)});
  }
  out->name = what;
  if (!p.whole && out->exact) {
    out->exact = false;
    out->why_not = tr("the message ends before the part's closing boundary: it was cut");
  }
  return true;
}

void saved_message(std::string_view bytes, const MailMessage& m, Arrival* a) {
  a->found = true;
  a->at = m.at;
  FileEncoding& e = a->encoding;
  e.shift_jis_crlf = false;
  e.code = RuleCode::kMailMessage;
  bool plain_beside = false;
  for (const MailPart& p : m.parts) {
    plain_beside = plain_beside || (p.alternative && p.type == "text/plain" && !p.attachment);
  }
  std::vector<Decoded> texts;
  std::vector<size_t> sheets;
  for (const MailPart& p : m.parts) {
    Decoded d;
    if (!sheet_part(bytes, p, plain_beside, &d)) continue;
    // The same sheet pasted into the body and attached as well is one sheet.
    bool again = false;
    for (size_t k : sheets) again = again || (d.exact && texts[k].exact && texts[k].sjis == d.sjis);
    // A text not decoded is judged by its lines as written.
    const std::string_view body = bytes.substr(p.body_at, p.body_end - p.body_at);
    const bool like = sheet_like(d.exact ? d.sjis : std::string(body));
    if (!again && like) sheets.push_back(texts.size());
    texts.push_back(std::move(d));
  }
  // A message of one sheet and notes: the sheet; of notes alone: the longest of them.
  size_t pick = texts.size();
  if (sheets.size() == 1) pick = sheets[0];
  for (size_t i = 0; sheets.empty() && i < texts.size(); ++i) {
    if (pick == texts.size() || texts[i].sjis.size() > texts[pick].sjis.size()) pick = i;
  }
  if (sheets.size() > 1) {
    e.code = RuleCode::kMailSheets;
    e.name = std::to_string(sheets.size());
    e.why_not = tr("a file is one sheet to tova, so each sheet must be saved alone");
    for (size_t i : sheets) a->sheets.push_back({texts[i].at, texts[i].name});
    return;
  }
  if (pick == texts.size()) {
    e.why_not = tr("the message holds no text body and no text attachment");
    return;  // no name: no sheet
  }
  Decoded& d = texts[pick];
  e.name = d.name;
  e.converted = d.exact;
  e.sjis = std::move(d.sjis);
  e.why_not = d.why_not;
}

// A body saved without its header, in an encoding of mail.
bool headerless_body(std::string_view bytes, Arrival* a) {
  FileEncoding& e = a->encoding;
  Decoded d;
  std::string transfer;
  if (looks_iso2022jp(bytes)) {
    e.code = RuleCode::kIso2022JpSheet;
    e.name = "ISO-2022-JP";
  } else if (looks_base64(bytes)) {
    e.code = RuleCode::kBase64Sheet;
    transfer = "base64";
  } else if (looks_quoted_printable(bytes)) {
    e.code = RuleCode::kQuotedPrintable;
    transfer = "quoted-printable";
  } else if (looks_html(bytes)) {
    e.code = RuleCode::kHtmlBody;
  } else {
    return false;
  }
  std::string inner;  // what the transfer encoding holds, for its name
  if (!transfer.empty()) {
    std::string decoded;
    const bool ok = transfer == "base64" ? decode_base64(bytes, &decoded)
                                         : decode_quoted_printable(bytes, &decoded);
    const MailCharset c = sniffed_charset(decoded);
    inner = ok ? charset_display(c) : "";
    e.name = encoding_display(transfer);
    if (ok && c != MailCharset::kShiftJis) e.name = tr_format("{1} in {2}", {e.name, inner});
  }
  const bool html = e.code == RuleCode::kHtmlBody;
  decode_text(bytes, transfer, MailCharset::kShiftJis, true, html, nullptr, &d);
  // HTML within a transfer encoding: its text.
  if (!html && d.exact && looks_html(d.sjis)) {
    bool exact = true;
    d.sjis = html_text(d.sjis, &exact);
    if (!exact) {
      d.exact = false;
      d.why_not = tr("the HTML shows blanks or characters whose text as written cannot be known");
    }
  }
  if (html) e.name = "HTML";
  a->found = true;
  e.shift_jis_crlf = false;
  e.converted = d.exact;
  e.sjis = std::move(d.sjis);
  e.why_not = d.why_not;
  return true;
}

}  // namespace

Arrival mail_arrival(std::string_view bytes) {
  Arrival a;
  MailMessage m;
  if (read_message(bytes, &m)) {
    saved_message(bytes, m, &a);
  } else {
    headerless_body(bytes, &a);
  }
  return a;
}

}  // namespace tova
