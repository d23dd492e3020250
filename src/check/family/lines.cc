#include "check/family/lines.h"

#include <algorithm>

#include "check/family/lines_missing.h"
#include "check/family/lines_slots.h"
#include "check/terms.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Fewer shaped lines than this fitting their entry lines: the file is not an entry sheet.
constexpr int kFewestFitting = 12;

// Another reading of the header is taken only when its lines cost this much less.
constexpr int kHeaderGain = 50;

// A header without its second line, with its marker misspelt, given twice, or after other
// lines: its mend, and the alignment of the reading it stands for when that costs less.
Alignment header_mends(CheckSession& session, const Sheet& sheet,
                       const std::vector<LineShape>& shapes, size_t first, Alignment best,
                       const std::string& line_end, std::vector<Finding>* mends) {
  // A header: without its second line, or with its marker misspelt. Another reading of the
  // header is taken only when its lines cost kHeaderGain less, so a sheet that costs less than that
  // as it is read is not aligned again.
  const bool may_cost_less = best.cost >= kHeaderGain;
  if (first == 2 && sheet.line_count() > 1 && may_cost_less) {
    const Alignment shorter = align_lines(session, shapes, sheet, 1);
    if (shorter.cost + kHeaderGain <= best.cost) {
      Finding f = line_finding(sheet, 1, 1, RuleCode::kHeader,
                               tr("the header has no second line: tova drops the line after its "
                                  "marker 機体返却 with it, so the entry is read one line late; "
                                  "keep the header's second line (it may be empty)"));
      f.offset = sheet.begin(1);
      f.text = line_end;
      f.fixable = true;
      mends->push_back(f);
      best = shorter;
      // The inserted line stands for the header's second line; physical lines stay.
    }
  } else if (first == 0 && may_cost_less && sheet.line_count() > 2 && !fits_shape(0, shapes[0]) &&
             !shapes[0].empty && !shapes[1].header_marker && !shapes[2].header_marker) {
    const Alignment later = align_lines(session, shapes, sheet, 2);
    if (later.cost + kHeaderGain <= best.cost) {
      Finding f = line_finding(sheet, 0, 1, RuleCode::kHeader,
                               tr("the first two lines look like a header, but the first has no "
                                  "marker 機体返却, so tova reads them as the entry's first "
                                  "lines; write 機体返却 in the first line"));
      f.offset = 0;
      f.text = SJIS_HEADER_MARKER;
      f.fixable = true;
      mends->push_back(f);
      best = later;
    }
  }
  if (first >= 4) {
    // A header given twice: the loader drops both, the roster only the first.
    const bool repeated = first == 4 && sheet.text_view(2) == sheet.text_view(0) &&
                          sheet.text_view(3) == sheet.text_view(1);
    Finding f = line_finding(sheet, 2, 1, RuleCode::kHeader,
                             tr("the header is given again here: tova drops both headers, but "
                                "its roster drops only the first and reads the second as the "
                                "entry's first lines; remove the second"));
    f.length = sheet.begin(first) - sheet.begin(2);
    if (!repeated) f.why_not = tr("the two headers differ, so which one is surplus is not certain");
    f.fixable = f.why_not.empty();
    mends->push_back(f);
  }
  if (first == 0 && may_cost_less) {
    // Lines before a header: tova finds the header only on the first line.
    for (size_t q = 1; q < 4 && q + 2 < sheet.line_count(); ++q) {
      if (!shapes[q].header_marker) continue;
      const Alignment after = align_lines(session, shapes, sheet, q + 2);
      if (after.cost + kHeaderGain > best.cost) break;
      bool blank = true;
      for (size_t k = 0; k < q; ++k) blank = blank && shapes[k].empty;
      Finding f = line_finding(
          sheet, 0, 1, RuleCode::kExtraLine,
          tr_format("{1} before the header: tova looks for the header's marker 機体返却 on the "
                    "first line only, so it reads the header as the entry's first lines",
                    {q == 1 ? (blank ? tr("a blank line") : tr("a line"))
                            : tr_format("{1} lines", {std::to_string(q)})}));
      f.length = sheet.begin(q);
      if (!blank) f.why_not = tr("the lines hold text, so which are surplus is not certain");
      f.fixable = f.why_not.empty();
      mends->push_back(f);
      best = after;
      break;
    }
  }
  return best;
}

