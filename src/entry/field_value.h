// Small helpers shared by the parsers: a value the line does not hold (the splitter yields
// none) is an empty text, and a number read from it is 0. Values are views into the line;
// the helpers copy them into the record's fields in place, so a record reused from entry to
// entry keeps its storage.

#ifndef TOVA_ENTRY_FIELD_VALUE_H_
#define TOVA_ENTRY_FIELD_VALUE_H_

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "entry/entry_format.h"
#include "text/decimal.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

// Delimiter sets of the entry format, as texts and as the sets the splitter reads.
constexpr char kQuoteComma[] = "\",";
constexpr char kComma[] = ",";
constexpr char kQuote[] = "\"";
constexpr char kQuoteParen[] = "\"(";  // the owner's name on line 1
constexpr char kNewline[] = "\n";
constexpr char kRestOfLine[] = "";  // no delimiter: the whole rest of the line
constexpr DelimiterSet kQuoteCommaSet(kQuoteComma);
constexpr DelimiterSet kCommaSet(kComma);
constexpr DelimiterSet kQuoteSet(kQuote);
constexpr DelimiterSet kQuoteParenSet(kQuoteParen);
constexpr DelimiterSet kNewlineSet(kNewline);
constexpr DelimiterSet kRestOfLineSet(kRestOfLine);
// Line 6's brackets: around the emblem, the kills, the draws and the debt.
constexpr DelimiterSet kEmblemOpen(SJIS_EMBLEM_OPEN);
constexpr DelimiterSet kEmblemClose(SJIS_EMBLEM_CLOSE);
constexpr DelimiterSet kKillsOpen(SJIS_KILLS_OPEN);
constexpr DelimiterSet kKillsClose(SJIS_KILLS_CLOSE);
constexpr DelimiterSet kDrawsOpen(SJIS_DRAWS_OPEN);
constexpr DelimiterSet kDrawsClose(SJIS_DRAWS_CLOSE);
constexpr DelimiterSet kDebtOpen(SJIS_DEBT_OPEN);
constexpr DelimiterSet kDebtClose(SJIS_DEBT_CLOSE);

inline std::string text_of(const char* field) { return field != nullptr ? field : ""; }
inline std::string text_of(std::string_view field) { return std::string(field); }
inline int16_t number_of(std::string_view field) { return read_decimal16(field); }

// The text between the first usable opening delimiter of line and the closing delimiter
// after it, as two splits find it: an opener at the very start of the line is skipped, and
// closers right behind the opener too. Empty when there is none. line stays whole.
inline std::string_view bracketed(const char* line, const DelimiterSet& open,
                                  const DelimiterSet& close) {
  FieldSplitter splitter;
  splitter.first(line, open);  // the text before the opener, not used
  return splitter.next(close);
}

// bracketed, made by the in-place splits on *copy; the result points into *copy.
inline const char* bracketed(const char* line, const char* open, const char* close,
                             std::string* copy) {
  *copy = line;
  FieldSplitter splitter;
  splitter.split_field(&(*copy)[0], open);
  return splitter.split_field(nullptr, close);
}

// Sets *text to field (empty text when there is none), in the text's own storage. Most values
// are a few bytes that fit the storage the text had for the entry before: those are put in
// byte by byte, which the compiler keeps inline, instead of through a call into the library.
inline void set_text(std::string_view field, std::string* text) {
  constexpr size_t kShortValue = 8;
  text->clear();
  if (field.size() <= kShortValue && field.size() <= text->capacity()) {
    for (const char c : field) text->push_back(c);
  } else {
    text->append(field.data(), field.size());
  }
}

// Sets *name to the kept bytes at bytes, then spaces up to width bytes. A name of the entry
// before has that width already and is written over in place.
inline void put_filled(const char* bytes, size_t kept, size_t width, std::string* name) {
  if (name->size() != width) name->resize(width);
  char* const out = &(*name)[0];
  if (kept > 0) std::memcpy(out, bytes, kept);
  std::memset(out + kept, ' ', width - kept);
}

// The bytes of the line table, where the parsers' fields lie: a field read from a line slot
// has the rest of its slot and the slots after it behind it, so a setter may read a name's
// whole width from where the field starts even when the field is shorter.
class LineRoom {
 public:
  LineRoom(const char* begin, size_t size)
      : begin_(reinterpret_cast<uintptr_t>(begin)), end_(begin_ + size) {}

  // Whether the size bytes at bytes all lie in the table (none do for a null field). The
  // tests are combined without a branch between them: every field passes them.
  bool holds(const char* bytes, size_t size) const {
    const uintptr_t at = reinterpret_cast<uintptr_t>(bytes);
    return (at >= begin_) & (at <= end_) & (size <= end_ - at);
  }

 private:
  uintptr_t begin_;
  uintptr_t end_;
};

constexpr size_t kRoomWidthMin = 8;
constexpr size_t kRoomWidthMax = 32;

// kRoomWidthMax bytes of 0xFF, then as many of 0. Read from kRoomWidthMax - kept + at, eight
// of them mask the step of a name that starts at byte at: 0xFF for its bytes before kept, 0
// for the others, with no comparison of kept and at, whatever the byte order.
inline constexpr struct KeepBytes {
  unsigned char bytes[2 * kRoomWidthMax];
  constexpr KeepBytes() : bytes() {
    for (size_t i = 0; i < kRoomWidthMax; ++i) bytes[i] = 0xFF;
  }
} kKeepBytes;

