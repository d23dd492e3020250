#include "check/value_meaning.h"

#include <algorithm>
#include <cstring>

#include "check/value_text.h"
#include "text/sjis_literals.h"

namespace tova {

std::string value_meaning(const std::string& sjis) {
  const std::string ascii = to_ascii(sjis);
  // A number: its digits in order, with its sign and decimal points; separators, blanks and
  // units are not part of it.
  std::string digits;
  for (size_t i = 0; i < ascii.size(); ++i) {
    const char c = ascii[i];
    const bool digit_next = i + 1 < ascii.size() && ascii[i + 1] >= '0' && ascii[i + 1] <= '9';
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if ((c == '.' || c == '-') && digit_next) {
      digits += c;
    }
  }
  if (digits.find_first_of("0123456789") != std::string::npos) return digits;
  // A text: without blanks at either end and without its quoting, one pair of ASCII double
  // quotes or else one pair of look-alike quotes; letters in one case.
  std::string text = trimmed(ascii);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  } else {
    bool unquoted = false;
    for (const char* pair :
         {SJIS_CORNER_OPEN SJIS_CORNER_CLOSE, SJIS_DOUBLE_QUOTE_LEFT SJIS_DOUBLE_QUOTE_RIGHT,
          SJIS_DOUBLE_QUOTE_RIGHT SJIS_DOUBLE_QUOTE_RIGHT,
          SJIS_WHITE_CORNER_OPEN SJIS_WHITE_CORNER_CLOSE, SJIS_DOUBLE_PRIME SJIS_DOUBLE_PRIME,
          SJIS_SINGLE_QUOTE_LEFT SJIS_SINGLE_QUOTE_RIGHT, SJIS_FULLWIDTH_QUOTE SJIS_FULLWIDTH_QUOTE,
          SJIS_FULLWIDTH_APOSTROPHE SJIS_FULLWIDTH_APOSTROPHE}) {
      if (text.size() >= 4 && text.compare(0, 2, pair, 2) == 0 &&
          text.compare(text.size() - 2, 2, pair + 2, 2) == 0 &&
          is_char_start_of(text, text.size() - 2)) {
        text = text.substr(2, text.size() - 4);
        unquoted = true;
        break;
      }
    }
    if (!unquoted && text.size() >= 2 && (text.front() == '\'' || text.front() == '`') &&
        (text.back() == '\'' || text.back() == '`') && is_char_start_of(text, text.size() - 1)) {
      text = text.substr(1, text.size() - 2);
    }
  }
  // A quote left open, or one that closes nothing.
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
  } else if (!text.empty() && text.back() == '"') {
    text.pop_back();
  }
  text = trimmed(text);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string bracketed_meaning(const std::string& sjis) {
  // Without blanks, commas, quotes and brackets (of any look) at either end.
  static const char* const kMarks[] = {
      "\"", ",", " ", "\t", "[", "]", "<", ">", "(", ")",
      SJIS_FULLWIDTH_BLANK, SJIS_CORNER_OPEN, SJIS_CORNER_CLOSE, SJIS_DOUBLE_QUOTE_LEFT,
      SJIS_DOUBLE_QUOTE_RIGHT, SJIS_WHITE_CORNER_OPEN, SJIS_WHITE_CORNER_CLOSE, SJIS_SQUARE_OPEN,
      SJIS_SQUARE_CLOSE, SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE,
      SJIS_MUCH_LESS, SJIS_MUCH_GREATER, SJIS_LESS_THAN, SJIS_GREATER_THAN, SJIS_PAREN_OPEN,
      SJIS_PAREN_CLOSE, SJIS_LENTICULAR_OPEN, SJIS_LENTICULAR_CLOSE, SJIS_BRACE_OPEN,
      SJIS_BRACE_CLOSE, SJIS_FULLWIDTH_COMMA};
  std::string text = to_ascii(sjis);
  for (bool changed = true; changed;) {
    changed = false;
    for (const char* mark : kMarks) {
      const size_t n = std::strlen(mark);
      if (text.size() >= n && text.compare(0, n, mark) == 0) {
        text.erase(0, n);
        changed = true;
      }
      if (text.size() >= n && text.compare(text.size() - n, n, mark) == 0 &&
          is_char_start_of(text, text.size() - n)) {
        text.erase(text.size() - n);
        changed = true;
      }
    }
  }
  return value_meaning(text);
}

}  // namespace tova

