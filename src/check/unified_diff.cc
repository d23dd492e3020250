#include "check/unified_diff.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "check/display.h"
#include "text/physical_lines.h"

namespace tova {

namespace {

// A line with its line end, which the comparison takes in (a line whose end alone changed is a
// changed line), and the part of it that is shown.
struct DiffLine {
  std::string_view whole;
  std::string_view text;
  bool operator==(const DiffLine& o) const { return whole == o.whole; }
};

// The physical lines of a text by where each begins: four bytes a line, as a sheet's diff may
// hold a million short lines; each is split when it is asked for.
class Lines {
 public:
  explicit Lines(const std::string& text) : text_(text) {
    for (size_t begin = 0; begin < text.size(); begin = physical_line_at(text_, begin).next) {
      begins_.push_back(static_cast<uint32_t>(begin));
    }
  }
  size_t size() const { return begins_.size(); }
  DiffLine operator[](size_t i) const {
    const PhysicalLine line = physical_line_at(text_, begins_[i]);
    return {text_.substr(line.begin, line.next - line.begin),
            text_.substr(line.begin, line.end - line.begin)};
  }

 private:
  const std::string_view text_;
  std::vector<uint32_t> begins_;
};

// A line of the script, twelve bytes: a sheet converted whole shows every line twice.
struct Op {
  char kind;  // ' ', '-', '+'
  uint32_t i, j;
};

Op op(char kind, size_t i, size_t j) {
  return {kind, static_cast<uint32_t>(i), static_cast<uint32_t>(j)};
}

// Past this many removed and added lines between the common head and tail, the lines between
// are shown as all removed, then all added: mends change few lines, and a sheet converted
// whole changes every line anyway. It bounds the search's memory (about kMostEdits squared
// numbers) and its time.
constexpr long kMostEdits = 400;

// Appends the edit script of a[a0, a0 + n) into b[b0, b0 + m), by the shortest one (Myers's
// greedy search, keeping each step's furthest points to go back along).
void edit_script(const Lines& a, size_t a0, long n, const Lines& b, size_t b0, long m,
                 std::vector<Op>* ops) {
  const long most = std::min(n + m, kMostEdits);
  std::vector<long> v(static_cast<size_t>(2 * most + 3), 0);
  const long mid = most + 1;
  std::vector<std::vector<long>> steps;  // steps[d]: v[mid - d ... mid + d] after step d
  long found = -1;
  for (long d = 0; d <= most && found < 0; ++d) {
    for (long k = -d; k <= d; k += 2) {
      long x = (k == -d || (k != d && v[mid + k - 1] < v[mid + k + 1])) ? v[mid + k + 1]
                                                                        : v[mid + k - 1] + 1;
      long y = x - k;
      while (x < n && y < m && a[a0 + x] == b[b0 + y]) ++x, ++y;
      v[mid + k] = x;
      if (x >= n && y >= m) found = d;
      if (found >= 0) break;
    }
    steps.emplace_back(v.begin() + (mid - d), v.begin() + (mid + d + 1));
  }
  const size_t first = ops->size();
  if (found < 0) {
    for (long x = 0; x < n; ++x) ops->push_back(op('-', a0 + x, b0));
    for (long y = 0; y < m; ++y) ops->push_back(op('+', a0 + n, b0 + y));
    return;
  }
  long x = n;
  long y = m;
  for (long d = found; d > 0; --d) {
    const std::vector<long>& before = steps[static_cast<size_t>(d - 1)];
    auto at = [&](long k) { return before[static_cast<size_t>(k + d - 1)]; };
    const long k = x - y;
    const long from = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
    const long from_x = at(from);
    const long from_y = from_x - from;
    for (; x > from_x && y > from_y; --x, --y) ops->push_back(op(' ', a0 + x - 1, b0 + y - 1));
    if (x == from_x) {
      --y;
      ops->push_back(op('+', a0 + x, b0 + y));
    } else {
      --x;
      ops->push_back(op('-', a0 + x, b0 + y));
    }
  }
  for (; x > 0 && y > 0; --x, --y) ops->push_back(op(' ', a0 + x - 1, b0 + y - 1));
  std::reverse(ops->begin() + static_cast<long>(first), ops->end());
}

// Each run of changes with its removed lines first, as diff prints them.
void removed_first(std::vector<Op>* ops) {
  for (size_t k = 0; k < ops->size();) {
    if ((*ops)[k].kind == ' ') {
      ++k;
      continue;
    }
    size_t end = k;
    size_t removed = 0;
    for (; end < ops->size() && (*ops)[end].kind != ' '; ++end) removed += (*ops)[end].kind == '-';
    const size_t i = (*ops)[k].i;
    const size_t j = (*ops)[k].j;
    for (size_t t = 0; t < end - k; ++t) {
      (*ops)[k + t] = t < removed ? op('-', i + t, j) : op('+', i + removed, j + (t - removed));
    }
    k = end;
  }
}

}  // namespace

std::string unified_diff(const std::string& name, const std::string& before,
                         const std::string& after) {
  if (before == after) return "";
  // Offsets of four bytes: a sheet is at most what its file can be read as.
  if (before.size() >= UINT32_MAX || after.size() >= UINT32_MAX) {
    throw std::length_error("a diff of 4 GB or more");
  }
  const Lines a(before);
  const Lines b(after);
  // The common head and tail, then the shortest edit script of what lies between.
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
    ++tail;
  }
  // Of the common head and tail only the context that a hunk shows is kept.
  constexpr size_t kContext = 3;
  std::vector<Op> ops;
  for (size_t t = head > kContext ? head - kContext : 0; t < head; ++t) {
    ops.push_back(op(' ', t, t));
  }
  edit_script(a, head, static_cast<long>(a.size() - head - tail), b, head,
              static_cast<long>(b.size() - head - tail), &ops);
  for (size_t t = tail; t > 0 && t + kContext > tail; --t) {
    ops.push_back(op(' ', a.size() - t, b.size() - t));
  }
  removed_first(&ops);
  std::string out = "--- " + name + "\n+++ " + name + "\n";
  for (size_t k = 0; k < ops.size();) {
    if (ops[k].kind == ' ') {
      ++k;
      continue;
    }
    // A hunk: the changes from k on, with no more than twice the context between them.
    const size_t begin = k >= kContext ? k - kContext : 0;
    size_t end = k;
    for (size_t quiet = 0; end < ops.size() && quiet <= 2 * kContext; ++end) {
      quiet = ops[end].kind == ' ' ? quiet + 1 : 0;
    }
    while (end > k && ops[end - 1].kind == ' ') --end;
    end = std::min(ops.size(), end + kContext);
    size_t a_count = 0;
    size_t b_count = 0;
    for (size_t h = begin; h < end; ++h) {
      a_count += ops[h].kind != '+';
      b_count += ops[h].kind != '-';
    }
    out += "@@ -" + std::to_string(ops[begin].i + (a_count > 0 ? 1 : 0)) + "," +
           std::to_string(a_count) + " +" + std::to_string(ops[begin].j + (b_count > 0 ? 1 : 0)) +
           "," + std::to_string(b_count) + " @@\n";
    for (size_t h = begin; h < end; ++h) {
      const DiffLine& line = ops[h].kind == '+' ? b[ops[h].j] : a[ops[h].i];
      out += ops[h].kind + to_display(line.text) + "\n";
    }
    k = end;
  }
  return out;
}

}  // namespace tova
