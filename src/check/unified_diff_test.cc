#include "check/unified_diff.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"

namespace tova {
namespace {

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The diff applied to before (both as lines without their ends); the number of removed and
// added lines in *changed. Fails the test where the diff does not fit before.
std::vector<std::string> Patched(const std::vector<std::string>& before, const std::string& diff,
                                 size_t* changed) {
  const std::vector<std::string> lines = Split(diff);
  std::vector<std::string> after;
  size_t at = 0;  // next line of before
  *changed = 0;
  for (size_t k = 2; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    if (line.compare(0, 4, "@@ -") == 0) {
      size_t start = std::stoul(line.substr(4));
      if (start > 0) --start;
      if (line.compare(line.find(',') + 1, 2, "0 ") == 0) start = std::stoul(line.substr(4));
      EXPECT_LE(at, start) << line;
      while (at < start && at < before.size()) after.push_back(before[at++]);
      continue;
    }
    if (line[0] == '+') {
      after.push_back(line.substr(1));
      ++*changed;
    } else {
      EXPECT_LT(at, before.size()) << line;
      if (at < before.size()) {
        EXPECT_EQ(before[at], line.substr(1));
      }
      ++at;
      if (line[0] == ' ') {
        after.push_back(line.substr(1));
      } else {
        ++*changed;
      }
    }
  }
  while (at < before.size()) after.push_back(before[at++]);
  return after;
}

size_t CommonLength(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::vector<std::vector<size_t>> c(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
  for (size_t i = a.size(); i-- > 0;)
    for (size_t j = b.size(); j-- > 0;)
      c[i][j] = a[i] == b[j] ? c[i + 1][j + 1] + 1 : std::max(c[i + 1][j], c[i][j + 1]);
  return c[0][0];
}

// Random small texts: the diff turns the one into the other and changes no more lines than
// the fewest that can do it.
TEST(UnifiedDiff, TurnsBeforeIntoAfterWithTheFewestChanges) {
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::string> a(random() % 25);
    for (std::string& line : a) line = std::string(1, static_cast<char>('a' + random() % 4));
    std::vector<std::string> b = a;
    for (unsigned edits = random() % 6; edits > 0; --edits) {
      const size_t at = b.empty() ? 0 : random() % b.size();
      const unsigned what = random() % 3;
      if (what == 0 || b.empty()) {
        b.insert(b.begin() + static_cast<long>(at),
                 std::string(1, static_cast<char>('a' + random() % 5)));
      } else if (what == 1) {
        b.erase(b.begin() + static_cast<long>(at));
      } else {
        b[at] = std::string(1, static_cast<char>('a' + random() % 5));
      }
    }
    const std::string diff = unified_diff("x", Join(a), Join(b));
    if (a == b) {
      EXPECT_EQ("", diff);
      continue;
    }
    size_t changed = 0;
    EXPECT_EQ(b, Patched(a, diff, &changed)) << Join(a) << "--\n" << Join(b) << "--\n" << diff;
    EXPECT_EQ(a.size() + b.size() - 2 * CommonLength(a, b), changed) << diff;
  }
}

// A mend far down a long file, and a file whose every line changes, are shown quickly and
// with memory that grows with the file only.
TEST(UnifiedDiff, LongFilesTakeLinearMemory) {
  std::vector<std::string> a(200000);
  for (size_t i = 0; i < a.size(); ++i) a[i] = "line " + std::to_string(i);
  std::vector<std::string> b = a;
  b[3] = "mended";
  b.erase(b.begin() + 150000);
  size_t changed = 0;
  std::string diff = unified_diff("x", Join(a), Join(b));
  EXPECT_EQ(0u, diff.find("--- x\n+++ x\n@@ -1,7 +1,7 @@\n line 0\n line 1\n line 2\n-line 3\n"
                          "+mended\n"))
      << diff.substr(0, 200);
  EXPECT_EQ(b, Patched(a, diff, &changed));
  EXPECT_EQ(3u, changed);
  for (std::string& line : b) line += "!";
  diff = unified_diff("x", Join(a), Join(b));
  EXPECT_EQ(b, Patched(a, diff, &changed));
  EXPECT_EQ(a.size() + b.size(), changed);
}

}  // namespace
}  // namespace tova

namespace tova {
namespace {

// A CR before no LF is a byte of its line, in the diff as in the sheet's lines: the line that
// lost it shows it, at the end of the file too.
TEST(UnifiedDiff, ShowsALoneCrAsPartOfItsLine) {
  EXPECT_EQ("--- s\n+++ s\n@@ -1,1 +1,1 @@\n-a\\r\n+a\n", unified_diff("s", "a\r", "a"));
  EXPECT_EQ("--- s\n+++ s\n@@ -1,1 +1,1 @@\n-a\\rb\n+ab\n", unified_diff("s", "a\rb\n", "ab\n"));
  EXPECT_EQ("--- s\n+++ s\n@@ -1,1 +1,1 @@\n-a\n+a\n", unified_diff("s", "a\r\n", "a\n"));
}

}  // namespace
}  // namespace tova
