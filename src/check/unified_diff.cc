#include "check/unified_diff.h"

#include <algorithm>
#include <vector>

#include "check/display.h"

namespace tova {

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t newline = text.find('\n', begin);
    const size_t next = newline == std::string::npos ? text.size() : newline + 1;
    lines.push_back(text.substr(begin, next - begin));
    begin = next;
  }
  return lines;
}

std::string shown(const std::string& line) {
  std::string text = line;
  if (!text.empty() && text.back() == '\n') text.pop_back();
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return to_display(text);
}

}  // namespace

std::string unified_diff(const std::string& name, const std::string& before,
                         const std::string& after) {
  if (before == after) return "";
  const std::vector<std::string> a = lines_of(before);
  const std::vector<std::string> b = lines_of(after);
  // Longest common subsequence of the lines; sheets are some sixty lines long.
  const size_t n = a.size();
  const size_t m = b.size();
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;) {
    for (size_t j = m; j-- > 0;) {
      common[i][j] =
          a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    }
  }
  struct Op {
    char kind;  // ' ', '-', '+'
    size_t i, j;
  };
  std::vector<Op> ops;
  for (size_t i = 0, j = 0; i < n || j < m;) {
    if (i < n && j < m && a[i] == b[j]) {
      ops.push_back({' ', i++, j++});
    } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
      ops.push_back({'-', i++, j});  // removed lines before the added ones, as diff prints them
    } else {
      ops.push_back({'+', i, j++});
    }
  }
  std::string out = "--- " + name + "\n+++ " + name + "\n";
  constexpr size_t kContext = 3;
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
      const std::string& line = ops[h].kind == '+' ? b[ops[h].j] : a[ops[h].i];
      out += ops[h].kind + shown(line) + "\n";
    }
    k = end;
  }
  return out;
}

}  // namespace tova
