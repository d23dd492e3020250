#include "check/mend_certainty.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "check/comparison.h"
#include "check/line_shapes.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// A line with text that tova reads past the sheet costs as much as a line that fits nowhere.
constexpr int kPastTheSheet = 100;

}  // namespace

int misfit_from(CheckSession& session, const std::string& before, const std::string& after,
                int first, int* physical);
int cost_of_line(CheckSession& session, const std::string& bytes, int physical);

namespace {
// Lines after the sheet that are looked at: a block pasted twice pushes the last lines there.
constexpr int kPastLines = 40;
// Other edits of the line structure are looked for this many lines before and after a mend's.
constexpr size_t kNear = 12;
// Rounds of judging at most; each drops at least one mend.
constexpr int kRounds = 8;

bool moves_lines(RuleCode code) {
  switch (code) {
    case RuleCode::kLongLine:
    case RuleCode::kMissingLine:
    case RuleCode::kExtraLine:
    case RuleCode::kSplitLine:
    case RuleCode::kLinesExchanged:
    case RuleCode::kHeader:
      return true;
    default:
      return false;
  }
}

bool whole_file(const Finding& f, size_t size) {
  return size > 0 && f.offset == 0 && f.length == size;
}

// Whether two edits of the same bytes would touch the same bytes.
bool overlap(const Finding& a, const Finding& b) {
  if (a.offset == b.offset) return true;
  const Finding& first = a.offset < b.offset ? a : b;
  const Finding& second = a.offset < b.offset ? b : a;
  return first.offset + first.length > second.offset;
}

// An edit of the line structure that could stand for a mend, and how a game master is told
// of it.
struct Alternative {
  Finding edit;
  std::string what;
  int slack = 0;  // how much worse than the mend it may fit and still count as fitting as well
};

// Two lines joined where the first ends inside a double-quoted value or in a comma, or the
// second begins with a comma: the likeliest sign of a line broken in two, so the join counts
// as fitting as well as a mend that fits one value better.
constexpr int kBrokenLineSlack = 15;

std::string number(size_t physical) { return std::to_string(physical + 1); }

size_t character_width(std::string_view text, size_t at) {
  return is_lead_byte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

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

// The lines an edit affects in the bytes with every mend of a round made.
struct Reach {
  int first = 0;  // the lines (from 1) that hold what it put in, or stand where it removed
  int last = 0;
  int moved_to = 0;  // and the lines after them up to this one, which it moves
};

class Judge {
 public:
  Judge(CheckSession& session, std::string_view bytes, const std::string& label, EntryCheck* check)
      : session_(session), bytes_(bytes), label_(label), check_(*check), file_(bytes_) {}

  void run() {
    std::vector<size_t> round = chosen();
    for (int r = 0; r < kRounds && !round.empty(); ++r) {
      std::vector<std::pair<size_t, std::string>> failed = judged(round);
      if (failed.empty()) return;
      drop(failed, &round);
    }
    for (size_t i : round) {
      demote(i, tr("the mends of this sheet depend on one another too much to check each, so "
                   "they are left to the game master"));
    }
  }

 private:
  // The fixable findings whose edits --fix makes together: in the order of their offsets, none
  // overlapping one before it.
  std::vector<size_t> chosen() const {
    std::vector<size_t> order;
    for (size_t i = 0; i < check_.findings.size(); ++i) {
      if (check_.findings[i].fixable) order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return check_.findings[a].offset < check_.findings[b].offset;
    });
    std::vector<size_t> out;
    size_t at = 0;
    for (size_t i : order) {
      const Finding& f = check_.findings[i];
      if (f.offset < at && !out.empty()) continue;
      out.push_back(i);
      at = f.offset + f.length;
    }
    return out;
  }

  std::string mended(const std::vector<size_t>& round, size_t skip = SIZE_MAX,
                     const Finding* instead = nullptr) const {
    std::vector<const Finding*> edits;
    for (size_t i : round) {
      if (i != skip) edits.push_back(&check_.findings[i]);
    }
    if (instead != nullptr) edits.push_back(instead);
    return with_mends(bytes_, edits);
  }

  // The bytes with the round's mends made but mend i, and edit made instead of it and of the
  // mends on the lines that edit touches: a join of two lines stands for the quote that a
  // value mend closes on the first one as well.
  std::string mended_instead(const std::vector<size_t>& round, size_t i,
                             const Finding& edit) const {
    const size_t first = file_.begin(file_.line_of(edit.offset));
    const size_t last = file_.line_of(edit.offset + edit.length);
    const size_t end = last < file_.line_count() ? file_.next(last) : bytes_.size();
    std::vector<const Finding*> edits;
    for (size_t k : round) {
      const Finding& f = check_.findings[k];
      const bool touched = f.offset + f.length >= first && f.offset <= end;
      if (k != i && !touched && !overlap(f, edit)) edits.push_back(&f);
    }
    edits.push_back(&edit);
    return with_mends(bytes_, edits);
  }

  Reach reach(const std::vector<size_t>& round, size_t i, const Sheet& after) const {
    const Finding& m = check_.findings[i];
    Reach r;
    if (whole_file(m, bytes_.size())) {
      r.first = 1;
      r.last = INT_MAX;
      r.moved_to = INT_MAX;
      return r;
    }
    // Where its text stands once the mends before it have been made.
    long long at = static_cast<long long>(m.offset);
    for (size_t k : round) {
      const Finding& e = check_.findings[k];
      if (e.offset < m.offset) {
        at += static_cast<long long>(e.text.size()) - static_cast<long long>(e.length);
      }
    }
    const size_t begin = static_cast<size_t>(std::max(0LL, at));
    const size_t end = m.text.empty() ? begin : begin + m.text.size() - 1;
    r.first = static_cast<int>(after.line_of(begin)) + 1;
    r.last = static_cast<int>(after.line_of(end)) + 1;
    r.moved_to = moves_lines(m.code) ? INT_MAX : r.last;
    return r;
  }

  // What a finding tells of its fault, without the difference of the report that its stage
  // adds behind it in parentheses (another mend can change that).
  static std::string_view told(std::string_view message) {
    if (message.empty() || message.back() != ')') return message;
    const size_t open = message.rfind(" (");
    return open == std::string_view::npos ? message : message.substr(0, open);
  }

  // The text of line (from 1) of sheet, or "" past its end.
  static std::string_view line_text(const Sheet& sheet, int line) {
    const size_t p = static_cast<size_t>(line - 1);
    return line > 0 && p < sheet.line_count() ? sheet.text_view(p) : std::string_view();
  }

  // The faults that the sheet as checked again shows on the lines mend i reaches and that
  // were not there before: the first one's line and rule, or 0.
  int new_fault(const std::vector<size_t>& round, size_t i, const std::vector<Reach>& reaches,
                const EntryCheck& again, const Sheet& after, RuleCode* code) const {
    const Finding& m = check_.findings[i];
    const Reach& own = reaches[i];
    const bool whole = whole_file(m, bytes_.size());
    for (const Finding& f : again.findings) {
      if (f.line < own.first || f.line > own.moved_to) continue;
      if (whole) {
        // The lines of a sheet put right as a whole (one saved double-spaced): what its
        // values hold was hidden behind its lines, and it is the lines that must be right.
        if (moves_lines(m.code) && !moves_lines(f.code)) continue;
        bool before = false;
        for (const Finding& g : check_.findings) {
          before = before || (&g != &m && g.code == f.code && g.line == f.line);
        }
        if (!before) {
          *code = f.code;
          return f.line;
        }
        continue;
      }
      if (f.line <= own.last && !moves_lines(m.code)) {
        // A line the mend wrote keeps only faults that it had before, as they were told. (The
        // faults of the values were found on the lines as their mends put them, so a line
        // that a mend of the lines wrote is judged as a moved one, by its text.)
        const int was = static_cast<int>(file_.line_of(m.offset)) + 1 + (f.line - own.first);
        bool before = false;
        for (const Finding& g : check_.findings) {
          before = before || (g.code == f.code && g.line == was && &g != &m &&
                              told(g.message) == told(f.message));
        }
        if (!before) {
          *code = f.code;
          return f.line;
        }
        continue;
      }
      // A line it moved: a line another mend wrote is that mend's to answer for; any other
      // line keeps only the faults it had before.
      bool written = false;
      for (size_t k : round) {
        if (f.line <= own.last) break;
        written = written || (k != i && !whole_file(check_.findings[k], bytes_.size()) &&
                              f.line >= reaches[k].first && f.line <= reaches[k].last);
      }
      if (written) continue;
      // The faults of the values were found with the mends of the lines made, so a line that
      // a mend of the lines moves counts as having had a fault before only where it stood at
      // the same line already; a fault with a mend of its own is no sign of lines out of place.
      if (moves_lines(m.code) && f.fixable) continue;
      const std::string_view text = line_text(after, f.line);
      bool before = false;
      for (const Finding& g : check_.findings) {
        before = before || (g.code == f.code && line_text(file_, g.line) == text &&
                            (!moves_lines(m.code) || g.line == f.line));
      }
      if (!before) {
        *code = f.code;
        return f.line;
      }
    }
    return 0;
  }

  // The round's mends that are not certain, each with why.
  std::vector<std::pair<size_t, std::string>> judged(const std::vector<size_t>& round) {
    std::vector<std::pair<size_t, std::string>> failed;
    const std::string all = mended(round);
    const EntryCheck again = found_entry_check(session_, all, label_);
    const Sheet after(all);
    const int cost = reading_cost(session_, all);
    std::vector<Reach> reaches(check_.findings.size());
    for (size_t i : round) reaches[i] = reach(round, i, after);
    std::string report;  // of all, made when first asked for
    for (size_t i : round) {
      const Finding& m = check_.findings[i];
      const bool whole = whole_file(m, bytes_.size());
      const bool lines = moves_lines(m.code) || m.code == RuleCode::kLineEnds;
      RuleCode code = m.code;
      if (const int line = new_fault(round, i, reaches, again, after, &code)) {
        failed.emplace_back(i, tr_format("checked again after the mend, the sheet shows a fault "
                                         "at line {1} ({2}) that it did not show before, so the "
                                         "mend is not certain",
                                         {std::to_string(line), rule_code_text(code)}));
        continue;
      }
      // A mend of the lines is right only together with the lines after it: a fault of the
      // lines left there unmended means the alignment that the mend belongs to is not settled.
      if (moves_lines(m.code) && !whole) {
        int unsettled = 0;
        for (const Finding& f : again.findings) {
          if (unsettled == 0 && moves_lines(f.code) && f.line >= reaches[i].first) {
            unsettled = f.line;
            code = f.code;
          }
        }
        if (unsettled > 0) {
          failed.emplace_back(i, tr_format("the lines after it are not settled: the {1} at line "
                                           "{2} is left unmended, so the mend may belong to "
                                           "another reading of the lines",
                                           {rule_code_text(code), std::to_string(unsettled)}));
          continue;
        }
      }
      // Nor may a mend of the lines leave a line that tova reads behind it where it fits
      // nowhere (an empty line put in where the engine belongs).
      if (moves_lines(m.code) && !whole) {
        int physical = 0;
        const int j = misfit_from(session_, bytes_, all, reaches[i].first, &physical);
        if (j >= 0) {
          failed.emplace_back(
              i, tr_format("after the mend, tova reads {1} from a line that does not fit it, so "
                           "the mend is not certain",
                           {entry_line_role(j, static_cast<size_t>(physical - 1))}));
          continue;
        }
      }
      // The mend must not take tova's reading of the lines further from the entry lines; a
      // mend of the lines must bring it nearer. A header given twice is read right by the
      // loader either way (only the roster reads it wrong).
      const int without = reading_cost(session_, mended(round, i));
      const bool nearer = lines && m.code != RuleCode::kHeader ? cost < without : cost <= without;
      if (!nearer) {
        failed.emplace_back(i, tr("with the mend, tova reads the sheet's lines no nearer to the "
                                  "entry lines they were written for, so the mend is not "
                                  "certain"));
        continue;
      }
      if (whole) continue;
      const size_t p = file_.line_of(m.offset);
      if (!moves_lines(m.code)) {
        // A mend on a line that a mend of the round joins to the next was found on the line's
        // halves: once they are one, what it mends may be none (the first byte of a character
        // whose second byte stands on the next line).
        int joined_at = 0;
        for (size_t k : round) {
          const Finding& e = check_.findings[k];
          if (e.code == RuleCode::kSplitLine && (e.line == m.line || e.line + 1 == m.line)) {
            joined_at = e.line;
          }
        }
        if (joined_at > 0) {
          bool still = false;
          for (const Finding& f : found_entry_check(session_, mended(round, i), label_).findings)
            still = still || f.code == m.code;
          if (!still) {
            failed.emplace_back(
                i, tr_format("once lines {1} and {2} are joined, this is no fault",
                             {std::to_string(joined_at), std::to_string(joined_at + 1)}));
            continue;
          }
        }
        // A value mend where the line joined to a neighbour fits better: the line may be one
        // broken in two, and the mend would close what broke.
        // The line with the next one is named before the line with the one before it.
        int best = cost;
        size_t joined = 0;
        for (size_t q : {p, p - 1}) {
          if (q > p || q + 1 >= file_.line_count()) continue;
          Finding join;
          join.offset = file_.end(q);
          join.length = file_.next(q) - file_.end(q);
          if (!fits_beside(round, i, join)) continue;
          const int c = reading_cost(session_, mended(round, i, &join));
          if (c < best) {
            best = c;
            joined = q + 1;
          }
        }
        if (joined > 0) {
          failed.emplace_back(
              i, tr_format("joining lines {1} and {2} fits the sheet's lines better: the line "
                           "may be one broken in two, so the mend is not certain",
                           {std::to_string(joined), std::to_string(joined + 1)}));
          continue;
        }
        // Nor where the mended line still fits nowhere on its place and the line exchanged
        // with a neighbour fits better: the line may stand in the other's place (a note above
        // the pilot line written below it), and the mend would dress it as the line it is not.
        size_t exchanged = 0;
        const bool misfit = cost_of_line(session_, all, reaches[i].first) >= kPastTheSheet;
        for (size_t q : {p, p - 1}) {
          if (!misfit) break;
          if (q > p || q + 1 >= file_.line_count()) continue;
          Finding swap;
          swap.offset = file_.begin(q);
          swap.length = file_.end(q + 1) - file_.begin(q);
          swap.text = file_.text(q + 1) + file_.line_end(q) + file_.text(q);
          const int c = reading_cost(session_, mended_instead(round, i, swap));
          if (c < best) {
            best = c;
            exchanged = q + 1;
          }
        }
        if (exchanged > 0) {
          failed.emplace_back(
              i, tr_format("exchanging lines {1} and {2} fits the sheet's lines better: the "
                           "line may stand in its neighbour's place, so the mend is not certain",
                           {std::to_string(exchanged), std::to_string(exchanged + 1)}));
        }
        continue;
      }
      // A mend of the lines: no other edit of the lines near it fits as well and gives
      // another report.
      size_t k = 1;
      if (m.code == RuleCode::kExtraLine) {
        const Sheet removed(std::string(bytes_.substr(m.offset, m.length)));
        k = std::max<size_t>(1, removed.line_count());
      } else if (m.code == RuleCode::kMissingLine) {
        k = std::max<size_t>(1, static_cast<size_t>(std::count(m.text.begin(), m.text.end(), '\n')));
      }
      const int likeliness = edit_class(m);
      std::vector<Alternative> others = alternatives_near(file_, p, k);
      if (m.code == RuleCode::kExtraLine) {
        for (Alternative& a : repeated_blocks(file_, k)) others.push_back(std::move(a));
      }
      for (const Alternative& a : others) {
        if (edit_class(a.edit) > likeliness || a.edit.offset + a.edit.length > bytes_.size())
          continue;
        if (a.edit.offset == m.offset && a.edit.length == m.length && a.edit.text == m.text)
          continue;  // the mend itself
        const std::string other = mended_instead(round, i, a.edit);
        if (other == all || reading_cost(session_, other) > cost + a.slack) continue;
        if (report.empty()) report = remembered_projection(session_, all, label_);
        if (remembered_projection(session_, other, label_) == report) continue;
        if (found_entry_check(session_, other, label_).findings.size() > again.findings.size())
          continue;
        failed.emplace_back(i, tr_format("{1} instead fits the sheet's lines as well and gives "
                                         "another report, so which of the two was meant is not "
                                         "certain",
                                         {a.what}));
        break;
      }
    }
    return failed;
  }

  // How likely an edit of the lines is, the likeliest 0: removing a block of lines that the
  // sheet holds again elsewhere (pasted twice, or one of two empty weapon slots) is 0;
  // removing blank lines, putting in empty lines, joining, exchanging and a header's mend are
  // 1; removing other lines with text is 2.
  int edit_class(const Finding& edit) const {
    if (edit.length == 0 || !edit.text.empty()) return 1;
    const size_t first = file_.line_of(edit.offset);
    const size_t end = file_.line_of(edit.offset + edit.length - 1) + 1;
    if (edit.offset != file_.begin(first) || first >= file_.line_count()) return 1;  // a join
    const size_t k = end - first;
    for (size_t o = 0; o + k <= file_.line_count(); ++o) {
      if (o == first) continue;
      bool same = true;
      for (size_t i = 0; same && i < k; ++i) {
        same = !file_.text_view(first + i).empty() &&
               file_.text_view(first + i) == file_.text_view(o + i);
      }
      if (same) return 0;
    }
    for (size_t q = first; q < end; ++q) {
      if (!file_.text_view(q).empty()) return 2;
    }
    return 1;
  }

  // Whether edit can stand for mend i among the round's other mends.
  bool fits_beside(const std::vector<size_t>& round, size_t i, const Finding& edit) const {
    if (edit.offset + edit.length > bytes_.size()) return false;
    for (size_t k : round) {
      if (k != i && overlap(check_.findings[k], edit)) return false;
    }
    return true;
  }

  void demote(size_t i, const std::string& why) {
    Finding& f = check_.findings[i];
    f.fixable = false;
    f.why_not = why;
  }

  // The failed mends are not made; nor are those on the lines that a failed mend of the lines
  // would have put back in their places.
  void drop(const std::vector<std::pair<size_t, std::string>>& failed, std::vector<size_t>* round) {
    for (const auto& [i, why] : failed) demote(i, why);
    for (const auto& [i, why] : failed) {
      const Finding& m = check_.findings[i];
      if (!moves_lines(m.code)) continue;
      for (size_t k : *round) {
        Finding& f = check_.findings[k];
        if (!f.fixable || f.line <= m.line) continue;
        demote(k, tr_format("it stands behind the {1} at line {2}, which is not mended, so tova "
                            "reads this line in another place",
                            {rule_code_text(m.code), std::to_string(m.line)}));
      }
    }
    std::vector<size_t> left;
    for (size_t k : *round) {
      if (check_.findings[k].fixable) left.push_back(k);
    }
    round->swap(left);
  }

  CheckSession& session_;
  const std::string bytes_;
  const std::string& label_;
  EntryCheck& check_;
  const Sheet file_;
};

}  // namespace

