// The ways the sheet's lines reach the file (line ends, encodings, mail), and the mixed
// mistakes with the file they come in.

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

std::string crlf(Rng&, const Lines& lines, std::string*) { return join(lines); }

std::string cr_cr_lf(Rng&, const Lines& lines, std::string* where) {
  *where = "CR CR LF line ends";
  return join(lines, "\r\r\n");
}

std::string lf_only(Rng&, const Lines& lines, std::string* where) {
  *where = "LF line ends";
  return join(lines, "\n");
}

std::string lone_cr(Rng&, const Lines& lines, std::string* where) {
  *where = "CR line ends";
  return join(lines, "\r");
}

std::string utf8(Rng& r, const Lines& lines, std::string* where) {
  const bool bom = r.chance(50);
  *where = bom ? "UTF-8 with a byte order mark" : "UTF-8";
  return (bom ? "\xEF\xBB\xBF" : "") + convert(join(lines), "CP932", "UTF-8");
}

std::string utf16(Rng& r, const Lines& lines, std::string* where) {
  const bool big = r.chance(30);
  *where = big ? "UTF-16 big-endian" : "UTF-16 little-endian";
  return (big ? "\xFE\xFF" : "\xFF\xFE") +
         convert(join(lines), "CP932", big ? "UTF-16BE" : "UTF-16LE");
}

std::string euc_jp(Rng&, const Lines& lines, std::string* where) {
  *where = "EUC-JP";
  return convert(join(lines), "CP932", "EUC-JP");
}

std::string signature(Rng& r, const Lines& lines, std::string* where) {
  *where = "a signature below the sheet";
  static const std::vector<std::string> names = {"山田", "佐藤", "鈴木"};
  return join(lines) + sj("-- \r\n" + r.pick(names) + "\r\nplayer@example.jp\r\n");
}

std::string quoted_reply(Rng&, const Lines& lines, std::string* where) {
  *where = "every line quoted with \"> \"";
  std::string out;
  for (const std::string& line : lines) out += "> " + line + "\r\n";
  return out;
}

std::string header_pair(Rng&, const Lines& lines, std::string* where) {
  *where = "a 機体返却 header of two lines";
  return sj("機体返却申請書\r\n返却日：１２月１日\r\n") + join(lines);
}

std::string end_mark(Rng&, const Lines& lines, std::string* where) {
  *where = "a 0x1A end mark";
  return join(lines) + "\x1A";
}

std::string pasted_twice(Rng&, const Lines& lines, std::string* where) {
  *where = "the whole sheet pasted twice";
  return join(lines) + join(lines);
}

// Two or three mistakes on one sheet, of the classes that keep the lines where they are and
// that the checker handles alone (so that what goes wrong is how they meet).
bool mixed_mistakes(Rng& r, Draft& d) {
  static const std::vector<Change> changes = {full_width_digits, missing_quotes, quote_inside,
                                              separator_missing, slash_lost};
  const int n = r.range(2, 3);
  std::string where;
  const Lines meant = d.lines;
  for (int k = 0, tries = 0; k < n && tries < 20; ++tries) {
    Draft next = d;
    if (!r.pick(changes)(r, next)) continue;
    // Each mistake on a line of its own, so that any of them can be undone alone.
    bool own_line = true;
    for (size_t i = 0; i < meant.size(); ++i) {
      own_line = own_line && (next.lines[i] == d.lines[i] || d.lines[i] == meant[i]);
    }
    if (!own_line) continue;
    d.lines = next.lines;
    where += (k ? "; " : "") + next.where;
    ++k;
  }
  d.where = where;
  return !where.empty();
}

// The mixed mistakes in the file as it was typed, or as a mail made it.
std::string mixed_finish(Rng& r, const Lines& lines, std::string* where) {
  std::string end;
  std::string bytes;
  switch (r.range(0, 4)) {
    case 0:
      bytes = utf8(r, lines, &end);
      break;
    case 1:
      bytes = lone_cr(r, lines, &end);
      break;
    default:
      return join(lines);
  }
  *where += "; " + end;
  return bytes;
}

}  // namespace cases
}  // namespace generator
}  // namespace tova
