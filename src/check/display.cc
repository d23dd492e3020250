#include "check/display.h"

#include <algorithm>

#include "process/encoding.h"

namespace tova {

namespace {

// A byte as \x and two lower-case hex digits: \x1b.
void append_escaped(unsigned char c, std::string* out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char escape[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
  out->append(escape, sizeof escape);
}

// The code point of the UTF-8 character at text[*i], which moves past it; a byte that does
// not begin a well-formed character is taken alone, as U+FFFD.
char32_t next_code_point(std::string_view text, size_t* i) {
  const unsigned char c = static_cast<unsigned char>(text[*i]);
  const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (length == 0 || *i + static_cast<size_t>(length) > text.size()) {
    ++*i;
    return 0xFFFD;
  }
  char32_t code = length == 1 ? c : c & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char more = static_cast<unsigned char>(text[*i + static_cast<size_t>(k)]);
    if ((more & 0xC0) != 0x80) {
      ++*i;
      return 0xFFFD;
    }
    code = (code << 6) | (more & 0x3F);
  }
  *i += static_cast<size_t>(length);
  return code;
}

// The East Asian wide and full-width ranges of Unicode that Japanese text draws on.
bool is_wide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Marks a line may not begin with (closing marks, the long vowel mark, ASCII punctuation)
// or end with (opening marks).
bool closes(char32_t c) {
  static const char32_t kClosing[] = {U'、', U'。', U'，', U'．', U'」', U'』', U'）', U'］',
                                      U'〕', U'》', U'】', U'ー', U'・', U'：', U'！', U'？',
                                      U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ',
                                      U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ',
                                      U'ュ', U'ョ', U')', U',', U'.', U':', U';', U']'};
  for (char32_t k : kClosing) {
    if (c == k) return true;
  }
  return false;
}
bool opens(char32_t c) {
  static const char32_t kOpening[] = {U'「', U'『', U'（', U'［', U'〔', U'《', U'【', U'(', U'['};
  for (char32_t k : kOpening) {
    if (c == k) return true;
  }
  return false;
}

}  // namespace

int display_width(std::string_view utf8) {
  int width = 0;
  for (size_t i = 0; i < utf8.size();) width += is_wide(next_code_point(utf8, &i)) ? 2 : 1;
  return width;
}

std::string wrap_text(std::string_view text, const std::string& first, const std::string& rest,
                      int width) {
  std::string out;
  std::string_view left = text;
  std::string prefix = first;
  while (!left.empty()) {
    const int room = width - display_width(prefix);
    // The longest head of left that fits, ended at the last place a line may break.
    size_t i = 0;
    int used = 0;
    size_t cut = 0;       // where the line ends
    size_t resume = 0;    // where the next line begins
    char32_t before = 0;  // the character before i
    bool fits = true;
    while (i < left.size()) {
      const size_t at = i;
      const char32_t c = next_code_point(left, &i);
      if (c == U' ') {
        if (at > 0) {
          cut = at;
          resume = i;
        }
      } else if (at > 0 && before != U' ' && (is_wide(c) || is_wide(before)) && !closes(c) &&
                 !opens(before)) {
        cut = at;
        resume = at;
      }
      used += is_wide(c) ? 2 : 1;
      if (used > room) {
        fits = false;
        break;
      }
      before = c;
    }
    if (fits || cut == 0) {
      // All of it fits, or a word longer than the line: to the next space.
      size_t end = fits ? left.size() : left.find(' ', i);
      if (end == std::string_view::npos) end = left.size();
      out += prefix + std::string(left.substr(0, end)) + "\n";
      left = left.substr(std::min(left.size(), end + 1));
    } else {
      out += prefix + std::string(left.substr(0, cut)) + "\n";
      left = left.substr(resume);
    }
    while (!left.empty() && left[0] == ' ') left.remove_prefix(1);
    prefix = rest;
  }
  return out;
}

std::string to_display(std::string_view sjis) {
  // Control bytes are shown as escapes; the newline, CR and tab by their C names.
  std::string out;
  size_t start = 0;
  while (start < sjis.size()) {
    size_t end = start;
    while (end < sjis.size() && static_cast<unsigned char>(sjis[end]) >= 0x20 && sjis[end] != 0x7f)
      ++end;
    append_sjis_as_utf8(sjis.substr(start, end - start), append_escaped, &out);
    if (end < sjis.size()) {
      const char c = sjis[end];
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else {
        append_escaped(static_cast<unsigned char>(c), &out);
      }
      ++end;
    }
    start = end;
  }
  return out;
}

std::string name_to_display(std::string_view sjis) {
  bool control = false;
  for (const char c : sjis) control = control || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  if (!control) return to_display(sjis);
  std::string out = "$'";
  size_t start = 0;
  for (size_t i = 0; i < sjis.size();) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    // A lead byte takes the next byte with it: a trail byte may be 0x5C.
    if (((c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc)) && i + 1 < sjis.size()) {
      i += 2;
    } else if (c == '\\' || c == '\'') {
      out += to_display(sjis.substr(start, i - start));
      out += '\\';
      out += static_cast<char>(c);
      start = ++i;
    } else {
      ++i;
    }
  }
  out += to_display(sjis.substr(start));
  out += '\'';
  return out;
}

std::string to_sjis(const std::string& utf8) {
  std::string out;
  return utf8_to_sjis(utf8, &out) ? out : "";
}

}  // namespace tova
