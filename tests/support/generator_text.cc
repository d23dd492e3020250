// The generator's texts: conversions, Shift-JIS and full-width digits, numbers, the lines of
// the meant sheet by kind and the values in a line.

#include "support/generator_cases.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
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

// A whole conversion with the system's converter; empty when a character has no form in the
// target encoding (the generator's own texts all have one).
std::string convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::string out;
  std::vector<char> in(text.begin(), text.end());
  char* in_at = in.data();
  size_t in_left = in.size();
  char buffer[4096];
  bool whole = true;
  while (in_left > 0) {
    char* out_at = buffer;
    size_t out_left = sizeof buffer;
    const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    out.append(buffer, out_at);
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      whole = false;
      break;
    }
  }
  iconv_close(cd);
  return whole ? out : std::string();
}

// Shift-JIS of a text written here in UTF-8.
std::string sj(const std::string& utf8) {
  static std::map<std::string, std::string> made;
  auto it = made.find(utf8);
  if (it != made.end()) return it->second;
  const std::string sjis = convert(utf8, "UTF-8", "CP932");
  made.emplace(utf8, sjis);
  return sjis;
}

bool is_lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Offsets where a character of the Shift-JIS text begins, and its end.
std::vector<size_t> character_starts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size();) {
    starts.push_back(i);
    i += (is_lead(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
  }
  starts.push_back(text.size());
  return starts;
}

// The first place of needle in text that begins a character; npos when none.
size_t find_character(const std::string& text, const std::string& needle, size_t from) {
  for (size_t at : character_starts(text)) {
    if (at >= from && text.compare(at, needle.size(), needle) == 0) return at;
  }
  return std::string::npos;
}

std::string fullwidth_digits(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    if (c >= '0' && c <= '9') {
      out += '\x82';
      out += static_cast<char>(0x4F + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

std::string fw(int n) { return fullwidth_digits(std::to_string(n)); }
std::string q(const std::string& utf8) { return "\"" + sj(utf8) + "\""; }
std::string num(int n) { return std::to_string(n); }

std::string join_numbers(const std::vector<int>& values) {
  std::string out;
  for (size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + num(values[i]);
  return out;
}

// Numbers drawn in turn, each in its own statement: the operands of one expression may be
// worked out in any order, and the same seed must give the same sheet with every compiler.
std::vector<int> draws(Rng& r, const std::vector<std::pair<int, int>>& ranges) {
  std::vector<int> values;
  for (const auto& range : ranges) values.push_back(r.range(range.first, range.second));
  return values;
}

std::string join(const Lines& lines, const std::string& end) {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// The lines whose values tova reads as numbers, comma-separated.
const std::vector<int> kNumberLines = {0,  4,  8,  10, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                       21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
                                       34, 35, 36, 37, 38, 39, 40, 46, 47, 48, 51, 58};
// The lines that hold a quoted name.
const std::vector<int> kNameLines = {1,  4,  8,  10, 12, 13, 14, 15, 16,
                                     17, 21, 25, 29, 33, 37, 48, 49, 58};
// The lines tova reads.
const std::vector<int> kReadLines = {0,  1,  4,  6,  7,  8,  10, 12, 13, 14, 15, 16, 17, 18,
                                     19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                                     33, 34, 35, 36, 37, 38, 39, 40, 46, 47, 48, 49, 51, 58};

// The comma-separated values of a line of the meant sheet, outside quotes.
std::vector<Value> values_of(const std::string& line) {
  std::vector<Value> values;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && is_lead(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    if (i < line.size() && line[i] == '"') quoted = !quoted;
    if (i == line.size() || (line[i] == ',' && !quoted)) {
      values.push_back({start, i - start});
      start = i + 1;
    }
  }
  return values;
}

bool is_number(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!(text[i] >= '0' && text[i] <= '9') && !(i == 0 && text[i] == '-' && text.size() > 1)) {
      return false;
    }
  }
  return true;
}

std::string at_line(int index) { return " at line " + num(index + 1); }

int pick_line(Rng& r, const std::vector<int>& from) { return from[r.next() % from.size()]; }

}  // namespace cases
}  // namespace generator
}  // namespace tova
