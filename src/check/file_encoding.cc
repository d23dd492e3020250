#include "check/file_encoding.h"

#include <cstdint>

#include "process/encoding.h"
#include "process/translation.h"
#include "text/physical_lines.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

void no_escape(unsigned char, std::string* out) { *out += '\x01'; }

// text with every line end (CR LF, LF or CR alone) made CR LF.
std::string with_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += "\r\n";
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (text[i] == '\n') {
      out += "\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// What the line ends are when they are not all LF or all CR LF: "" otherwise.
std::string line_end_name(std::string_view text) {
  // Most sheets end every line in CR LF or LF: a CR alone is looked for first.
  if (find_lone_cr(text) == std::string_view::npos) return "";
  size_t cr = 0, lf = 0, crlf = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++crlf;
        ++i;
      } else {
        ++cr;
      }
    } else if (text[i] == '\n') {
      ++lf;
    }
  }
  if (cr == 0) return "";  // LF and CR LF: tova drops the CR either way
  if (lf == 0 && crlf == 0) return tr("CR-only line ends");
  if (lf == 0) return tr("a mixture of CR and CR LF line ends");
  if (crlf == 0) return tr("a mixture of CR and LF line ends");
  return tr("a mixture of CR, LF and CR LF line ends");
}

bool utf16_to_utf8(std::string_view bytes, bool big_endian, std::string* out) {
  out->clear();
  auto unit = [&](size_t i) -> uint32_t {
    const Byte a = static_cast<Byte>(bytes[i]);
    const Byte b = static_cast<Byte>(bytes[i + 1]);
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  if (bytes.size() % 2 != 0) return false;
  for (size_t i = 0; i < bytes.size(); i += 2) {
    uint32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= bytes.size()) return false;
      const uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      *out += static_cast<char>(c);
    } else if (c < 0x800) {
      *out += static_cast<char>(0xC0 | (c >> 6));
      *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out += static_cast<char>(0xE0 | (c >> 12));
      *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out += static_cast<char>(0xF0 | (c >> 18));
      *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

// UTF-8 to Shift-JIS, only when the Shift-JIS reads back as the same text.
bool lossless_utf8_to_sjis(const std::string& utf8, std::string* sjis) {
  if (!utf8_to_sjis(utf8, sjis)) return false;
  return sjis_to_utf8(*sjis, no_escape) == utf8;
}

// Whether bytes are EUC-JP with Japanese in it: every byte above 0x7F in a pair of two bytes
// 0xA1 to 0xFE, or 0x8E before a half-width katakana, or 0x8F before a pair (JIS X 0212).
bool looks_euc_jp(std::string_view bytes) {
  size_t pairs = 0;
  for (size_t i = 0; i < bytes.size();) {
    const Byte c = static_cast<Byte>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    auto in = [&](size_t k, Byte lo, Byte hi) {
      return k < bytes.size() && static_cast<Byte>(bytes[k]) >= lo &&
             static_cast<Byte>(bytes[k]) <= hi;
    };
    if (c == 0x8E && in(i + 1, 0xA1, 0xDF)) {
      i += 2;
    } else if (c == 0x8F && in(i + 1, 0xA1, 0xFE) && in(i + 2, 0xA1, 0xFE)) {
      i += 3;
    } else if (c >= 0xA1 && c <= 0xFE && in(i + 1, 0xA1, 0xFE)) {
      i += 2;
      ++pairs;
    } else {
      return false;
    }
  }
  return pairs >= 2;
}

// EUC-JP to Shift-JIS by the arithmetic of the two encodings of JIS X 0208 (a one to one
// mapping); false for a character of JIS X 0212, which Shift-JIS does not have.
bool euc_jp_to_sjis(std::string_view bytes, std::string* out) {
  out->clear();
  for (size_t i = 0; i < bytes.size();) {
    const Byte c = static_cast<Byte>(bytes[i]);
    if (c < 0x80) {
      *out += static_cast<char>(c);
      ++i;
    } else if (c == 0x8E) {
      *out += bytes[i + 1];
      i += 2;
    } else if (c == 0x8F) {
      return false;
    } else {
      const int row = c - 0xA0;  // 1 to 94
      const int cell = static_cast<Byte>(bytes[i + 1]) - 0xA0;
      const int lead = row <= 62 ? (row + 1) / 2 + 0x80 : (row + 1) / 2 + 0xC0;
      int trail = row % 2 == 1 ? cell + 0x3F : cell + 0x9E;
      if (row % 2 == 1 && trail >= 0x7F) ++trail;
      *out += static_cast<char>(lead);
      *out += static_cast<char>(trail);
      i += 2;
    }
  }
  return true;
}

}  // namespace

bool lossless_utf8_sheet_to_sjis(const std::string& utf8, std::string* sjis) {
  return lossless_utf8_to_sjis(utf8, sjis);
}

bool euc_jp_text(std::string_view bytes) { return looks_euc_jp(bytes); }

bool euc_jp_to_sjis_exactly(std::string_view euc, std::string* sjis) {
  // Every byte above 0x7F in a whole character, as looks_euc_jp wants them.
  for (size_t i = 0; i < euc.size(); ++i) {
    const Byte c = static_cast<Byte>(euc[i]);
    if (c < 0x80) continue;
    if (i + 1 >= euc.size() || static_cast<Byte>(euc[i + 1]) < 0xA1 ||
        static_cast<Byte>(euc[i + 1]) == 0xFF)
      return false;
    if ((c < 0xA1 && c != 0x8E) || c == 0xFF) return false;
    if (c == 0x8E && static_cast<Byte>(euc[i + 1]) > 0xDF) return false;
    ++i;
  }
  std::string back;
  return euc_jp_to_sjis(euc, sjis) && sjis_to_euc_jp(*sjis, &back) && back == euc;
}

std::string crlf_line_ends(std::string_view text) { return with_crlf(text); }

bool utf8_line(std::string_view line, std::string* sjis) {
  sjis->clear();
  // Japanese in UTF-8 is three bytes a character (four for the rarest). A two-byte sequence
  // is what half-width katakana in Shift-JIS can look like (ﾐｱ is D0 B1), so a line with one
  // is taken for Shift-JIS.
  bool non_ascii = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const Byte b = static_cast<Byte>(line[i]);
    if (b >= 0xc0 && b < 0xe0) return false;
    non_ascii = non_ascii || b >= 0x80;
  }
  const std::string text(line);
  if (!non_ascii || !is_valid_utf8(text)) return false;
  if (!lossless_utf8_to_sjis(text, sjis)) sjis->clear();
  return true;
}