// put_filled of a field that room holds for the whole width: the width is copied whole, eight
// bytes a step, and the bytes behind the kept ones (kept is at most width) are masked to
// spaces, so that the copy takes the same steps whatever the length of the name (a copy of
// the kept length branches on it). The last step ends at the width and may overlap the one
// before; the masks read lie in kKeepBytes for every kept and step. Other widths, and bytes
// outside the table, take put_filled.
inline void put_filled(const char* bytes, size_t kept, size_t width, std::string* name,
                       const LineRoom& room) {
  if (width < kRoomWidthMin || width > kRoomWidthMax || !room.holds(bytes, width)) {
    put_filled(bytes, kept, width, name);
    return;
  }
  if (name->size() != width) name->resize(width);
  char* const out = &(*name)[0];
  constexpr uint64_t kSpaces = 0x2020202020202020u;
  for (size_t step = 0; step < width; step += 8) {
    const size_t at = std::min(step, width - 8);
    uint64_t word;
    uint64_t mask;
    std::memcpy(&word, bytes + at, 8);
    std::memcpy(&mask, kKeepBytes.bytes + kRoomWidthMax - kept + at, 8);
    word = (word & mask) | (kSpaces & ~mask);
    std::memcpy(out + at, &word, 8);
  }
}

// Sets *name to field cut without splitting a character, then filled to exactly width bytes.
inline void set_cut_name(std::string_view field, int width, std::string* name) {
  if (width <= 0) {
    name->clear();
    return;
  }
  put_filled(field.data(), sjis_cut_length(field, width), static_cast<size_t>(width), name);
}
inline std::string cut_name(const char* field, int width) {
  std::string name;
  set_cut_name(field != nullptr ? std::string_view(field) : std::string_view(), width, &name);
  return name;
}

// Sets *name to field filled or cut byte-wise to exactly width bytes.
inline void set_filled_name(std::string_view field, int width, std::string* name) {
  const size_t n = static_cast<size_t>(width);
  put_filled(field.data(), std::min(field.size(), n), n, name);
}

// The zero rule of the equipment names: a value beginning with the ASCII digit 0 names no
// such item and becomes a single space before it is filled to width.
inline void set_filled_name_zero_rule(std::string_view field, int width, std::string* name) {
  set_filled_name(names_no_item(field) ? std::string_view(" ") : field, width, name);
}

// The same three, keeping in *whole the field as it stands when the name cuts it, and ""
// when it does not (the name is then the field and its fill): the page shows a cut name's
// whole text beside it. A null whole asks for none: the report does not show them, so tova
// neither measures the cut twice nor copies the field.
inline void keep_whole(std::string_view field, size_t kept, std::string* whole) {
  if (kept < field.size()) {
    whole->assign(field.data(), field.size());
  } else {
    whole->clear();
  }
}
inline void set_cut_name(std::string_view field, int width, std::string* name, std::string* whole) {
  set_cut_name(field, width, name);
  if (whole == nullptr) return;
  keep_whole(field, width <= 0 ? 0 : sjis_cut_length(field, width), whole);
}
inline void set_filled_name(std::string_view field, int width, std::string* name,
                            std::string* whole) {
  set_filled_name(field, width, name);
  if (whole == nullptr) return;
  keep_whole(field, std::min(field.size(), static_cast<size_t>(width)), whole);
}
inline void set_filled_name_zero_rule(std::string_view field, int width, std::string* name,
                                      std::string* whole) {
  set_filled_name_zero_rule(field, width, name);
  if (whole == nullptr) return;
  if (names_no_item(field)) {
    whole->clear();
  } else {
    keep_whole(field, std::min(field.size(), static_cast<size_t>(width)), whole);
  }
}

// The same three for fields of the line table that room covers.
inline void set_cut_name(std::string_view field, int width, std::string* name, std::string* whole,
                         const LineRoom& room) {
  if (width <= 0) {
    set_cut_name(field, width, name, whole);
    return;
  }
  const size_t kept = sjis_cut_length(field, width);
  put_filled(field.data(), kept, static_cast<size_t>(width), name, room);
  if (whole != nullptr) keep_whole(field, kept, whole);
}
inline void set_filled_name(std::string_view field, int width, std::string* name,
                            std::string* whole, const LineRoom& room) {
  const size_t kept = std::min(field.size(), static_cast<size_t>(width));
  put_filled(field.data(), kept, static_cast<size_t>(width), name, room);
  if (whole != nullptr) keep_whole(field, kept, whole);
}
// A value that names no item keeps none of its bytes: its single space and the fill are the
// same spaces, so it takes the same copy as any other name.
inline void set_filled_name_zero_rule(std::string_view field, int width, std::string* name,
                                      std::string* whole, const LineRoom& room) {
  const bool no_item = names_no_item(field);
  const size_t kept = no_item ? 0 : std::min(field.size(), static_cast<size_t>(width));
  put_filled(field.data(), kept, static_cast<size_t>(width), name, room);
  if (whole == nullptr) return;
  if (no_item) {
    whole->clear();
  } else {
    keep_whole(field, kept, whole);
  }
}

}  // namespace tova

#endif  // TOVA_ENTRY_FIELD_VALUE_H_