// A block of k extra lines from physical line p on, which tova reads as entry line read_as
// and on; a block pasted twice is seen only when the sheet is file, the file as it stands.
void extra_lines(const Sheet& sheet, size_t p, size_t k, int read_as, const std::string& later,
                 const std::string& file, std::vector<Finding>* mends) {
  bool blank = true;
  for (size_t q = p; q < p + k; ++q) blank = blank && sheet.text_view(q).empty();
  // A block that repeats the lines before it, as the file holds them.
  bool repeated = p >= k && sheet.bytes() == file;
  for (size_t q = p; repeated && q < p + k; ++q) {
    repeated = sheet.text_view(q) == sheet.text_view(q - k) && !sheet.text_view(q).empty();
  }
  std::string message;
  if (repeated) {
    message = tr_format(
        "the {1} lines before this one are pasted here again: tova reads "
        "this copy as {2} and every later line {3} late; remove the copy",
        {std::to_string(k), entry_line_role(read_as, p), later});
  } else if (k == 1) {
    message = blank ? tr_format(
                          "an extra blank line: tova reads it as {1} and every later "
                          "line one line late; remove it",
                          {entry_line_role(read_as, p)})
                    : tr_format(
                          "an extra line: tova reads it as {1} and every later line "
                          "one line late",
                          {entry_line_role(read_as, p)});
  } else {
    message = blank ? tr_format(
                          "{1} extra blank lines: tova reads the first as {2} and "
                          "every later line {3} late; remove them",
                          {std::to_string(k), entry_line_role(read_as, p), later})
                    : tr_format(
                          "{1} extra lines: tova reads the first as {2} and every "
                          "later line {3} late",
                          {std::to_string(k), entry_line_role(read_as, p), later});
  }
  Finding f = line_finding(sheet, p, 1, RuleCode::kExtraLine, message);
  f.length = sheet.next(p + k - 1) - sheet.begin(p);
  if (!blank && !repeated) {
    f.why_not = tr("the lines hold text, so which are surplus is not certain");
  }
  f.fixable = f.why_not.empty();
  mends->push_back(f);
}

// Entry lines steps[s] to steps[e - 1] missing before physical line p (or at the end).
void missing_lines(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s, size_t e,
                   const std::string& line_end, const std::string& later,
                   std::vector<Finding>* mends) {
  const AlignStep& step = steps[s];
  const size_t k = e - s;
  const size_t p = step.physical;
  bool unread = true;
  for (size_t q = s; q < e; ++q) unread = unread && is_unread_line(steps[q].entry_line);
  const bool at_end = p >= sheet.line_count();
  const size_t shown = at_end ? sheet.line_count() - 1 : p;
  std::string message =
      at_end ? tr_format(
                   "the sheet ends {1} early: {2} and what follows it are missing, "
                   "and tova reads them as empty",
                   {later, entry_line_role(step.entry_line, sheet.line_count())})
      : k == 1 ? tr_format(
                     "a line seems to be missing before this one, where {1} "
                     "belongs: tova reads this line as it and every later line one "
                     "line early",
                     {entry_line_role(step.entry_line, p)})
               : tr_format(
                     "{1} lines seem to be missing before this one, from {2} to "
                     "{3}: tova reads this line as the first of them and every "
                     "later line {1} lines early",
                     {std::to_string(k), entry_line_role(step.entry_line, p),
                      entry_line_role(steps[e - 1].entry_line, p + k - 1)});
  Finding f = line_finding(sheet, shown, 1, RuleCode::kMissingLine, message);
  if (at_end) {
    f.column = static_cast<int>(sheet.text_view(shown).size()) + 1;
    f.offset = sheet.bytes().size();
    std::string text = sheet.line_end(shown).empty() ? line_end : "";
    for (size_t q = 0; q < k; ++q) text += line_end;
    f.text = text;
  } else {
    for (size_t q = 0; q < k; ++q) f.text += line_end;
  }
  if (!unread) {
    f.why_not = k == 1 ? tr("what the missing line said is not known")
                       : tr("what the missing lines said is not known");
  } else if (k == 1 && other_place_fits(sheet, steps, s)) {
    f.why_not = tr("another line nearby may be the missing one, and what a line that tova "
                   "reads said is not known");
    // A line above holding two lines joined: breaking it is the likelier cause.
    for (size_t q = p; q > 0 && q + 4 > p; --q) {
      const size_t column = glued_quote(sheet, q - 1);
      if (column == 0) continue;
      f.why_not = tr_format("breaking line {1} in two before column {2} explains the sheet as "
                            "well: two lines seem joined there",
                            {std::to_string(q), std::to_string(column)});
      break;
    }
  }
  f.fixable = f.why_not.empty();
  mends->push_back(f);
}

