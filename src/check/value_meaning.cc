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
constexpr const char* kQuoteMarks[] = {"\"",
                                       "'",
                                       "`",
                                       SJIS_CORNER_OPEN,
                                       SJIS_CORNER_CLOSE,
                                       SJIS_DOUBLE_QUOTE_LEFT,
                                       SJIS_DOUBLE_QUOTE_RIGHT,
                                       SJIS_WHITE_CORNER_OPEN,
                                       SJIS_WHITE_CORNER_CLOSE,
                                       SJIS_DOUBLE_PRIME,
                                       SJIS_SINGLE_QUOTE_LEFT,
                                       SJIS_SINGLE_QUOTE_RIGHT,
                                       "\xfa\x57",
                                       "\xfa\x56",
                                       SJIS_FULLWIDTH_QUOTE,
                                       SJIS_FULLWIDTH_APOSTROPHE};

// Characters that make a figure of what stands beside a number: numerals, the signs of
// arithmetic, of ranges and of decimals, in either width (full-width digits, letters and the
// signs + and - are ASCII by then).
constexpr const char* kFigureMarks[] = {
    SJIS_CHAR_U3007, SJIS_CHAR_U4E00, SJIS_CHAR_U4E8C,   SJIS_CHAR_U4E09,       SJIS_CHAR_U56DB,
    SJIS_CHAR_U4E94, SJIS_CHAR_U516D, SJIS_CHAR_U4E03,   SJIS_CHAR_U516B,       SJIS_CHAR_U4E5D,
    SJIS_CHAR_U5341, SJIS_CHAR_U767E, SJIS_CHAR_U5343,   SJIS_CHAR_U4E07,       SJIS_CHAR_U5104,
    SJIS_CHAR_U5146, SJIS_CHAR_U00B1, SJIS_CHAR_U2015,   SJIS_CHAR_U2010,       SJIS_CHAR_U30FC,
    SJIS_CHAR_UFF5E, SJIS_CHAR_U00D7, SJIS_CHAR_U00F7,   SJIS_PROCOM_SEPARATOR, SJIS_CHAR_UFF0A,
    SJIS_CHAR_UFF1D, SJIS_LESS_THAN,  SJIS_GREATER_THAN, SJIS_CHAR_UFF0E,       SJIS_CHAR_U2252,
    SJIS_CHAR_U2266, SJIS_CHAR_U2267};

// Words that stand for "none" by themselves: dashes, なし, 無し, 無, 空き, 空, 未装備, ナシ.
constexpr const char* kNoneWords[] = {"-",
                                      SJIS_CHAR_U2015,
                                      SJIS_CHAR_U2010,
                                      SJIS_CHAR_U30FC,
                                      SJIS_WORD_U306A_U3057,
                                      SJIS_WORD_U7121_U3057,
                                      SJIS_CHAR_U7121,
                                      SJIS_WORD_U7A7A_U304D,
                                      SJIS_CHAR_U7A7A,
                                      SJIS_WORD_U672A_U88C5_U5099,
                                      SJIS_WORD_U30CA_U30B7,
                                      "NONE"};

// Brackets that open a remark: ( （ [ ［ 【 〔 「 『 《 ｛ { < ＜.
constexpr const char* kRemarkOpens[] = {"(",
                                        SJIS_PAREN_OPEN,
                                        "[",
                                        SJIS_DRAWS_OPEN,
                                        SJIS_LENTICULAR_OPEN,
                                        SJIS_KILLS_OPEN,
                                        SJIS_CORNER_OPEN,
                                        SJIS_WHITE_CORNER_OPEN,
                                        SJIS_EMBLEM_OPEN,
                                        SJIS_BRACE_OPEN,
                                        "{",
                                        "<",
                                        SJIS_LESS_THAN};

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
  } else if (char_is(text, i, SJIS_CHAR_U00B1)) {  // ±, which only 0 has plainly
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
  if (i < text.size() && (text[i] == '.' || char_is(text, i, SJIS_CHAR_UFF0E))) {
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
  for (const char* mark :
       {":", SJIS_DEBT_OPEN, SJIS_CHAR_U30FB, "=", SJIS_CHAR_UFF1D, "/", SJIS_PROCOM_SEPARATOR}) {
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