namespace {

// What tova reads as each entry line: where it begins, its text and how well it fits.
struct ReadLine {
  int physical = 0;  // the line of the file, from 1
  std::string text;
  int cost = 0;
};

// The entry lines as tova reads bytes, and the loader's trace of them.
std::vector<ReadLine> read_lines(CheckSession& session, const std::string& bytes,
                                 LoadTrace* trace) {
  LineTable& table = session.reading_table();
  load_entry_bytes(bytes.data(), bytes.size(), table, trace);
  std::vector<ReadLine> lines(kEntryLineCount);
  for (int j = 0; j < kEntryLineCount; ++j) {
    const size_t length = static_cast<size_t>(std::max(0, trace->slots[j].length));
    std::string_view text(table.lines[j], std::min(length, static_cast<size_t>(kLineSlotSize - 1)));
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    ReadLine& line = lines[static_cast<size_t>(j)];
    line.physical = trace->slots[j].physical_line;
    line.text = std::string(text);
    line.cost = shape_cost(j, remembered_shape(session, text));
  }
  return lines;
}

}  // namespace

// The first entry line (or -1) that tova reads from the lines of after at or past the line
// first (from 1), that fits nowhere there, and that tova did not read so from before.
int misfit_from(CheckSession& session, const std::string& before, const std::string& after,
                int first, int* physical) {
  LoadTrace trace;
  const std::vector<ReadLine> was = read_lines(session, before, &trace);
  const std::vector<ReadLine> now = read_lines(session, after, &trace);
  for (int j = 0; j < kEntryLineCount; ++j) {
    const ReadLine& line = now[static_cast<size_t>(j)];
    if (line.physical < first || line.cost < kPastTheSheet || is_unread_line(j)) continue;
    if (j > 0 && now[static_cast<size_t>(j - 1)].physical == line.physical) continue;  // past the end
    const ReadLine& old = was[static_cast<size_t>(j)];
    if (old.text == line.text && old.cost >= kPastTheSheet) continue;
    *physical = line.physical;
    return j;
  }
  return -1;
}