// One line missing at steps[s], behind a line read as an entry line that it does not fit but
// that holds the values of that line and the next, the line end between them lost (the last
// value of the one run into the first of the other, or a comma in the line end's place): the
// finding that the two are joined into one, at that line, or false. Where the one ends is not
// certain, so it has no mend.
bool joined_lines(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s,
                  std::vector<Finding>* mends) {
  const int missing = steps[s].entry_line;
  for (size_t back = 1; back <= 2 && back <= s; ++back) {
    const AlignStep& step = steps[s - back];
    if (step.kind != AlignStep::kMatch || step.entry_line + static_cast<int>(back) != missing)
      return false;
    const int j = step.entry_line;
    const int a = values_read(j), b = values_read(j + 1);
    const LineShape shape = shape_of(sheet.text_view(step.physical));
    if (a == 0 || b == 0 || fits_shape(j, shape) || shape.values < a + b - 1 ||
        shape.values > a + b)
      continue;
    Finding f = line_finding(
        sheet, step.physical, 1, RuleCode::kMissingLine,
        tr_format("this line seems to be two lines joined into one, {1} and {2}, the line end "
                  "between them lost: tova reads the next line as {2} and every later line one "
                  "line early; break it in two where {2} begins",
                  {entry_line_role(j, step.physical), entry_line_role(j + 1, step.physical + 1)}));
    // The edit that puts the later lines back in their places, an empty line for the second
    // of the two: the later lines are judged so, though it is not made.
    f.offset = sheet.next(step.physical);
    f.text = sheet.usual_line_end();
    f.why_not = tr("where the first of the two lines ends is not certain");
    mends->push_back(f);
    return true;
  }
  return false;
}

// Physical line p broken in two where entry line step.entry_line belongs.
Finding split_line(const Sheet& sheet, const AlignStep& step) {
  const size_t p = step.physical;
  Finding f = line_finding(
      sheet, p, sheet.text_view(p).size() + 1, RuleCode::kSplitLine,
      tr_format("this line seems broken in two: tova reads its second half, the next line, "
                "as {1} and every later line one line late; join the two",
                {entry_line_role(step.entry_line + 1, p + 1)}));
  f.offset = sheet.end(p);
  f.length = sheet.next(p) - sheet.end(p);
  f.fixable = true;
  return f;
}

// Whether the join steps[s] of physical lines p and p + 1 comes right after a blank line p - 1
// that stands for an entry line tova does not read, and line p + 1 fits the joined lines'
// entry line as well on its own: then removing the blank line reads every line as the join
// does, and it is the blank line that is surplus.
bool blank_before_join(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s) {
  const AlignStep& join = steps[s];
  if (s == 0 || join.physical == 0) return false;
  const AlignStep& before = steps[s - 1];
  if (before.kind != AlignStep::kMatch || before.physical + 1 != join.physical ||
      !is_unread_line(before.entry_line) || !sheet.text_view(before.physical).empty())
    return false;
  const LineShape both = shape_of(sheet.text(join.physical) + sheet.text(join.physical + 1));
  return shape_cost(join.entry_line, shape_of(sheet.text_view(join.physical + 1))) <=
         shape_cost(join.entry_line, both);
}

