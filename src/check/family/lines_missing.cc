#include "check/family/lines_missing.h"

#include <algorithm>

#include "entry/entry_file.h"
#include "entry/line_layout.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// What physical line q costs read as entry line e, and whether it fits e exactly, with every
// value that tova reads there and two at least: a line that tova does not read fits anything,
// a line short of values fits a line of fewer as well, and a lone name looks like the lines
// that tova does not read, which often hold one, so none of them fits exactly.
int read_cost(const Sheet& sheet, size_t q, int e, bool* exact) {
  const LineShape shape = shape_of(sheet.text_view(q));
  const int cost = shape_cost(e, shape);
  *exact = cost == 0 && !is_unread_line(e) && !shape.empty &&
           (values_read(e) == 0 || shape.values >= std::max(2, values_read(e)));
  return cost;
}

}  // namespace

// The values tova reads from entry line `line` value by value, or 0.
int values_read(int line) {
  const LineLayout* layout = layout_of_line(line);
  return layout != nullptr && layout->reading == LineReading::kValues
             ? static_cast<int>(layout->values.size())
             : 0;
}

// Whether the one line missing at steps[s] may as well be missing at another place nearby: the
// lines between, each read one entry line later (an earlier place) or earlier (a later place),
// cost no more than as aligned, and none of them leaves an entry line that it fits exactly.
// An empty line inserted at the other place gives another sheet, so neither is certain.
bool other_place_fits(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s) {
  constexpr size_t kNear = 4;
  for (int dir : {-1, 1}) {
    int here = 0, there = 0;
    for (size_t d = 1; d <= kNear; ++d) {
      // The step moved: before the missing one for an earlier place, from it on for a later.
      if (dir < 0 && d > s) break;
      const size_t t = dir < 0 ? s - d : s + d;
      if (t >= steps.size() || steps[t].kind != AlignStep::kMatch) break;
      const AlignStep& step = steps[t];
      const int moved = step.entry_line - dir;
      if (moved < 0 || moved >= kEntryLineCount) break;
      bool exact = false, unused = false;
      here += read_cost(sheet, step.physical, step.entry_line, &exact);
      if (exact) break;
      there += read_cost(sheet, step.physical, moved, &unused);
      if (there <= here) return true;
    }
  }
  return false;
}

// The column (from 1) of the first quote in physical line q that opens a name right behind a
// value, no separator between (two lines joined there), or 0.
size_t glued_quote(const Sheet& sheet, size_t q) {
  const std::string_view text = sheet.text_view(q);
  bool quoted = false;
  for (size_t at = 0; at < text.size();
       at += is_lead_byte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1) {
    if (text[at] != '"') continue;
    quoted = !quoted;
    if (quoted && at > 0 && text[at - 1] != ',' && text[at - 1] != ' ') return at + 1;
  }
  return 0;
}

}  // namespace tova
