// The parts of the sheet generator (sheet_generator.h), shared by its files: the random
// numbers, the Shift-JIS texts, the meant sheet (meant_sheet.cc), the mistakes of values
// (value_mistakes.cc) and of lines (line_mistakes.cc), the harmless edits (harmless_edits.cc)
// and the ways the lines reach the file (file_finishes.cc). For the generator alone.

#ifndef TOVA_TESTS_SUPPORT_GENERATOR_CASES_H_
#define TOVA_TESTS_SUPPORT_GENERATOR_CASES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/sheet_generator.h"

namespace tova {
namespace generator {
namespace cases {

// splitmix64: the same numbers from the same seed on every system and library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A number from lo to hi, both included.
  int range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return range(1, 100) <= percent; }
  template <typename T>
  const T& pick(const std::vector<T>& items) {
    return items[next() % items.size()];
  }

 private:
  uint64_t state_;
};

// A whole conversion with the system's converter; empty when a character has no form in the
// target encoding (the generator's own texts all have one).
std::string convert(const std::string& text, const char* from, const char* to);
// Shift-JIS of a text written here in UTF-8.
std::string sj(const std::string& utf8);
bool is_lead(unsigned char c);
// Offsets where a character of the Shift-JIS text begins, and its end.
std::vector<size_t> character_starts(const std::string& text);
// The first place of needle in text that begins a character; npos when none.
size_t find_character(const std::string& text, const std::string& needle, size_t from = 0);
std::string fullwidth_digits(const std::string& ascii);
std::string fw(int n);  // n in full-width digits
std::string q(const std::string& utf8);  // Shift-JIS in double quotes
std::string num(int n);
std::string join_numbers(const std::vector<int>& values);

using Lines = std::vector<std::string>;

// Numbers drawn in turn, each in its own statement: the operands of one expression may be
// worked out in any order, and the same seed must give the same sheet with every compiler.
std::vector<int> draws(Rng& r, const std::vector<std::pair<int, int>>& ranges);

// The meant sheet: 59 lines of Shift-JIS, each value written as the entry format wants it.
Lines meant_lines(Rng& r);

std::string join(const Lines& lines, const std::string& end = "\r\n");

// The lines whose values tova reads as numbers, comma-separated.
extern const std::vector<int> kNumberLines;
// The lines that hold a quoted name.
extern const std::vector<int> kNameLines;
// The lines tova reads.
extern const std::vector<int> kReadLines;

struct Value {
  size_t at;
  size_t size;
};

// The comma-separated values of a line of the meant sheet, outside quotes.
std::vector<Value> values_of(const std::string& line);
bool is_number(const std::string& text);

// A change: the sheet's lines and how they reach the file.
struct Draft {
  Lines lines;
  std::string where;
};

std::string at_line(int index);

// Each mistake changes the meant lines at a place drawn from r and says where; the bytes of the
// file are then made by finish. False when the place drawn does not fit the mistake.
using Change = bool (*)(Rng& r, Draft& d);

int pick_line(Rng& r, const std::vector<int>& from);

// The mistakes of writing a value (value_mistakes.cc).
bool full_width_digits(Rng& r, Draft& d);
bool wrong_brackets(Rng& r, Draft& d);
bool ascii_bracket(Rng& r, Draft& d);
bool missing_quotes(Rng& r, Draft& d);
bool quote_inside(Rng& r, Draft& d);
bool separator_missing(Rng& r, Draft& d);
bool separator_doubled(Rng& r, Draft& d);
bool slash_lost(Rng&, Draft& d);
bool emblem_mistake(Rng& r, Draft& d);
bool before_quote(Rng& r, Draft& d);

// The mistakes of lines: left out, added, broken, joined, moved (line_mistakes.cc).
bool value_next_line(Rng& r, Draft& d);
bool line_folded(Rng& r, Draft& d);
bool lines_joined(Rng& r, Draft& d);
bool lines_swapped(Rng& r, Draft& d);
bool blank_added(Rng& r, Draft& d);
bool blank_lost(Rng& r, Draft& d);
bool indented(Rng& r, Draft& d);
bool header_text(Rng& r, Draft& d);
bool second_copy(Rng& r, Draft& d);
bool slot_line_blank(Rng& r, Draft& d);
bool double_spaced(Rng&, Draft& d);
bool slot_lines_shuffled(Rng& r, Draft& d);

// Two or three mistakes on one sheet (file_finishes.cc).
bool mixed_mistakes(Rng& r, Draft& d);

// Harmless edits of the lines (harmless_edits.cc).
bool zero_written(Rng& r, Draft& d);
bool quote_misplaced(Rng& r, Draft& d);
bool unread_line_note(Rng& r, Draft& d);
bool trailing_blanks(Rng& r, Draft& d);
bool plain_name(Rng& r, Draft& d);
bool blank_before_number(Rng& r, Draft& d);
bool dressed_number(Rng& r, Draft& d);
bool empty_slot_note(Rng& r, Draft& d);

// The sheet's lines made into the bytes of the file (file_finishes.cc).
using Finish = std::string (*)(Rng& r, const Lines& lines, std::string* where);
std::string crlf(Rng&, const Lines& lines, std::string*);
std::string cr_cr_lf(Rng&, const Lines& lines, std::string* where);
std::string lf_only(Rng&, const Lines& lines, std::string* where);
std::string lone_cr(Rng&, const Lines& lines, std::string* where);
std::string utf8(Rng& r, const Lines& lines, std::string* where);
std::string utf16(Rng& r, const Lines& lines, std::string* where);
std::string euc_jp(Rng&, const Lines& lines, std::string* where);
std::string signature(Rng& r, const Lines& lines, std::string* where);
std::string quoted_reply(Rng&, const Lines& lines, std::string* where);
std::string header_pair(Rng&, const Lines& lines, std::string* where);
std::string end_mark(Rng&, const Lines& lines, std::string* where);
std::string pasted_twice(Rng&, const Lines& lines, std::string* where);
std::string mixed_finish(Rng& r, const Lines& lines, std::string* where);

}  // namespace cases
}  // namespace generator
}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_GENERATOR_CASES_H_