// Whether the blank line at steps[s] is the designation line left empty below an emblem line
// folded in two: the emblem's second half, which holds the kills' or the draws' brackets or
// the debt's ： and no designation's marker, stands in the designation line's place, so the
// alignment takes the empty designation line for a blank line too many. Joining the halves puts
// every line back.
bool emblem_folded_above(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s) {
  const size_t p = steps[s].physical;
  if (s < 2 || p < 2 || !sheet.text_view(p).empty()) return false;
  const AlignStep& half = steps[s - 1];
  const AlignStep& emblem = steps[s - 2];
  if (half.kind != AlignStep::kMatch || emblem.kind != AlignStep::kMatch ||
      half.physical + 1 != p || emblem.physical + 2 != p ||
      emblem.entry_line != kEmblemLine || half.entry_line != kDesignationLine)
    return false;
  const std::string_view rest = sheet.text_view(p - 1);
  for (const char* mark :
       {SJIS_MARK_APPEAR, SJIS_MARK_ENEMY, SJIS_MARK_ALLIANCE, SJIS_MARK_FRIEND, SJIS_MARK_TEAM}) {
    if (rest.find(mark) != std::string_view::npos) return false;
  }
  const std::string both = sheet.text(p - 2) + sheet.text(p - 1);
  const bool emblem_part =
      shape_of(rest).emblem_brackets || rest.find(SJIS_DEBT_OPEN) != std::string_view::npos;
  return emblem_part && fits_shape(kEmblemLine, shape_of(both)) &&
         both.find(SJIS_EMBLEM_OPEN) != std::string::npos &&
         both.find(SJIS_KILLS_OPEN) != std::string::npos;
}

// Each block of lines left out or extra, each line broken in two and each two lines exchanged
// of the alignment a: one mend each; the lines of a weapon slot exchanged among themselves one
// mend for the slot.
void blocks(const Sheet& sheet, const Alignment& a, const std::string& line_end,
            const std::string& file, std::vector<Finding>* mends) {
  const std::vector<AlignStep>& steps = a.steps;
  const std::vector<SlotSteps> slots = slot_steps(steps, sheet.line_count());
  for (size_t s = 0; s < steps.size();) {
    const AlignStep& step = steps[s];
    // The lines of a weapon slot, judged as a whole.
    bool slot_told = false;
    for (const SlotSteps& slot : slots) {
      if (slot.begin != s || !slot_lines(sheet, steps, slot, mends)) continue;
      s = slot.end;
      slot_told = true;
    }
    if (slot_told) continue;
    if (step.kind == AlignStep::kMatch) {
      Finding exchange;
      if (exchanged_with_unread(sheet, steps, s, &exchange)) {
        mends->push_back(exchange);
        ++s;  // the pair's other line
      }
      ++s;
      continue;
    }
    size_t e = s + 1;
    if (step.kind == AlignStep::kExtra || step.kind == AlignStep::kMissing) {
      while (e < steps.size() && steps[e].kind == step.kind) ++e;
    }
    const size_t k = e - s;
    const size_t p = step.physical;
    // The entry line tova reads the first moved line as.
    const int read_as = step.entry_line;
    const std::string later = k == 1 ? tr("one line") : tr_format("{1} lines", {std::to_string(k)});
    switch (step.kind) {
      case AlignStep::kExtra:
        if (k == 1 && emblem_folded_above(sheet, steps, s)) {
          mends->push_back(split_line(sheet, steps[s - 2]));
          break;
        }
        extra_lines(sheet, p, k, read_as, later, file, mends);
        break;
      case AlignStep::kMissing:
        if (k > 1 || !joined_lines(sheet, steps, s, mends))
          missing_lines(sheet, steps, s, e, line_end, later, mends);
        break;
      case AlignStep::kJoin:
        // A blank line joined to its neighbour is a blank line too many: joining the two
        // and removing it give the same lines, and it is the blank line that is surplus.
        // So is a blank line just before the two that tova does not read anyway, where the
        // second fits the entry line alone: the first of them is then the line it skips.
        if (blank_before_join(sheet, steps, s)) {
          extra_lines(sheet, p - 1, 1, read_as - 1, later, file, mends);
        } else if (sheet.text_view(p).empty()) {
          extra_lines(sheet, p, 1, read_as, later, file, mends);
        } else if (sheet.text_view(p + 1).empty()) {
          extra_lines(sheet, p + 1, 1, read_as + 1, later, file, mends);
        } else {
          mends->push_back(split_line(sheet, step));
        }
        break;
      case AlignStep::kSwap:
        mends->push_back(exchanged_lines(sheet, p, step.entry_line));
        break;
      case AlignStep::kMatch:
        break;
    }
    s = e;
  }
}

