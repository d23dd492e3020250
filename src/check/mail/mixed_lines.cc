/*
 * Recognises a line in EUC-JP and converts it to Shift-JIS. One pass checks the bytes and builds
 * the converted text, then the line is weighed against being Shift-JIS already. A true result with
 * *sjis empty means the line was recognised but has no exact conversion.
 */
#include "check/mail/mixed_lines.h"

#include "check/file_encoding.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

// Whether bytes are valid Shift-JIS: every first byte before a second byte.
bool valid_sjis(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const Byte b = static_cast<Byte>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!is_lead_byte(b) || i + 1 >= bytes.size()) return false;
    const Byte t = static_cast<Byte>(bytes[i + 1]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    ++i;
  }
  return true;
}

}  // namespace

bool euc_jp_line(std::string_view line, std::string* sjis) {
  sjis->clear();
  size_t pairs = 0;
  bool signs = false;  // kana or the signs of row 1
  std::string out;
  for (size_t i = 0; i < line.size();) {
    const Byte c = static_cast<Byte>(line[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    auto in = [&](size_t k, Byte lo, Byte hi) {
      return k < line.size() && static_cast<Byte>(line[k]) >= lo &&
             static_cast<Byte>(line[k]) <= hi;
    };
    if (c == 0x8E && in(i + 1, 0xA1, 0xDF)) {
      out += line[i + 1];
      i += 2;
      continue;
    }
    if (c < 0xA1 || c > 0xFE || !in(i + 1, 0xA1, 0xFE)) return false;
    // Two rows share a lead byte: the odd row takes trails from 0x40, the even one from 0x9F. For
    // 0xA4 0xA2, row 4 and cell 2 give 0x82 0xA0.
    const int row = c - 0xA0;
    const int cell = static_cast<Byte>(line[i + 1]) - 0xA0;
    signs = signs || row == 1 || row == 4 || row == 5;
    // The two encodings of JIS X 0208, one to one.
    const int lead = row <= 62 ? (row + 1) / 2 + 0x80 : (row + 1) / 2 + 0xC0;
    int trail = row % 2 == 1 ? cell + 0x3F : cell + 0x9E;
    // 0x7F is no trail byte, so cell 64 of an odd row moves to 0x80.
    if (row % 2 == 1 && trail >= 0x7F) ++trail;
    out += static_cast<char>(lead);
    out += static_cast<char>(trail);
    ++pairs;
    i += 2;
  }
  if (pairs < 2) return false;
  if (!signs && valid_sjis(line)) return false;
  std::string back;
  // Converting back must give the same bytes, or *sjis stays empty.
  if (sjis_to_euc_jp(out, &back) && back == line && valid_sjis(out)) *sjis = out;
  return true;
}

}  // namespace tova
