// The edits of a sheet's line structure near a mend, and the blocks it holds twice.

#include "check/line_edits.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "check/line_shapes.h"
#include "process/translation.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Other edits of the line structure are looked for this many lines before and after a mend's.
constexpr size_t kNear = 12;


// Two lines joined where the first ends inside a double-quoted value or in a comma, or the
// second begins with a comma: the likeliest sign of a line broken in two, so the join counts
// as fitting as well as a mend that fits one value better.
constexpr int kBrokenLineSlack = 15;

std::string number(size_t physical) { return std::to_string(physical + 1); }

size_t character_width(std::string_view text, size_t at) {
  return is_lead_byte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

// The edits of the line structure near physical line p of sheet: k lines (and one line)
// removed, k empty lines (and one) put in, two lines joined, two lines exchanged, a line
// broken in two before a quoted value that follows another value with no comma between
// (5000,500"鈴木翔": two lines that arrived joined).
std::vector<Alternative> alternatives_near(const Sheet& sheet, size_t p, size_t k) {
  std::vector<Alternative> out;
  const size_t count = sheet.line_count();
  const std::string line_end = sheet.usual_line_end();
  const size_t from = p > kNear ? p - kNear : 0;
  const size_t to = std::min(count, p + kNear + 1);
  std::vector<size_t> sizes = {1};
  if (k > 1) sizes.push_back(k);
  for (size_t q = from; q < to; ++q) {
    for (size_t n : sizes) {
      if (q + n <= count) {
        Alternative a;
        a.edit.offset = sheet.begin(q);
        a.edit.length = sheet.next(q + n - 1) - sheet.begin(q);
        a.what = n == 1 ? tr_format("removing line {1}", {number(q)})
                        : tr_format("removing lines {1} to {2}", {number(q), number(q + n - 1)});
        out.push_back(std::move(a));
      }
      if (!sheet.line_end(q).empty()) {
        Alternative a;
        a.edit.offset = sheet.begin(q);
        for (size_t i = 0; i < n; ++i) a.edit.text += line_end;
        a.what = n == 1 ? tr_format("an empty line put in before line {1}", {number(q)})
                        : tr_format("{1} empty lines put in before line {2}",
                                    {std::to_string(n), number(q)});
        out.push_back(std::move(a));
      }
    }
    // A line broken where two values meet without a separator: two lines joined.
    const std::string_view text = sheet.text_view(q);
    bool quoted = false;
    for (size_t at = 0; at < text.size(); at += character_width(text, at)) {
      if (text[at] != '"') continue;
      quoted = !quoted;
      if (!quoted || at == 0 || text[at - 1] == ',' || text[at - 1] == ' ') continue;
      Alternative split;
      split.edit.offset = sheet.begin(q) + at;
      split.edit.text = line_end;
      split.what = tr_format("breaking line {1} in two before column {2}",
                             {number(q), std::to_string(at + 1)});
      out.push_back(std::move(split));
    }
    if (q + 1 < count) {
      Alternative join;
      join.edit.offset = sheet.end(q);
      join.edit.length = sheet.next(q) - sheet.end(q);
      join.what = tr_format("joining lines {1} and {2}", {number(q), number(q + 1)});
      const LineShape head = shape_of(sheet.text_view(q));
      const std::string_view tail = sheet.text_view(q + 1);
      if (head.ends_quoted || head.ends_comma || (!tail.empty() && tail.front() == ','))
        join.slack = kBrokenLineSlack;
      out.push_back(std::move(join));
      Alternative swap;
      swap.edit.offset = sheet.begin(q);
      swap.edit.length = sheet.end(q + 1) - sheet.begin(q);
      swap.edit.text = sheet.text(q + 1) + sheet.line_end(q) + sheet.text(q);
      swap.what = tr_format("exchanging lines {1} and {2}", {number(q), number(q + 1)});
      out.push_back(std::move(swap));
    }
  }
  return out;
}

// The blocks of k lines with text anywhere in sheet that it holds twice: a block pasted a
// second time may stand far from the lines a mend removes.
std::vector<Alternative> repeated_blocks(const Sheet& sheet, size_t k) {
  std::vector<Alternative> out;
  const size_t count = sheet.line_count();
  auto same = [&](size_t a, size_t b) {
    for (size_t i = 0; i < k; ++i) {
      if (sheet.text_view(a + i).empty() || sheet.text_view(a + i) != sheet.text_view(b + i))
        return false;
    }
    return true;
  };
  for (size_t q = 0; q + k <= count; ++q) {
    bool twice = false;
    for (size_t o = 0; o + k <= count && !twice; ++o) twice = o != q && same(q, o);
    if (!twice) continue;
    Alternative a;
    a.edit.offset = sheet.begin(q);
    a.edit.length = sheet.next(q + k - 1) - sheet.begin(q);
    a.what = k == 1 ? tr_format("removing line {1}", {number(q)})
                    : tr_format("removing lines {1} to {2}", {number(q), number(q + k - 1)});
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace tova