// Whether the lines from physical line q on repeat the sheet's lines from its first on, to the
// last line with text (the copy of a sheet pasted twice), each line perhaps behind the quote
// mark > (and a blank) that a mail program puts in front of a copy quoted in a reply.
bool repeats_from_start(const Sheet& sheet, size_t q) {
  size_t last = sheet.line_count();
  while (last > q && sheet.text_view(last - 1).empty()) --last;
  if (last - q > q) return false;
  const bool quoted = last > q && sheet.text_view(q).substr(0, 1) == ">";
  for (size_t p = q; p < last; ++p) {
    std::string_view copy = sheet.text_view(p);
    if (quoted && copy.substr(0, 1) != ">") return false;
    if (quoted) copy.remove_prefix(copy.substr(0, 2) == "> " ? 2 : 1);
    if (copy != sheet.text_view(p - q)) return false;
  }
  return last > q;
}

// A second entry sheet after the entry lines that tova reads: one finding where it begins. The
// shapes past the alignment's lines are taken from the bytes, and only of the lines that a
// second sheet there would be: the empty lines before it are passed over unplaced.
bool second_sheet(const Sheet& sheet, const std::vector<LineShape>& shapes, const Alignment& a,
                  Finding* found) {
  size_t at = 0;
  size_t q = sheet.first_with_text(a.after, &at);
  if (q >= sheet.line_count()) return false;
  // The shapes of line q - 1 (the sheet's last, or an empty line) and of the lines of a sheet
  // from q on, a header's two lines with them: near[k] is the shape of line base + k.
  const size_t base = q > 0 ? q - 1 : q;
  std::vector<LineShape> near;
  if (q > 0) {
    near.push_back(q - 1 < shapes.size() ? shapes[q - 1]
                   : q > a.after          ? shape_of(std::string_view())
                                          : shape_of(sheet.text_view(q - 1)));
  }
  for (size_t p = q; p < sheet.line_count() && p < q + 2 + kEntryLineCount; ++p) {
    near.push_back(p < shapes.size() ? shapes[p] : shape_of(sheet.text_at(at)));
    at = sheet.after(at);
  }
  const LineShape& first = near[q - base];
  // The second sheet may begin on the first sheet's last line when that had no line end.
  size_t start = first.header_marker ? q + 2 : q;
  if (shape_score(near, start - base) < 3 * kFewestFitting / 2) {
    if (q == 0 || shape_score(near, q - 1 - base) < 3 * kFewestFitting / 2) return false;
    start = --q;
  }
  // The sheet pasted twice, the copy line for line what tova has read already, perhaps
  // behind a line or two that part the copies (a line of dashes): tova reads the first copy
  // as it stands and none of the second, so the report is the sheet's.
  for (size_t from = q; from <= q + 2 && from < sheet.line_count(); ++from) {
    if (repeats_from_start(sheet, from)) return false;
  }
  // A fact of the whole file: which of the two sheets was meant only the game master knows.
  Finding f = line_finding(sheet, 0, 1, RuleCode::kSecondSheet,
                           tr_format("the file holds a second entry sheet, from line {1} on, "
                                     "after the {2} lines that tova reads: tova reads none of it; "
                                     "give each sheet a file of its own",
                                     {std::to_string(q + 1), std::to_string(kEntryLineCount)}));
  f.why_not = tr("which sheet was meant is not known");
  *found = f;
  return true;
}

// A paste cut off after its first lines and the whole sheet pasted after it: the lines from
// physical line q on repeat the k lines from first on that stand before them, and go on past
// them as a sheet of their own. tova reads the cut copy and the whole sheet's first lines as
// the entry; removing the cut copy leaves the whole sheet, line for line: one finding, where
// the whole sheet begins.
bool cut_copy(const Sheet& sheet, size_t first, Finding* found) {
  const size_t count = sheet.line_count();
  for (size_t k = 4; k < static_cast<size_t>(kEntryLineCount); ++k) {
    const size_t q = first + k;
    if (q + k >= count || sheet.text_view(q).empty() ||
        sheet.text_view(q) != sheet.text_view(first))
      continue;
    bool same = true;
    for (size_t i = 1; same && i < k; ++i) {
      same = sheet.text_view(first + i) == sheet.text_view(q + i);
    }
    if (!same) continue;
    // The copy goes on past the cut, and its lines fit an entry sheet's where they stand.
    std::vector<LineShape> near;
    for (size_t p = q; p < count && p < q + kEntryLineCount; ++p) {
      near.push_back(shape_of(sheet.text_view(p)));
    }
    bool goes_on = false;
    for (size_t p = q + k; !goes_on && p < count; ++p) goes_on = !sheet.text_view(p).empty();
    if (!goes_on || shape_score(near, 0) < 3 * kFewestFitting / 2) continue;
    Finding f = line_finding(
        sheet, q, 1, RuleCode::kExtraLine,
        tr_format("the sheet is cut off after {1} lines, and the whole sheet begins again "
                  "here: tova reads the cut lines and the first lines of this one as the "
                  "entry, every line of this one {1} lines late; remove the {1} cut lines",
                  {std::to_string(k)}));
    f.offset = sheet.begin(first);
    f.length = sheet.begin(q) - sheet.begin(first);
    f.fixable = true;
    *found = f;
    return true;
  }
  return false;
}

