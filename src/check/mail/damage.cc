#include "check/mail/damage.h"

#include <vector>

#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

bool has_double_byte(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const Byte b = static_cast<Byte>(text[i]);
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) continue;
    if (!is_lead_byte(b)) continue;
    const Byte t = static_cast<Byte>(text[i + 1]);
    if (t >= 0x40 && t <= 0xFC && t != 0x7F) return true;
  }
  return false;
}

// The lines of text, without their line ends.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    size_t stop = end;
    while (stop > begin && text[stop - 1] == '\r') --stop;
    lines.push_back(text.substr(begin, stop - begin));
    begin = next;
  }
  return lines;
}

// Whether text holds a Shift-JIS character whose first byte is one of 0x82 to 0x9F that
// CP1252 has (kana and most kanji begin so): EUC-JP, which has no such byte but 0x8E, does not.
bool has_sjis_kana_or_kanji(std::string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const Byte b = static_cast<Byte>(text[i]);
    const Byte t = static_cast<Byte>(text[i + 1]);
    if (b < 0x82 || b > 0x9F || b == 0x8D || b == 0x8E || b == 0x8F || b == 0x90 || b == 0x9D) {
      continue;
    }
    if (t >= 0x40 && t <= 0xFC && t != 0x7F) return true;
  }
  return false;
}

}  // namespace

size_t stripped_eighth_bit(std::string_view text) {
  size_t first = std::string_view::npos;
  size_t controls = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Byte b = static_cast<Byte>(text[i]);
    if (b >= 0x80) return std::string_view::npos;
    // ISO-2022-JP is seven-bit too: its escapes are no stripped bytes.
    if (b == 0x1B) return std::string_view::npos;
    if (b == 0 || b == '\t' || b == '\r' || b == '\n' || b >= 0x20) continue;
    // A first byte 0x81 to 0x9F without its eighth bit, before what is left of the second.
    if (i + 1 < text.size() && static_cast<Byte>(text[i + 1]) >= 0x20 && text[i + 1] != '\r' &&
        text[i + 1] != '\n') {
      ++controls;
      if (first == std::string_view::npos) first = i;
    }
  }
  return controls >= 2 ? first : std::string_view::npos;
}

size_t no_japanese_code_page(std::string_view text) {
  if (text.find('?') == std::string_view::npos || has_double_byte(text)) {
    return std::string_view::npos;
  }
  size_t first = std::string_view::npos;
  int quoted = 0;  // values of ? alone between double quotes
  int runs = 0;    // lines with a run of two or more
  for (std::string_view line : lines_of(text)) {
    bool run = false;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '?') continue;
      size_t end = i;
      while (end < line.size() && line[end] == '?') ++end;
      if (first == std::string_view::npos)
        first = static_cast<size_t>(line.data() - text.data()) + i;
      if (i > 0 && line[i - 1] == '"' && end < line.size() && line[end] == '"') ++quoted;
      run = run || end - i >= 2;
      i = end;
    }
    runs += run ? 1 : 0;
  }
  return quoted >= 2 || runs >= 3 ? first : std::string_view::npos;
}

size_t western_code_page_loss(std::string_view text) {
  if (!has_sjis_kana_or_kanji(text)) return std::string_view::npos;
  size_t first = std::string_view::npos;
  int lost = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const Byte b = static_cast<Byte>(text[i]);
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
      return std::string_view::npos;
    }
    // Only where a character may begin: a byte behind a first byte is its second.
    if (b >= 0x80 && !(b >= 0xA1 && b <= 0xDF) && is_lead_byte(b)) {
      ++i;
      continue;
    }
    if (b != '?' || i + 1 >= text.size()) continue;
    const Byte t = static_cast<Byte>(text[i + 1]);
    // The second bytes of the signs that begin with 0x81 that sheets use: the full-width
    // blank, 、。，．・：, the brackets 「」『』（）［］【】 and ＝＋－.
    const bool sign =
        (t >= 0x40 && t <= 0x46) || (t >= 0x69 && t <= 0x7B) || t == 0x81 || t == 0x7C || t == 0x5E;
    if (!sign) continue;
    ++lost;
    if (first == std::string_view::npos) first = i;
  }
  return lost >= 2 ? first : std::string_view::npos;
}

size_t fold_width(size_t length, size_t longest) {
  for (size_t width : {72, 76, 78}) {
    if (longest <= width && (length == width || length + 1 == width)) return width;
  }
  return 0;
}

}  // namespace tova