bool sjis_to_euc_jp(std::string_view sjis, std::string* out) {
  out->clear();
  for (size_t i = 0; i < sjis.size();) {
    const Byte c = static_cast<Byte>(sjis[i]);
    if (c < 0x80) {
      *out += static_cast<char>(c);
      ++i;
    } else if (c >= 0xA1 && c <= 0xDF) {
      *out += '\x8E';
      *out += static_cast<char>(c);
      ++i;
    } else if (is_lead_byte(c) && i + 1 < sjis.size()) {
      const int trail = static_cast<Byte>(sjis[i + 1]);
      int row = c <= 0x9F ? (c - 0x80) * 2 - 1 : (c - 0xC0) * 2 - 1;
      int cell;
      if (trail >= 0x9F) {
        ++row;
        cell = trail - 0x9E;
      } else {
        cell = trail - 0x3F - (trail >= 0x80 ? 1 : 0);
      }
      if (row < 1 || row > 94 || cell < 1 || cell > 94) return false;
      *out += static_cast<char>(row + 0xA0);
      *out += static_cast<char>(cell + 0xA0);
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

FileEncoding file_encoding(std::string_view bytes) {
  FileEncoding e;
  const std::string_view bom8 = "\xef\xbb\xbf";
  const bool has_bom8 = bytes.substr(0, 3) == bom8;
  // UTF-16: a byte order mark, or one byte of nearly every pair zero (the sheet is mostly
  // ASCII figures and commas).
  int utf16 = 0;  // 1 little endian, 2 big endian
  bool bom16 = false;
  if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xff\xfe") {
    utf16 = 1;
    bom16 = true;
  } else if (bytes.size() >= 2 && bytes.substr(0, 2) == "\xfe\xff") {
    utf16 = 2;
    bom16 = true;
  } else if (bytes.size() >= 8 && bytes.size() % 2 == 0) {
    size_t odd = 0, even = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
      even += bytes[i] == '\0';
      odd += bytes[i + 1] == '\0';
    }
    const size_t pairs = bytes.size() / 2;
    if (odd * 3 > pairs * 2 && even * 8 < pairs) utf16 = 1;
    if (even * 3 > pairs * 2 && odd * 8 < pairs) utf16 = 2;
  }
  std::string utf8;
  if (utf16 != 0) {
    e.shift_jis_crlf = false;
    e.code = RuleCode::kUtf16Sheet;
    const bool big = utf16 == 2;
    e.name = big ? (bom16 ? tr("UTF-16 BE with a byte order mark") : tr("UTF-16 BE"))
                 : (bom16 ? tr("UTF-16 LE with a byte order mark") : tr("UTF-16 LE"));
    if (!utf16_to_utf8(bytes.substr(bom16 ? 2 : 0), big, &utf8)) {
      e.why_not = tr("the file is not whole UTF-16");
      return e;
    }
  }
  if (utf16 == 0) {
    const std::string body(bytes.substr(has_bom8 ? 3 : 0));
    bool non_ascii = false;
    for (size_t i = 0; i < body.size() && !non_ascii; ++i) non_ascii = static_cast<Byte>(body[i]) >= 0x80;
    if (non_ascii && is_valid_utf8(body)) {
      e.shift_jis_crlf = false;
      e.code = RuleCode::kUtf8Sheet;
      e.name = has_bom8 ? tr("UTF-8 with a byte order mark") : tr("UTF-8");
      utf8 = body;
    } else if (non_ascii && !has_bom8 && looks_euc_jp(body)) {
      e.shift_jis_crlf = false;
      e.code = RuleCode::kEucJpSheet;
      e.name = tr("EUC-JP");
      std::string sjis;
      if (!euc_jp_to_sjis(body, &sjis)) {
        e.why_not = tr("a character of the sheet has no Shift-JIS form");
        return e;
      }
      std::string back;
      if (!sjis_to_euc_jp(sjis, &back) || back != body) {
        e.why_not = tr("a character of the sheet has no Shift-JIS form");
        return e;
      }
      const std::string ends = line_end_name(sjis);
      if (!ends.empty()) e.name = tr_format("{1} with {2}", {e.name, ends});
      e.sjis = with_crlf(sjis);
      e.converted = true;
      return e;
    } else {
      const std::string ends = line_end_name(bytes);
      if (ends.empty()) return e;
      e.shift_jis_crlf = false;
      e.code = RuleCode::kLineEnds;
      e.name = ends;
      e.sjis = with_crlf(bytes);
      e.converted = true;
      return e;
    }
  }
  const std::string ends = line_end_name(utf8);
  if (!ends.empty()) e.name = tr_format("{1} with {2}", {e.name, ends});
  std::string sjis;
  if (!lossless_utf8_to_sjis(utf8, &sjis)) {
    e.why_not = tr("a character of the sheet has no Shift-JIS form");
    return e;
  }
  e.sjis = with_crlf(sjis);
  e.converted = true;
  return e;
}

std::vector<Finding> lone_cr_drops(const std::string& bytes) {
  constexpr size_t kMostDropped = 1024;
  std::vector<Finding> drops;
  for (size_t at = find_lone_cr(bytes); at != std::string::npos; at = find_lone_cr(bytes, at + 1)) {
    size_t next = at;
    while (next < bytes.size() && bytes[next] == '\r') ++next;
    const bool beside_lf =
        (at > 0 && bytes[at - 1] == '\n') || (next < bytes.size() && bytes[next] == '\n');
    if (!beside_lf || drops.size() == kMostDropped) return {};
    Finding drop;
    drop.offset = at;
    drop.length = 1;
    drops.push_back(drop);
  }
  return drops;
}

}  // namespace tova