namespace tova {

namespace {

// Marks that stand around a value as quotes: ASCII quotes and their look-alikes.
constexpr const char* kQuoteMarks[] = {"\"",       "'",        "`",        "\x81\x75", "\x81\x76",
                                       "\x81\x67", "\x81\x68", "\x81\x77", "\x81\x78", "\x81\x8d",
                                       "\x81\x65", "\x81\x66", "\xfa\x57", "\xfa\x56", "\xee\xfc",
                                       "\xee\xfb"};

// Characters that make a figure of what stands beside a number: numerals, the signs of
// arithmetic, of ranges and of decimals, in either width (full-width digits, letters and the
// signs + and - are ASCII by then).
constexpr const char* kFigureMarks[] = {
    "\x81\x5a", "\x88\xea", "\x93\xf1", "\x8e\x4f", "\x8e\x6c", "\x8c\xdc", "\x98\x5a",
    "\x8e\xb5", "\x94\xaa", "\x8b\xe3", "\x8f\x5c", "\x95\x53", "\x90\xe7", "\x96\x9c",
    "\x89\xad", "\x92\x9b", "\x81\x7d", "\x81\x5c", "\x81\x5d", "\x81\x5b", "\x81\x60",
    "\x81\x7e", "\x81\x80", "\x81\x5e", "\x81\x96", "\x81\x81", "\x81\x83", "\x81\x84",
    "\x81\x44", "\x81\xe0", "\x81\x85", "\x81\x86"};

// Words that stand for "none" by themselves: dashes, なし, 無し, 無, 空き, 空, 未装備, ナシ.
constexpr const char* kNoneWords[] = {
    "-",        "\x81\x5c", "\x81\x5d", "\x81\x5b",         "\x82\xc8\x82\xb5",
    "\x96\xb3\x82\xb5",     "\x96\xb3", "\x8b\xf3\x82\xab", "\x8b\xf3",
    "\x96\xa2\x91\x95\x94\xf5",         "\x83\x69\x83\x56", "NONE"};

// Brackets that open a remark: ( （ [ ［ 【 〔 「 『 《 ｛ { < ＜.
constexpr const char* kRemarkOpens[] = {"(",        "\x81\x69", "[",        "\x81\x6d", "\x81\x79",
                                        "\x81\x6b", "\x81\x75", "\x81\x77", "\x81\x73", "\x81\x6f",
                                        "{",        "<",        "\x81\x83"};

std::string without_quote_marks(std::string text) {
  for (bool changed = true; changed;) {
    changed = false;
    text = trimmed(text);
    while (!text.empty() && (text.front() == '\t' || text.back() == '\t')) {
      text.erase(text.front() == '\t' ? 0 : text.size() - 1, 1);
      changed = true;
    }
    for (const char* mark : kQuoteMarks) {
      const size_t n = std::strlen(mark);
      if (text.size() >= n && text.compare(0, n, mark) == 0) {
        text.erase(0, n);
        changed = true;
      }
      if (text.size() >= n && text.compare(text.size() - n, n, mark) == 0 &&
          is_char_start_of(text, text.size() - n)) {
        text.erase(text.size() - n);
        changed = true;
      }
    }
  }
  return text;
}

bool is_none_word(const std::string& ascii) {
  std::string upper = ascii;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  for (const char* word : kNoneWords) {
    if (upper == word) return true;
  }
  return false;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether rest, the text behind a number, is a unit or a remark that holds no figure. Letters
// make a unit in runs of two or more (Cr, pt, km); one alone may scale the number (4k, 2M, 3x)
// or be a slip of the hand.
bool is_unit_or_remark(const std::string& rest) {
  for (size_t i = 0; i < rest.size(); i += width_at(rest, i)) {
    const unsigned char c = static_cast<unsigned char>(rest[i]);
    if (width_at(rest, i) == 1) {
      if (c >= '0' && c <= '9') return false;
      if (is_letter(rest[i])) {
        size_t run = i;
        while (run < rest.size() && is_letter(rest[run])) ++run;
        if (run - i < 2) return false;
        i = run - 1;
        continue;
      }
      if (std::strchr("+-*/.^=~,<>#", static_cast<char>(c)) != nullptr) return false;
      continue;
    }
    for (const char* mark : kFigureMarks) {
      if (char_is(rest, i, mark)) return false;
    }
  }
  return true;
}

}  // namespace

bool plain_number(const std::string& sjis, long* number) {
  const std::string text = to_ascii(without_quote_marks(sjis));
  if (is_none_word(text)) {
    *number = 0;
    return true;
  }
  size_t i = 0;
  bool negative = false;
  bool plus_minus = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i++] == '-';
  } else if (char_is(text, i, "\x81\x7d")) {  // ±, which only 0 has plainly
    plus_minus = true;
    i += 2;
  }
  const size_t digits = i;
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = std::min(value * 10 + (text[i] - '0'), 1000000L);  // past 16 bits either way
  }
  if (i == digits || (plus_minus && value != 0)) return false;
  // A decimal part of zeros leaves the whole number; any other is a fraction.
  if (i < text.size() && (text[i] == '.' || char_is(text, i, "\x81\x44"))) {
    i += text[i] == '.' ? 1 : 2;
    const size_t fraction = i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i == fraction || (i < text.size() && text[i] >= '1' && text[i] <= '9')) return false;
  }
  if (!is_unit_or_remark(text.substr(i))) return false;
  *number = negative ? -value : value;
  return true;
}

bool zero_means_none(const std::string& sjis) {
  std::string text = trimmed(sjis);
  if (text.empty() || text[0] != '0') return false;
  size_t i = 1;
  while (i < text.size() && text[i] == '0') ++i;
  std::string rest = trimmed(text.substr(i));
  // A separator between the 0 and the word: ： : ・ = ＝ ／ /.
  for (const char* mark : {":", "\x81\x46", "\x81\x45", "=", "\x81\x81", "/", "\x81\x5e"}) {
    const size_t n = std::strlen(mark);
    if (rest.compare(0, n, mark) == 0) {
      rest = trimmed(rest.substr(n));
      break;
    }
  }
  if (rest.empty() || is_none_word(to_ascii(rest))) return true;
  for (const char* open : kRemarkOpens) {
    if (rest.compare(0, std::strlen(open), open) == 0) return true;
  }
  return false;
}

}  // namespace tova
