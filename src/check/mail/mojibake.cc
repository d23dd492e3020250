#include "check/mail/mojibake.h"

#include <cstdint>

#include "check/display.h"
#include "check/sheet.h"
#include "process/translation.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

// The characters CP1252 has at 0x80 to 0x9F, by byte; 0 where it has none (0x81, 0x8D, 0x8F,
// 0x90, 0x9D, which programs pass on as U+0081 and so on, as Latin-1 does).
constexpr uint32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte that code point c was read from, or -1; *cp1252 is set when only CP1252 has it.
int byte_of(uint32_t c, bool* cp1252) {
  if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
  if (c >= 0x80 && c <= 0x9F) return static_cast<int>(c);  // as Latin-1 reads them
  for (int i = 0; i < 32; ++i) {
    if (kCp1252High[i] == c) {
      *cp1252 = true;
      return 0x80 + i;
    }
  }
  return -1;
}

// The code point of the UTF-8 sequence at text[*i], moving *i past it; false when invalid.
bool next_code_point(std::string_view text, size_t* i, uint32_t* c) {
  const Byte b = static_cast<Byte>(text[*i]);
  size_t n = 0;
  if (b < 0x80) {
    *c = b;
    ++*i;
    return true;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    n = 1;
    *c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 2;
    *c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 3;
    *c = b & 0x07;
  } else {
    return false;
  }
  for (size_t k = 1; k <= n; ++k) {
    if (*i + k >= text.size()) return false;
    const Byte t = static_cast<Byte>(text[*i + k]);
    if ((t & 0xC0) != 0x80) return false;
    *c = (*c << 6) | (t & 0x3F);
  }
  *i += n + 1;
  return true;
}

// Whether bytes are whole Shift-JIS with at least two double-byte characters.
bool whole_sjis(std::string_view bytes) {
  size_t pairs = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const Byte b = static_cast<Byte>(bytes[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!is_lead_byte(b) || i + 1 >= bytes.size()) return false;
    const Byte t = static_cast<Byte>(bytes[i + 1]);
    if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    ++pairs;
    ++i;
  }
  return pairs >= 2;
}

}  // namespace

Mojibake mojibake_of(std::string_view bytes) {
  Mojibake m;
  size_t western = 0;
  bool every = true;  // every character beyond ASCII maps back
  std::string back;
  back.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    const size_t at = i;
    uint32_t c = 0;
    if (!next_code_point(bytes, &i, &c)) return Mojibake();
    if (c < 0x80) {
      back += static_cast<char>(c);
      continue;
    }
    const int b = byte_of(c, &m.cp1252);
    if (b < 0) {
      // A replacement character or a ? where the code page had no character: lost. Any
      // other character beyond these code pages: no mojibake of this kind.
      if (c != 0xFFFD) return Mojibake();
      every = false;
      back += '?';
      continue;
    }
    if (western == 0) m.first = at;
    ++western;
    back += static_cast<char>(b);
  }
  // A few Western letters are a Western text; a sheet read so has one for every byte of its
  // names and kana.
  if (western < 4) return Mojibake();
  m.found = true;
  m.exact = every && whole_sjis(back);
  if (m.exact) m.sjis = std::move(back);
  return m;
}

Finding mojibake_finding(const Mojibake& m, const std::string& original) {
  const Sheet file(original);
  const size_t p = file.line_of(m.first);
  Finding f;
  f.code = RuleCode::kMojibake;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(m.first - (p < file.line_count() ? file.begin(p) : m.first)) + 1;
  const std::string line = p < file.line_count() ? file.text(p) : std::string();
  f.message = tr_format(
      "the sheet is Shift-JIS that a program read as {1} and saved again as UTF-8: every "
      "kana and kanji became Western letters (tova reads 「{2}」); convert it back",
      {m.cp1252 ? "CP1252" : "Latin-1", to_display(line)});
  f.offset = 0;
  f.length = original.size();
  f.text = m.sjis;
  f.fixable = m.exact;
  if (!m.exact) {
    f.why_not =
        tr("a byte was lost on the way (a ? or a replacement character stands for "
           "it), so the conversion back is not exact");
  }
  return f;
}

}  // namespace tova
