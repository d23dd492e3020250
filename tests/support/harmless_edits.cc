// Harmless edits of the lines: changes that tova reads exactly as the meant sheet.

#include "support/generator_cases.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tova {
namespace generator {
namespace cases {

// A value of 0 written as tova also reads 0: a dash, ±0, +0, a full-width ０.
bool zero_written(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (line.substr(v.at, v.size) != "0") return false;
  static const std::vector<std::string> zeros = {"-", "±0", "+0", "０", "ー"};
  const std::string zero = r.pick(zeros);
  line.replace(v.at, v.size, sj(zero));
  d.where = "0 written 「" + zero + "」" + at_line(i);
  return true;
}

// A closing quote moved behind the comma after it, or quotes put around a number.
bool quote_misplaced(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  const std::string text = line.substr(v.at, v.size);
  if (is_number(text)) {
    line.replace(v.at, v.size, "\"" + text + "\"");
    d.where = "quotes around " + text + at_line(i);
    return true;
  }
  if (text.size() < 2 || text[0] != '"' || text.back() != '"' || v.at + v.size >= line.size()) {
    return false;
  }
  line.erase(v.at + v.size - 1, 1);
  line.insert(v.at + v.size, "\"");
  d.where = "closing quote behind the comma" + at_line(i);
  return true;
}

// A note on a line tova does not read.
bool unread_line_note(Rng& r, Draft& d) {
  static const std::vector<int> unread = {2,  3,  5,  9,  11, 41, 42, 43, 44,
                                          45, 50, 52, 53, 54, 55, 56, 57};
  static const std::vector<std::string> notes = {"メモ：よろしく", "\"予備\"", "備考なし", "1,2,3",
                                                 "-"};
  const int i = pick_line(r, unread);
  d.lines[i] = sj(r.pick(notes));
  d.where = "a note" + at_line(i);
  return true;
}

// Blanks after the last number of a line.
bool trailing_blanks(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  static const std::vector<std::string> blanks = {" ", "  ", "\t", "　"};
  d.lines[i] += sj(r.pick(blanks));
  d.where = "blanks behind" + at_line(i);
  return true;
}

// Quotes left out around a name that no comma or quote follows inside.
bool plain_name(Rng& r, Draft& d) { return missing_quotes(r, d); }

// A blank typed before a number.
bool blank_before_number(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (!is_number(line.substr(v.at, v.size))) return false;
  line.insert(v.at, " ");
  d.where = "a space before a number" + at_line(i);
  return true;
}

// A number written with what the decimal reading stops at: a unit, a percent sign, a
// decimal fraction of zero, a full-width blank.
bool dressed_number(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (!is_number(line.substr(v.at, v.size))) return false;
  static const std::vector<std::string> dress = {"%", ".0", "　", "勝", "戦", "Cr", "分"};
  const std::string what = r.pick(dress);
  line.insert(v.at + v.size, sj(what));
  d.where = "「" + what + "」 behind a number" + at_line(i);
  return true;
}

// An empty weapon slot named 0 with a note behind the 0.
bool empty_slot_note(Rng& r, Draft& d) {
  const int i = 17 + 4 * r.range(0, 5);
  std::string& line = d.lines[i];
  if (line.compare(0, 4, "\"0\",") != 0) return false;
  static const std::vector<std::string> notes = {"0(空き)", "0 なし", "0空き"};
  const std::string note = r.pick(notes);
  line.replace(1, 1, sj(note));
  d.where = "empty slot written \"" + note + "\"" + at_line(i);
  return true;
}

}  // namespace cases
}  // namespace generator
}  // namespace tova
