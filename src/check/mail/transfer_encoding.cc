#include "check/mail/transfer_encoding.h"

namespace tova {

namespace {

using Byte = unsigned char;

// The value of a Base64 letter, or -1.
int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool decode_base64(std::string_view text, std::string* out) {
  out->clear();
  out->reserve(text.size() / 4 * 3);
  unsigned group = 0;
  int letters = 0;  // of the group of four
  int padding = 0;
  for (const char c : text) {
    if (c == '\r' || c == '\n' || blank(c)) continue;
    if (c == '=') {
      // Padding ends the text: one "=" after three letters, two after two.
      if (letters < 2) return false;
      ++padding;
      if (letters + padding > 4) return false;
      continue;
    }
    const int v = base64_value(c);
    if (v < 0 || padding > 0) return false;
    group = group << 6 | static_cast<unsigned>(v);
    if (++letters == 4) {
      *out += static_cast<char>(group >> 16 & 0xFF);
      *out += static_cast<char>(group >> 8 & 0xFF);
      *out += static_cast<char>(group & 0xFF);
      group = 0;
      letters = 0;
    }
  }
  if (padding > 0) {
    if (letters + padding != 4) return false;
    // The bits a padded group leaves over are zero when an encoder wrote it.
    if (letters == 2) {
      if ((group & 0xF) != 0) return false;
      *out += static_cast<char>(group >> 4 & 0xFF);
    } else {
      if ((group & 0x3) != 0) return false;
      *out += static_cast<char>(group >> 10 & 0xFF);
      *out += static_cast<char>(group >> 2 & 0xFF);
    }
    return true;
  }
  return letters == 0;
}

bool decode_quoted_printable(std::string_view text, std::string* out) {
  out->clear();
  out->reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // One line and its end, LF or CR LF: a CR alone is no line end of the encoding (it writes
    // one as =0D), and is read as the byte it is.
    size_t next = i;
    while (next < text.size() && text[next] != '\n') ++next;
    size_t end = next;
    if (end > i && text[end - 1] == '\r') --end;
    if (next < text.size()) ++next;
    size_t last = end;  // blanks before the line end are the mail's
    while (last > i && blank(text[last - 1])) --last;
    bool soft = false;
    for (size_t k = i; k < last; ++k) {
      const char c = text[k];
      if (c != '=') {
        *out += c;
        continue;
      }
      if (k + 1 == last) {
        soft = true;
        break;
      }
      if (k + 2 >= last) return false;
      const int hi = hex_value(text[k + 1]);
      const int lo = hex_value(text[k + 2]);
      if (hi < 0 || lo < 0) return false;
      *out += static_cast<char>(hi << 4 | lo);
      k += 2;
    }
    if (!soft) out->append(text.substr(end, next - end));
    i = next;
  }
  return true;
}

bool looks_base64(std::string_view bytes) {
  size_t width = 0;
  size_t lines = 0;
  bool short_line = false;  // a line shorter than the first: the last one
  size_t i = 0;
  while (i < bytes.size()) {
    size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
    const std::string_view line = bytes.substr(i, end - i);
    i = end;
    while (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    if (line.empty()) {
      if (i < bytes.size()) return false;  // a blank line inside
      break;
    }
    for (size_t k = 0; k < line.size(); ++k) {
      if (base64_value(line[k]) < 0 && !(line[k] == '=' && k + 2 >= line.size())) return false;
    }
    // A letter lost or added on the way leaves its line a little off the others' length,
    // which the decoding then refuses.
    if (short_line) return false;
    if (lines == 0) {
      width = line.size();
      if (width < 40) return false;
    } else if (line.size() > width + 4) {
      return false;
    } else if (line.size() + 4 < width) {
      short_line = true;
    }
    ++lines;
  }
  return lines > 0;
}

bool looks_quoted_printable(std::string_view bytes) {
  size_t high = 0;
  size_t other = 0;  // an "=" the encoding does not write: a body broken on the way, or none
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<Byte>(bytes[i]) >= 0x80) return false;
    if (bytes[i] != '=') continue;
    if (i + 1 < bytes.size() && (bytes[i + 1] == '\n' || bytes[i + 1] == '\r')) continue;
    if (i + 2 >= bytes.size()) {
      ++other;
      continue;
    }
    const int hi = hex_value(bytes[i + 1]);
    const int lo = hex_value(bytes[i + 2]);
    if (hi < 0 || lo < 0) {
      // A soft line end with blanks after it.
      size_t k = i + 1;
      while (k < bytes.size() && blank(bytes[k])) ++k;
      if (k < bytes.size() && bytes[k] != '\r' && bytes[k] != '\n') ++other;
      continue;
    }
    high += hi >= 8;
  }
  return high >= 4 && other * 4 < high;
}

}  // namespace tova
