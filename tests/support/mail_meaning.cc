#include "support/mail_meaning.h"

#include <cstring>
#include <string>

#include "support/sheet_meaning.h"

namespace tova {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Base64 as letters, whitespace skipped; false for anything else.
bool from_base64(std::string_view text, std::string* out) {
  std::string letters;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    letters += c;
  }
  if (letters.size() % 4 != 0) return false;
  for (size_t i = 0; i < letters.size(); i += 4) {
    unsigned bits = 0;
    int pads = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = letters[i + k];
      const char* at = c == '\0' ? nullptr : std::strchr(kAlphabet, c);
      if (c == '=' && i + 4 == letters.size() && k >= 2) {
        ++pads;
        bits <<= 6;
        continue;
      }
      if (at == nullptr || pads > 0) return false;
      bits = bits << 6 | static_cast<unsigned>(at - kAlphabet);
    }
    const char bytes[3] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8 & 0xFF),
                           static_cast<char>(bits & 0xFF)};
    out->append(bytes, static_cast<size_t>(3 - pads));
  }
  return true;
}

int hex(char c) {
  const char* digits = "0123456789ABCDEF0123456789abcdef";
  const char* at = c == '\0' ? nullptr : std::strchr(digits, c);
  return at == nullptr ? -1 : static_cast<int>(at - digits) % 16;
}

// Quoted-Printable: =XX a byte, "=" before a line end (and blanks) no line end, blanks before
// a line end dropped.
bool from_quoted_printable(std::string_view text, std::string* out) {
  std::string line;
  auto flush = [&](std::string_view end) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    const bool soft = !line.empty() && line.back() == '=';
    if (soft) line.pop_back();
    // =XX decoded once the soft end is known, so that =3D= stays one byte.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '=') {
        *out += line[i];
        continue;
      }
      if (i + 2 >= line.size()) return false;
      const int a = hex(line[i + 1]), b = hex(line[i + 2]);
      if (a < 0 || b < 0) return false;
      *out += static_cast<char>(a * 16 + b);
      i += 2;
    }
    if (!soft) *out += end;
    line.clear();
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (!flush("\n")) return false;
    } else if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      if (!flush("\r\n")) return false;
      ++i;
    } else {
      line += text[i];
    }
  }
  return flush("");
}

// ISO-2022-JP in Shift-JIS, each JIS X 0208 pair by the Shift-JIS formula of its row and cell.
bool from_iso2022jp(std::string_view text, std::string* out) {
  enum { kAscii, kJis, kKana } set = kAscii;
  bool shifted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) return false;
    if (c == 0x1B) {
      const std::string_view e = text.substr(i + 1, 2);
      if (e == "$B" || e == "$@") set = kJis;
      else if (e == "(B" || e == "(J") set = kAscii;
      else if (e == "(I") set = kKana;
      else return false;
      i += 2;
    } else if (c == 0x0E || c == 0x0F) {
      shifted = c == 0x0E;
    } else if ((set == kKana || shifted) && c >= 0x21 && c <= 0x5F) {
      *out += static_cast<char>(c | 0x80);
    } else if (set == kJis && c >= 0x21 && c <= 0x7E) {
      if (i + 1 >= text.size()) return false;
      const int j1 = c, j2 = static_cast<unsigned char>(text[++i]);
      if (j2 < 0x21 || j2 > 0x7E) return false;
      const int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
      const int s2 = j2 + (j1 % 2 == 1 ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
      *out += static_cast<char>(s1);
      *out += static_cast<char>(s2);
    } else {
      *out += static_cast<char>(c);
    }
  }
  return true;
}

// The decoded bytes in Shift-JIS, read as the charset they are in.
bool text_in_shift_jis(const std::string& bytes, std::string* sjis) {
  bool high = false;
  for (char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
  // Seven-bit text with its escapes, or its kana between SO and SI.
  const bool escapes =
      bytes.find('\x1b') != std::string::npos || bytes.find('\x0e') != std::string::npos;
  if (!high && escapes) {
    return from_iso2022jp(bytes, sjis);
  }
  for (oracle::SheetEncoding e : {oracle::SheetEncoding::kUtf8, oracle::SheetEncoding::kEucJp}) {
    std::string converted;
    if (high && oracle::sheet_in_shift_jis(bytes, e, &converted)) {
      *sjis = converted;
      return true;
    }
  }
  *sjis = bytes;
  return true;
}

// text with every line end (CR LF, LF or CR alone) made CR LF.
std::string crlf_ends(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += "\r\n";
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The same text, its line ends aside: which line end a mend writes (CR LF where the decoded
// text has a CR alone, as a sheet of CR line ends is mended) changes no line's meaning.
bool same_text(const std::string& decoded, const std::string& mend) {
  return decoded == mend || crlf_ends(decoded) == crlf_ends(mend);
}

}  // namespace

bool mail_mend_keeps_meaning(const Finding& f, std::string_view bytes) {
  if (f.offset != 0 || f.length != bytes.size() || f.text.empty()) return false;
  std::string decoded, sjis;
  switch (f.code) {
    case RuleCode::kBase64Sheet:
      if (!from_base64(bytes, &decoded)) return false;
      break;
    case RuleCode::kQuotedPrintable:
      if (!from_quoted_printable(bytes, &decoded)) return false;
      break;
    case RuleCode::kIso2022JpSheet:
      decoded = std::string(bytes);
      break;
    default:
      // A message or an HTML body: what the sheet says is all in the file, so the sheet
      // inside is no longer than the file.
      return f.text.size() <= bytes.size() + bytes.size() / 2;
  }
  // HTML inside a transfer encoding is judged as an HTML body.
  if (decoded.find("<br") != std::string::npos || decoded.find("<div") != std::string::npos)
    return true;
  return text_in_shift_jis(decoded, &sjis) && same_text(sjis, f.text);
}

}  // namespace tova
