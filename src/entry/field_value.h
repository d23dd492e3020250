// Small helpers shared by the parsers: a value the line does not hold (the splitter yields
// none) is an empty text, and a number read from it is 0.

#ifndef TOVA_ENTRY_FIELD_VALUE_H_
#define TOVA_ENTRY_FIELD_VALUE_H_

#include <cstdint>
#include <string>

#include "entry/entry_format.h"
#include "text/decimal.h"
#include "text/field_splitter.h"
#include "text/sjis_string.h"

namespace tova {

// Delimiter sets of the entry format.
constexpr char kQuoteComma[] = "\",";
constexpr char kComma[] = ",";
constexpr char kQuote[] = "\"";
constexpr char kNewline[] = "\n";
constexpr char kRestOfLine[] = "";  // no delimiter: the whole rest of the line

inline std::string text_of(const char* field) { return field != nullptr ? field : ""; }

inline int16_t number_of(const char* field) { return read_decimal16(field); }

// The text between the first usable opening delimiter of line and the closing delimiter
// after it, as two splits find it: an opener at the very start of the line is skipped, and
// closers right behind the opener too. nullptr when there is none. The splits are made on
// *copy, so line stays whole; the result points into *copy.
inline const char* bracketed(const char* line, const char* open, const char* close,
                             std::string* copy) {
  *copy = line;
  FieldSplitter splitter;
  splitter.split_field(&(*copy)[0], open);  // the text before the opener, not used
  return splitter.split_field(nullptr, close);
}

// A name cut without splitting a character, then filled to exactly width bytes.
inline std::string cut_name(const char* field, int width) {
  std::string name = text_of(field);
  sjis_cut(name, width);
  pad_to(name, width);
  return name;
}

// A name filled or cut byte-wise to exactly width bytes.
inline std::string filled_name(const char* field, int width) {
  std::string name = text_of(field);
  pad_to(name, width);
  return name;
}

// The zero rule of the equipment names: a value beginning with the ASCII digit 0 names no
// such item and becomes a single space before it is filled to width.
inline std::string filled_name_zero_rule(const char* field, int width) {
  return filled_name(names_no_item(field) ? " " : field, width);
}

}  // namespace tova

#endif  // TOVA_ENTRY_FIELD_VALUE_H_
