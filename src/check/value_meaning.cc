#include "check/value_meaning.h"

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
