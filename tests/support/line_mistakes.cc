// The mistakes of lines: a value on the next line, lines broken, joined, exchanged, blank
// lines added or lost, indented lines, text above the sheet, copies, weapon slots in disorder.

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

// The last value of a line typed at the start of the next line, which was empty.
bool value_next_line(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  if (i + 1 >= 59 || !d.lines[i + 1].empty()) return false;
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  if (values.size() < 2) return false;
  const Value last = values.back();
  d.lines[i + 1] = line.substr(last.at);
  line.erase(last.at - 1);
  d.where = "last value on the next line" + at_line(i);
  return true;
}

// A read line broken in two between two of its characters.
bool line_folded(Rng& r, Draft& d) {
  const int i = pick_line(r, kReadLines);
  const std::string line = d.lines[i];
  const std::vector<size_t> starts = character_starts(line);
  if (starts.size() < 3) return false;
  const size_t at = starts[1 + r.next() % (starts.size() - 2)];
  d.lines[i] = line.substr(0, at);
  d.lines.insert(d.lines.begin() + i + 1, line.substr(at));
  d.where = "line folded after byte " + num(static_cast<int>(at)) + at_line(i);
  return true;
}

// A line joined to the one after it.
bool lines_joined(Rng& r, Draft& d) {
  const int i = r.range(0, 57);
  if (d.lines[i].empty() && d.lines[i + 1].empty()) return false;
  d.lines[i] += d.lines[i + 1];
  d.lines.erase(d.lines.begin() + i + 1);
  d.where = "the next line joined" + at_line(i);
  return true;
}

// Two neighbouring lines that differ, exchanged.
bool lines_swapped(Rng& r, Draft& d) {
  const int i = r.range(0, 57);
  if (d.lines[i] == d.lines[i + 1]) return false;
  std::swap(d.lines[i], d.lines[i + 1]);
  d.where = "exchanged with the next line" + at_line(i);
  return true;
}

bool blank_added(Rng& r, Draft& d) {
  const int i = r.range(1, 58);
  d.lines.insert(d.lines.begin() + i, std::string());
  d.where = "a blank line added before" + at_line(i);
  return true;
}

bool blank_lost(Rng& r, Draft& d) {
  const int i = r.range(1, 57);
  if (!d.lines[i].empty()) return false;
  d.lines.erase(d.lines.begin() + i);
  d.where = "blank line lost" + at_line(i);
  return true;
}

// A read line indented with blanks or a tab.
bool indented(Rng& r, Draft& d) {
  const int i = pick_line(r, kReadLines);
  if (d.lines[i].empty()) return false;
  static const std::vector<std::string> indents = {"  ", "    ", "\t", "　"};
  const std::string indent = r.pick(indents);
  d.lines[i].insert(0, sj(indent));
  d.where = "indented" + at_line(i);
  return true;
}

// A few lines of text above the sheet.
bool header_text(Rng& r, Draft& d) {
  static const std::vector<std::string> heads = {"エントリーシート", "提出します。",
                                                 "第３期エントリー", "よろしくお願いします", "---"};
  const int n = r.range(1, 3);
  for (int k = 0; k < n; ++k) d.lines.insert(d.lines.begin(), sj(r.pick(heads)));
  d.where = num(n) + " lines of text above the sheet";
  return true;
}

// A line or a weapon slot pasted a second time behind itself.
bool second_copy(Rng& r, Draft& d) {
  int first = 0, count = 1;
  if (r.chance(50)) {
    first = 17 + 4 * r.range(0, 5);
    count = 4;
  } else {
    first = pick_line(r, kReadLines);
    if (d.lines[first].empty()) return false;
  }
  const Lines copy(d.lines.begin() + first, d.lines.begin() + first + count);
  d.lines.insert(d.lines.begin() + first + count, copy.begin(), copy.end());
  d.where = num(count) + " line(s) pasted twice" + at_line(first);
  return true;
}

// The fourth line of a filled weapon slot left blank.
bool slot_line_blank(Rng& r, Draft& d) {
  const int i = 20 + 4 * r.range(0, 5);
  if (d.lines[i - 3].compare(0, 4, "\"0\",") == 0) return false;
  d.lines[i].clear();
  d.where = "the slot's fourth line left blank" + at_line(i);
  return true;
}

// Every line followed by a blank line, as a mail program that double-spaces makes it.
bool double_spaced(Rng&, Draft& d) {
  Lines spaced;
  for (const std::string& line : d.lines) {
    spaced.push_back(line);
    spaced.push_back(std::string());
  }
  d.lines = spaced;
  d.where = "every line followed by a blank line";
  return true;
}

// The four lines of a filled weapon slot in another order.
bool slot_lines_shuffled(Rng& r, Draft& d) {
  const int first = 17 + 4 * r.range(0, 5);
  if (d.lines[first].compare(0, 4, "\"0\",") == 0) return false;
  const Lines before(d.lines.begin() + first, d.lines.begin() + first + 4);
  for (int i = 3; i > 0; --i) std::swap(d.lines[first + i], d.lines[first + r.range(0, i)]);
  if (Lines(d.lines.begin() + first, d.lines.begin() + first + 4) == before) return false;
  d.where = "the slot's four lines in another order" + at_line(first);
  return true;
}

}  // namespace cases
}  // namespace generator
}  // namespace tova