// What the report shows cut although the sheet is right as written: names longer than their

}  // namespace

// Lines longer than tova reads in one: each cut to its first kLongestLineRead bytes. The lines
// are read by their bytes, unplaced: a file of many lines is looked at once here.
std::vector<Finding> long_line_mends(const std::string& base) {
  std::vector<Finding> mends;
  const Sheet sheet(base);
  size_t at = 0;
  for (size_t p = 0; p < sheet.line_count(); ++p, at = sheet.after(at)) {
    const std::string_view line = sheet.text_at(at);
    if (line.size() <= static_cast<size_t>(kLongestLineRead)) continue;
    std::string text(line);
    const size_t length = text.size();
    sjis_cut(text, kLongestLineRead);
    Finding f;
    f.line = static_cast<int>(p) + 1;
    f.column = static_cast<int>(text.size()) + 1;
    f.code = RuleCode::kLongLine;
    f.message = tr_format(
        "the line is {1} bytes long, more than the {2} that tova reads as one "
        "line: it reads the rest as further lines and every later line moves "
        "down",
        {std::to_string(length), std::to_string(kLongestLineRead)});
    f.offset = at + text.size();
    f.length = length - text.size();
    f.why_not = tr_format("cutting the line would lose what stands past its byte {1}",
                          {std::to_string(kLongestLineRead)});
    mends.push_back(f);
  }
  return mends;
}

bool double_spaced(const Sheet& sheet, Finding* found, std::string* undoubled) {
  // Every second line blank, for at least as many lines as a sheet has, and text on most of
  // the others: the blank lines the sheet holds of its own stand doubled among them.
  const size_t count = sheet.line_count();
  if (count < 2 * static_cast<size_t>(kEntryLineCount) - 1) return false;
  size_t filled = 0;
  for (size_t p = 0; p < count; ++p) {
    if (p % 2 == 1 && !sheet.text_view(p).empty()) return false;
    if (p % 2 == 1 && p + 1 == count && sheet.line_end(p).empty()) return false;
    filled += p % 2 == 0 && !sheet.text_view(p).empty();
  }
  if (filled * 2 < static_cast<size_t>(kEntryLineCount)) return false;
  undoubled->clear();
  for (size_t p = 0; p < count; p += 2) {
    undoubled->append(sheet.bytes(), sheet.begin(p), sheet.next(p) - sheet.begin(p));
  }
  Finding f = line_finding(
      sheet, 1, 1, RuleCode::kExtraLine,
      tr_format("the sheet is double-spaced: a blank line follows each of its lines, so tova "
                "reads the blank lines as entry lines and every line in another place; remove "
                "the {1} blank lines between the lines",
                {std::to_string(count / 2)}));
  f.offset = 0;
  f.length = sheet.bytes().size();
  f.text = *undoubled;
  f.fixable = true;
  *found = f;
  return true;
}

LineFindings line_findings(CheckSession& session, const Sheet& sheet,
                           const std::vector<LineShape>& shapes, size_t first,
                           const Alignment& aligned, const std::string& file) {
  LineFindings found;
  std::vector<Finding> mends;
  const std::string line_end = sheet.usual_line_end();
  Finding cut;
  if (cut_copy(sheet, first, &cut)) {
    found.mends.push_back(cut);
    return found;
  }
  const Alignment best = header_mends(session, sheet, shapes, first, aligned, line_end, &mends);
  blocks(sheet, best, line_end, file, &mends);
  found.second_sheet = second_sheet(sheet, shapes, best, &found.second);
  found.mends = mends;
  std::stable_sort(found.mends.begin(), found.mends.end(),
                   [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
  return found;
}

}  // namespace tova