// The shape cost of the entry line that tova reads from the line physical (from 1) of bytes,
// or 0 when tova reads none from it.
int cost_of_line(CheckSession& session, const std::string& bytes, int physical) {
  LoadTrace trace;
  for (const ReadLine& line : read_lines(session, bytes, &trace)) {
    if (line.physical == physical) return line.cost;
  }
  return 0;
}

namespace {

int reading_cost_of(CheckSession& session, const std::string& bytes) {
  LoadTrace trace;
  int cost = 0;
  for (const ReadLine& line : read_lines(session, bytes, &trace)) cost += line.cost;
  // The lines after the last one tova reads, split as tova splits them: CRs dropped, a 0x1A
  // ends the text.
  const int last = trace.slots[kEntryLineCount - 1].physical_line;
  int line = 1;
  bool text = false;
  for (size_t i = 0; i < bytes.size() && line <= last + kPastLines; ++i) {
    const char c = bytes[i];
    if (c == '\x1a') break;
    if (c == '\n') {
      if (text && line > last) cost += kPastTheSheet;
      ++line;
      text = false;
    } else if (c != '\r') {
      text = true;
    }
  }
  if (text && line > last && line <= last + kPastLines) cost += kPastTheSheet;
  return cost;
}

}  // namespace

int reading_cost(CheckSession& session, const std::string& bytes) {
  // The judge of a sheet's mends asks for the cost of each reading with a mend left out, and
  // --fix's rounds ask again: a sheet no longer than tova reads is kept with its cost, the key
  // written out and the cost's bytes after it.
  constexpr size_t kKeptSize = (kEntryLineCount + 2) * static_cast<size_t>(kLineSlotSize);
  if (!session.remembers() || bytes.size() > kKeptSize) return reading_cost_of(session, bytes);
  std::string& key = session.scratch_key();
  session.key('c', bytes).write(&key);
  std::string& slot = session.cost_slot(std::hash<std::string>()(key));
  int cost = 0;
  if (slot.size() == key.size() + sizeof cost && slot.compare(0, key.size(), key) == 0) {
    std::memcpy(&cost, slot.data() + key.size(), sizeof cost);
    return cost;
  }
  // The key is copied before the reading, which may write another key over it.
  slot.assign(key);
  cost = reading_cost_of(session, bytes);
  slot.append(reinterpret_cast<const char*>(&cost), sizeof cost);
  return cost;
}

void keep_certain_mends(CheckSession& session, std::string_view bytes, const std::string& label,
                        EntryCheck* check) {
  bool any = false;
  for (const Finding& f : check->findings) any = any || f.fixable;
  if (!any) return;
  Judge(session, bytes, label, check).run();
}

}  // namespace tova
