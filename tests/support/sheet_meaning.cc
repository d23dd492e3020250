#include "support/sheet_meaning.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace tova {
namespace oracle {

namespace {

using Byte = unsigned char;

// A Shift-JIS character is two bytes when its first byte is 0x81 to 0x9F or 0xE0 to 0xFC and a
// byte follows it, else one.
bool starts_double(Byte c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The characters of sjis, each as its bytes, with the full-width digits, letters and the
// full-width plus and minus written as their ASCII forms: a value reads them alike.
std::vector<std::string> characters(std::string_view sjis) {
  std::vector<std::string> out;
  for (size_t i = 0; i < sjis.size();) {
    const Byte c = static_cast<Byte>(sjis[i]);
    if (!starts_double(c) || i + 1 == sjis.size()) {
      out.emplace_back(1, sjis[i]);
      ++i;
      continue;
    }
    const Byte t = static_cast<Byte>(sjis[i + 1]);
    if (c == 0x82 && t >= 0x4F && t <= 0x58) {  // ０ to ９
      out.emplace_back(1, static_cast<char>('0' + (t - 0x4F)));
    } else if (c == 0x82 && t >= 0x60 && t <= 0x79) {  // Ａ to Ｚ
      out.emplace_back(1, static_cast<char>('A' + (t - 0x60)));
    } else if (c == 0x82 && t >= 0x81 && t <= 0x9A) {  // ａ to ｚ
      out.emplace_back(1, static_cast<char>('a' + (t - 0x81)));
    } else if (c == 0x81 && t == 0x7B) {  // ＋
      out.emplace_back("+");
    } else if (c == 0x81 && t == 0x7C) {  // －
      out.emplace_back("-");
    } else {
      out.emplace_back(sjis.substr(i, 2));
    }
    i += 2;
  }
  return out;
}

bool is_digit(const std::string& ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }

bool is_blank(const std::string& ch) { return ch == " " || ch == "\x81\x40"; }

void trim_blanks(std::vector<std::string>* text) {
  size_t begin = 0;
  while (begin < text->size() && is_blank((*text)[begin])) ++begin;
  size_t end = text->size();
  while (end > begin && is_blank((*text)[end - 1])) --end;
  *text = std::vector<std::string>(text->begin() + begin, text->begin() + end);
}

// Removes the first and last characters when they are one of the pairs.
bool strip_pair(std::vector<std::string>* text,
                std::initializer_list<std::pair<const char*, const char*>> pairs) {
  if (text->size() < 2) return false;
  for (const auto& [open, close] : pairs) {
    if (text->front() == open && text->back() == close) {
      *text = std::vector<std::string>(text->begin() + 1, text->end() - 1);
      return true;
    }
  }
  return false;
}

std::string meaning_of(std::vector<std::string> text) {
  std::string number;
  bool has_digit = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const bool digit_next = k + 1 < text.size() && is_digit(text[k + 1]);
    if (is_digit(text[k])) {
      number += text[k];
      has_digit = true;
    } else if ((text[k] == "." || text[k] == "-") && digit_next) {
      number += text[k];
    }
  }
  if (has_digit) return number;
  trim_blanks(&text);
  if (!strip_pair(&text, {{"\"", "\""}}) &&
      !strip_pair(&text, {{"\x81\x75", "\x81\x76"},     // 「」
                          {"\x81\x67", "\x81\x68"},     // “”
                          {"\x81\x68", "\x81\x68"},     // ””
                          {"\x81\x77", "\x81\x78"},     // 『』
                          {"\x81\x8d", "\x81\x8d"},     // ″″
                          {"\x81\x65", "\x81\x66"},     // ‘’
                          {"\xfa\x57", "\xfa\x57"},     // ＂＂
                          {"\xfa\x56", "\xfa\x56"}})) {  // ＇＇
    // One ASCII double quote and a look-alike at the other end: a pair typed in two looks.
    if (!strip_pair(&text, {{"\"", "\x81\x68"}, {"\"", "\x81\x76"}, {"\"", "\x81\x78"},
                            {"\"", "\x81\x66"}, {"\"", "\x81\x8d"}, {"\"", "\xfa\x57"},
                            {"\"", "'"},         {"\x81\x67", "\""}, {"\x81\x75", "\""},
                            {"\x81\x77", "\""}, {"\x81\x65", "\""}, {"\x81\x8d", "\""},
                            {"\xfa\x57", "\""}, {"'", "\""},         {"\"", "`"},
                            {"`", "\""}})) {
      strip_pair(&text, {{"'", "'"}, {"'", "`"}, {"`", "'"}, {"`", "`"}});
    }
  }
  // A double quote that opens or closes nothing.
  if (!text.empty() && text.front() == "\"") {
    text.erase(text.begin());
  } else if (!text.empty() && text.back() == "\"") {
    text.pop_back();
  }
  trim_blanks(&text);
  std::string out;
  for (std::string& ch : text) {
    if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z') ch[0] = static_cast<char>(ch[0] - 'a' + 'A');
    out += ch;
  }
  return out;
}

bool is_bracket_mark(const std::string& ch) {
  static const char* const kMarks[] = {
      "\"", ",", " ", "\t", "[", "]", "<", ">", "(", ")",
      "\x81\x40",              // 　
      "\x81\x43",              // ，
      "\x81\x75", "\x81\x76",  // 「」
      "\x81\x67", "\x81\x68",  // “”
      "\x81\x77", "\x81\x78",  // 『』
      "\x81\x6d", "\x81\x6e",  // ［］
      "\x81\x73", "\x81\x74",  // 《》
      "\x81\x6b", "\x81\x6c",  // 〔〕
      "\x81\xe1", "\x81\xe2",  // ≪≫
      "\x81\x83", "\x81\x84",  // ＜＞
      "\x81\x69", "\x81\x6a",  // （）
      "\x81\x79", "\x81\x7a",  // 【】
      "\x81\x6f", "\x81\x70",  // ｛｝
  };
  for (const char* mark : kMarks) {
    if (ch == mark) return true;
  }
  return false;
}

// Converts the whole of in with iconv; false when any of it does not convert.
bool convert(const char* to, const char* from, std::string_view in, std::string* out) {
  out->clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  bool ok = true;
  while (left > 0 && ok) {
    char buffer[1024];
    char* dst = buffer;
    size_t room = sizeof buffer;
    const size_t r = iconv(cd, &src, &left, &dst, &room);
    out->append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) ok = false;
  }
  iconv_close(cd);
  return ok;
}

// in converted to Shift-JIS (code page 932), only when it converts back to the same bytes.
bool lossless_to_sjis(const char* from, std::string_view in, std::string* sjis) {
  std::string back;
  return convert("CP932", from, in, sjis) && convert(from, "CP932", *sjis, &back) && back == in;
}

// EUC-JP to Shift-JIS: a pair of bytes 0xA1 to 0xFE is row and cell of JIS X 0208 (each
// 1 to 94, plus 0xA0); Shift-JIS writes two rows in one first byte (0x81 to 0x9F for rows 1
// to 62, 0xE0 to 0xEF after them), the odd row's cells as 0x40 to 0x9E without 0x7F, the even
// row's as 0x9F to 0xFC. 0x8E comes before a half-width katakana, which Shift-JIS writes in one
// byte; 0x8F before a character of JIS X 0212, which Shift-JIS lacks.
bool euc_jp_to_sjis(std::string_view bytes, std::string* out) {
  out->clear();
  auto in = [&](size_t k, Byte lo, Byte hi) {
    return k < bytes.size() && static_cast<Byte>(bytes[k]) >= lo &&
           static_cast<Byte>(bytes[k]) <= hi;
  };
  for (size_t i = 0; i < bytes.size();) {
    const Byte c = static_cast<Byte>(bytes[i]);
    if (c < 0x80) {
      out->push_back(bytes[i]);
      i += 1;
    } else if (c == 0x8E && in(i + 1, 0xA1, 0xDF)) {
      out->push_back(bytes[i + 1]);
      i += 2;
    } else if (in(i, 0xA1, 0xFE) && in(i + 1, 0xA1, 0xFE)) {
      const int row = c - 0xA0;
      const int cell = static_cast<Byte>(bytes[i + 1]) - 0xA0;
      const int first = row <= 62 ? 0x81 + (row - 1) / 2 : 0xE0 + (row - 63) / 2;
      int second;
      if (row % 2 == 0) {
        second = 0x9E + cell;
      } else {
        second = 0x3F + cell;
        if (second >= 0x7F) ++second;
      }
      out->push_back(static_cast<char>(first));
      out->push_back(static_cast<char>(second));
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

// Every line end of sjis (CR LF, a LF alone, a CR alone) made CR LF; neither byte is ever the
// second byte of a Shift-JIS character.
std::string with_crlf(const std::string& sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size(); ++i) {
    if (sjis[i] == '\r' || sjis[i] == '\n') {
      out += "\r\n";
      if (sjis[i] == '\r' && i + 1 < sjis.size() && sjis[i + 1] == '\n') ++i;
    } else {
      out += sjis[i];
    }
  }
  return out;
}

}  // namespace

std::string value_meaning(std::string_view sjis) { return meaning_of(characters(sjis)); }

std::string bracketed_meaning(std::string_view sjis) {
  std::vector<std::string> text = characters(sjis);
  size_t begin = 0;
  while (begin < text.size() && is_bracket_mark(text[begin])) ++begin;
  size_t end = text.size();
  while (end > begin && is_bracket_mark(text[end - 1])) --end;
  return meaning_of(std::vector<std::string>(text.begin() + begin, text.begin() + end));
}

bool sheet_in_shift_jis(std::string_view bytes, SheetEncoding encoding, std::string* sjis) {
  std::string converted;
  switch (encoding) {
    case SheetEncoding::kUtf8: {
      if (bytes.substr(0, 3) == "\xef\xbb\xbf") bytes.remove_prefix(3);
      if (!lossless_to_sjis("UTF-8", bytes, &converted)) return false;
      break;
    }
    case SheetEncoding::kUtf16: {
      bool big_endian;
      if (bytes.substr(0, 2) == "\xff\xfe" || bytes.substr(0, 2) == "\xfe\xff") {
        big_endian = bytes[0] == '\xfe';
        bytes.remove_prefix(2);
      } else {
        // ASCII characters, most of a sheet, have their zero byte first in big endian order.
        size_t zero_first = 0, zero_second = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
          zero_first += bytes[i] == '\0';
          zero_second += bytes[i + 1] == '\0';
        }
        big_endian = zero_first > zero_second;
      }
      if (!lossless_to_sjis(big_endian ? "UTF-16BE" : "UTF-16LE", bytes, &converted)) {
        return false;
      }
      break;
    }
    case SheetEncoding::kEucJp:
      if (!euc_jp_to_sjis(bytes, &converted)) return false;
      break;
    case SheetEncoding::kShiftJis:
      converted = std::string(bytes);
      break;
  }
  *sjis = with_crlf(converted);
  return true;
}

}  // namespace oracle
}  // namespace tova
