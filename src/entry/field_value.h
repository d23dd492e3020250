// Small helpers shared by the parsers: a value the line does not hold (the splitter yields
// none) is an empty text, and a number read from it is 0.

#ifndef TOVA_ENTRY_FIELD_VALUE_H_
#define TOVA_ENTRY_FIELD_VALUE_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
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
constexpr char kQuoteParen[] = "\"(";  // the owner's name on line 1
constexpr char kNewline[] = "\n";
constexpr char kRestOfLine[] = "";  // no delimiter: the whole rest of the line

inline std::string text_of(const char* field) { return field != nullptr ? field : ""; }
inline std::string text_of(Field field) {
  return field.data != nullptr ? std::string(field.data, field.size) : std::string();
}
inline int16_t number_of(const char* field) { return read_decimal16(field); }
inline int16_t number_of(Field field) { return read_decimal16(field.data); }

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

// Sets *name to field cut without splitting a character, then filled to exactly width bytes.
inline void set_cut_name(Field field, int width, std::string* name) {
  name->assign(field.data != nullptr ? field.data : "", field.size);
  sjis_cut(*name, width);
  pad_to(*name, width);
}
inline std::string cut_name(const char* field, int width) {
  std::string name;
  set_cut_name({const_cast<char*>(field), field != nullptr ? std::strlen(field) : 0}, width, &name);
  return name;
}

// Sets *name to field filled or cut byte-wise to exactly width bytes.
inline void set_filled_name(Field field, int width, std::string* name) {
  const size_t n = static_cast<size_t>(width);
  name->assign(field.data != nullptr ? field.data : "", std::min(field.size, n));
  name->resize(n, ' ');
}

// The zero rule of the equipment names: a value beginning with the ASCII digit 0 names no
// such item and becomes a single space before it is filled to width.
inline void set_filled_name_zero_rule(Field field, int width, std::string* name) {
  static char space[] = " ";
  set_filled_name(names_no_item(field.data) ? Field{space, 1} : field, width, name);
}

// Sets *text to field, or to empty text when there is none.
inline void set_text(Field field, std::string* text) {
  text->assign(field.data != nullptr ? field.data : "", field.size);
}

}  // namespace tova

#endif  // TOVA_ENTRY_FIELD_VALUE_H_
