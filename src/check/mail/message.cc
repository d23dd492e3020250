#include "check/mail/message.h"

#include <algorithm>
#include <cctype>

#include "check/mail/charset.h"
#include "check/mail/transfer_encoding.h"
#include "process/encoding.h"

namespace tova {

namespace {

// Multiparts nested deeper than this, and parts past this many, are not read: a message a mail
// program writes holds a few.
constexpr int kDeepestPart = 8;
constexpr size_t kMostParts = 64;
constexpr size_t kLongestWords = 4096;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string lowered(std::string_view s) {
  std::string out;
  for (const char c : s) out += lower(c);
  return out;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The line of bytes that begins at i: its text ends at *end, the next line begins at *next.
void line_at(std::string_view bytes, size_t i, size_t limit, size_t* end, size_t* next) {
  size_t e = i;
  while (e < limit && bytes[e] != '\n') ++e;
  *next = e < limit ? e + 1 : limit;
  if (e > i && bytes[e - 1] == '\r') --e;
  *end = e;
}

// The length of a field's name at the start of line, with the ':' after it, or 0.
size_t field_name_length(std::string_view line) {
  size_t k = 0;
  while (k < line.size() && line[k] > ' ' && line[k] < 0x7F && line[k] != ':') ++k;
  if (k == 0) return 0;
  size_t colon = k;
  while (colon < line.size() && line[colon] == ' ') ++colon;
  return colon < line.size() && line[colon] == ':' ? colon + 1 : 0;
}

// Where the header beginning at begin ends (its empty line) and the body begins, or false.
bool header_bounds(std::string_view bytes, size_t begin, size_t limit, size_t* header_end,
                   size_t* body_at) {
  for (size_t i = begin; i < limit;) {
    size_t end = 0, next = 0;
    line_at(bytes, i, limit, &end, &next);
    if (end == i) {
      *header_end = i;
      *body_at = next;
      return true;
    }
    i = next;
  }
  return false;
}

// The bytes in UTF-8 of a charset's name.
std::string text_in_utf8(std::string_view charset, std::string_view bytes) {
  const MailCharset c = mail_charset(charset);
  if (c == MailCharset::kUtf8) return std::string(bytes);
  std::string sjis, why;
  if (!charset_to_sjis(c, bytes, &sjis, &why)) return std::string(bytes);
  return sjis_to_utf8(sjis, [](unsigned char, std::string* out) { *out += '?'; });
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string percent_decoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
      out += static_cast<char>(hex_value(s[i + 1]) << 4 | hex_value(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// One encoded word at text[i] ("=?charset?B?...?="): its text in UTF-8 and its length.
bool encoded_word(std::string_view text, size_t i, std::string* out, size_t* length) {
  if (text.compare(i, 2, "=?") != 0) return false;
  const size_t q1 = text.find('?', i + 2);
  if (q1 == std::string_view::npos || q1 + 2 >= text.size() || text[q1 + 2] != '?') return false;
  const char kind = lower(text[q1 + 1]);
  const size_t close = text.find("?=", q1 + 3);
  if (close == std::string_view::npos || (kind != 'b' && kind != 'q')) return false;
  std::string_view charset = text.substr(i + 2, q1 - i - 2);
  charset = charset.substr(0, charset.find('*'));  // RFC 2231's language
  const std::string_view data = text.substr(q1 + 3, close - q1 - 3);
  std::string bytes;
  if (kind == 'b') {
    if (!decode_base64(data, &bytes)) return false;
  } else {
    for (size_t k = 0; k < data.size(); ++k) {
      if (data[k] == '_') {
        bytes += ' ';
      } else if (data[k] == '=' && k + 2 < data.size() && hex_value(data[k + 1]) >= 0 &&
                 hex_value(data[k + 2]) >= 0) {
        bytes += static_cast<char>(hex_value(data[k + 1]) << 4 | hex_value(data[k + 2]));
        k += 2;
      } else {
        bytes += data[k];
      }
    }
  }
  *out = text_in_utf8(charset, bytes);
  *length = close + 2 - i;
  return true;
}

class MessageReader {
 public:
  MessageReader(std::string_view bytes, MailMessage* message) : bytes_(bytes), message_(*message) {}

  void part(size_t header_at, size_t limit, int depth, bool alternative) {
    if (depth > kDeepestPart || message_.parts.size() >= kMostParts) return;
    size_t header_end = limit, body_at = limit;
    if (!header_bounds(bytes_, header_at, limit, &header_end, &body_at)) {
      header_end = limit;
      body_at = limit;
    }
    const std::string type_field = header_field(bytes_, header_at, header_end, "content-type");
    std::string type = lowered(trimmed(std::string_view(type_field).substr(0, type_field.find(';'))));
    if (type.empty()) type = "text/plain";
    if (type.compare(0, 10, "multipart/") == 0) {
      const std::string boundary = field_parameter(type_field, "boundary");
      if (!boundary.empty()) {
        // The parts of an alternative are forms of one text, however deep they stand.
        multipart(boundary, body_at, limit, depth, alternative || type == "multipart/alternative");
        return;
      }
    }
    if (type == "message/rfc822") {
      part(body_at, limit, depth + 1, false);
      return;
    }
    MailPart p;
    p.type = type;
    p.charset = lowered(field_parameter(type_field, "charset"));
    p.flowed = lowered(field_parameter(type_field, "format")) == "flowed";
    p.delete_space = p.flowed && lowered(field_parameter(type_field, "delsp")) == "yes";
    p.encoding = lowered(
        trimmed(header_field(bytes_, header_at, header_end, "content-transfer-encoding")));
    const std::string disposition =
        header_field(bytes_, header_at, header_end, "content-disposition");
    p.filename = field_parameter(disposition, "filename");
    if (p.filename.empty()) p.filename = field_parameter(type_field, "name");
    p.attachment = lowered(trimmed(std::string_view(disposition).substr(
                       0, disposition.find(';')))) == "attachment" ||
                   !p.filename.empty();
    p.alternative = alternative;
    p.whole = whole_;
    p.header_at = header_at;
    p.body_at = body_at;
    p.body_end = limit;
    message_.parts.push_back(std::move(p));
  }

 private:
  // The parts between the boundary lines of a multipart's body [begin, limit). The line end
  // before a boundary line belongs to it, not to the part before.
  void multipart(const std::string& boundary, size_t begin, size_t limit, int depth,
                 bool alternative) {
    const std::string dashes = "--" + boundary;
    size_t part_at = std::string::npos;  // the part being read begins here
    size_t before = begin;               // where the line end before this line begins
    for (size_t i = begin; i < limit;) {
      size_t end = 0, next = 0;
      line_at(bytes_, i, limit, &end, &next);
      const std::string_view line = bytes_.substr(i, end - i);
      if (line.compare(0, dashes.size(), dashes) == 0) {
        const std::string_view rest = trimmed(line.substr(dashes.size()));
        const bool closing = rest == "--";
        if (closing || rest.empty()) {
          if (part_at != std::string::npos) part(part_at, std::max(part_at, before), depth + 1,
                                                 alternative);
          if (closing) return;
          part_at = next;
        }
      }
      before = end;  // the line end of this line is the one before the next
      i = next;
    }
    // No closing boundary: the message was cut, and its last part with it.
    message_.cut = true;
    if (part_at != std::string::npos) {
      const bool was = whole_;
      whole_ = false;
      part(part_at, limit, depth + 1, alternative);
      whole_ = was;
    }
  }

  std::string_view bytes_;
  MailMessage& message_;
  bool whole_ = true;
};

}  // namespace

std::string header_field(std::string_view bytes, size_t begin, size_t end, std::string_view name) {
  std::string value;
  bool in = false;
  for (size_t i = begin; i < end;) {
    size_t e = 0, next = 0;
    line_at(bytes, i, end, &e, &next);
    const std::string_view line = bytes.substr(i, e - i);
    i = next;
    if (in && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      value += line;
      continue;
    }
    if (in) break;
    const size_t n = field_name_length(line);
    if (n == 0) continue;
    std::string_view field = trimmed(line.substr(0, n - 1));
    if (lowered(field) != name) continue;
    in = true;
    value = std::string(line.substr(n));
  }
  return std::string(trimmed(value));
}

std::string field_parameter(std::string_view value, std::string_view name) {
  std::string plain, extended;
  bool any = false;
  size_t i = value.find(';');
  while (i != std::string_view::npos && i < value.size()) {
    ++i;
    // One parameter: key=value, the value perhaps in quotes.
    size_t eq = i;
    while (eq < value.size() && value[eq] != '=' && value[eq] != ';') ++eq;
    const std::string key = lowered(trimmed(value.substr(i, eq - i)));
    std::string text;
    size_t k = eq < value.size() && value[eq] == '=' ? eq + 1 : eq;
    while (k < value.size() && (value[k] == ' ' || value[k] == '\t')) ++k;
    if (k < value.size() && value[k] == '"') {
      for (++k; k < value.size() && value[k] != '"'; ++k) {
        if (value[k] == '\\' && k + 1 < value.size()) ++k;
        text += value[k];
      }
      if (k < value.size()) ++k;
      while (k < value.size() && value[k] != ';') ++k;
    } else {
      const size_t from = k;
      while (k < value.size() && value[k] != ';') ++k;
      text = std::string(trimmed(value.substr(from, k - from)));
    }
    i = k < value.size() ? k : std::string_view::npos;
    // name, name*, name*0, name*0*, name*1*, ...: the pieces in the order written.
    if (key == name) {
      plain = text;
      any = true;
    } else if (key.size() > name.size() && key.compare(0, name.size(), name) == 0 &&
               key[name.size()] == '*') {
      const bool encoded = key.back() == '*';
      extended += encoded ? percent_decoded(text) : text;
      any = true;
    }
  }
  if (!any) return "";
  if (!extended.empty()) {
    // charset'language'text
    const size_t a = extended.find('\'');
    const size_t b = a == std::string::npos ? a : extended.find('\'', a + 1);
    if (b != std::string::npos) return text_in_utf8(extended.substr(0, a), extended.substr(b + 1));
    return extended;
  }
  return decoded_words(plain);
}

std::string decoded_words(std::string_view text) {
  // A name a mail program writes is short; a longer text is left as it is, so that a header
  // of many "=?" is not searched again from each.
  if (text.size() > kLongestWords) return std::string(text);
  std::string out;
  size_t blanks_at = std::string::npos;  // blanks after an encoded word, dropped before another
  bool after_word = false;
  for (size_t i = 0; i < text.size();) {
    std::string word;
    size_t length = 0;
    if (encoded_word(text, i, &word, &length)) {
      if (after_word && blanks_at != std::string::npos) out.resize(blanks_at);
      out += word;
      i += length;
      after_word = true;
      blanks_at = std::string::npos;
      continue;
    }
    if (text[i] == ' ' || text[i] == '\t') {
      if (blanks_at == std::string::npos) blanks_at = out.size();
    } else {
      after_word = false;
      blanks_at = std::string::npos;
    }
    out += text[i++];
  }
  return out;
}

bool read_message(std::string_view bytes, MailMessage* message) {
  *message = MailMessage();
  size_t i = 0;
  size_t end = 0, next = 0;
  if (bytes.compare(0, 5, "From ") == 0) {
    line_at(bytes, 0, bytes.size(), &end, &next);
    i = next;
  }
  const size_t first = i;
  size_t fields = 0;
  bool mime = false, from = false, other = false;
  for (;;) {
    if (i >= bytes.size()) return false;  // no empty line: no body
    line_at(bytes, i, bytes.size(), &end, &next);
    const std::string_view line = bytes.substr(i, end - i);
    if (line.empty()) break;
    if (line[0] == ' ' || line[0] == '\t') {
      if (fields == 0) return false;
    } else {
      const size_t n = field_name_length(line);
      if (n == 0) return false;
      const std::string name = lowered(trimmed(line.substr(0, n - 1)));
      ++fields;
      mime = mime || name == "mime-version" || name == "content-type";
      from = from || name == "from";
      other = other || name == "date" || name == "subject" || name == "to" ||
              name == "message-id" || name == "received";
    }
    i = next;
  }
  if (fields < 2 || !(mime || (from && other))) return false;
  message->at = 0;
  MessageReader(bytes, message).part(first, bytes.size(), 0, false);
  return true;
}

}  // namespace tova
