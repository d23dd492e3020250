#include "check/mend_certainty.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "check/comparison.h"
#include "check/line_edits.h"
#include "check/line_shapes.h"
#include "check/mend_groups.h"
#include "check/reading_cost.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/sjis_chars.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Rounds of judging at most; each drops at least one mend.
constexpr int kRounds = 8;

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

  // What a round's judging looks at: the bytes with all its mends made, checked again, their
  // reading cost, the lines each mend reaches and the report (made when first asked for).
  struct Round {
    std::string all;
    EntryCheck again;
    std::unique_ptr<Sheet> after;
    int cost = 0;
    std::vector<Reach> reaches;
    std::string report;
  };

  // The round's mends that are not certain, each with why.
  std::vector<std::pair<size_t, std::string>> judged(const std::vector<size_t>& round) {
    Round r;
    r.all = mended(round);
    r.again = found_entry_check(session_, r.all, label_);
    r.after = std::make_unique<Sheet>(r.all);
    r.cost = reading_cost(session_, r.all);
    r.reaches.resize(check_.findings.size());
    for (size_t i : round) r.reaches[i] = reach(round, i, *r.after);
    std::vector<std::pair<size_t, std::string>> failed;
    for (size_t i : round) {
      std::string why = doubt(round, i, r);
      if (!why.empty()) failed.emplace_back(i, std::move(why));
    }
    indented_alike(round, r, &failed);
    return failed;
  }

  // The blanks and tabs that a mend takes from the start of a line and no more, or "": the
  // mends that take the same ones are of one cause, lines indented alike (a sheet indented as
  // a whole), and are made all or none.
  std::string indentation_taken(const Finding& f) const {
    if (f.length == 0 || !f.text.empty()) return "";
    const size_t p = file_.line_of(f.offset);
    if (p >= file_.line_count() || file_.begin(p) != f.offset || f.offset + f.length > file_.end(p))
      return "";
    const std::string_view cut = std::string_view(bytes_).substr(f.offset, f.length);
    for (size_t k = 0; k < cut.size();) {
      if (cut[k] == '\t' || cut[k] == ' ') {
        ++k;
      } else if (is_blank_at(cut, k)) {
        k += 2;
      } else {
        return "";
      }
    }
    return std::string(cut);
  }

  // The round's mends that take one indentation from their lines stand or fall together: one
  // of them in doubt takes the others with it, and so does a line of the mended sheet still
  // indented alike where taking the indentation changes tova's report (a line that no finding
  // named, or whose mend was dropped before). Mended one by one, each such mend is right on
  // its own line, and the sheet would be left half indented and read wrong.
  void indented_alike(const std::vector<size_t>& round, Round& r,
                      std::vector<std::pair<size_t, std::string>>* failed) {
    std::vector<std::string> done;
    for (size_t i : round) {
      const std::string key = indentation_taken(check_.findings[i]);
      if (key.empty() || std::find(done.begin(), done.end(), key) != done.end()) continue;
      done.push_back(key);
      std::vector<size_t> members;
      for (size_t k : round) {
        if (indentation_taken(check_.findings[k]) == key) members.push_back(k);
      }
      std::string why;
      for (const auto& [k, reason] : *failed) {
        if (why.empty() && std::find(members.begin(), members.end(), k) != members.end()) {
          why = tr_format("line {1} is indented alike and its mend is not certain; lines "
                          "indented alike are mended all or none",
                          {std::to_string(check_.findings[k].line)});
        }
      }
      const int left = why.empty() ? indented_left(key, r) : 0;
      if (left > 0) {
        why = tr_format("line {1} is indented alike and tova misreads it, but it is not "
                        "mended; lines indented alike are mended all or none",
                        {std::to_string(left)});
      }
      if (why.empty()) continue;
      for (size_t k : members) {
        bool in = false;
        for (const auto& f : *failed) in = in || f.first == k;
        if (!in) failed->emplace_back(k, why);
      }
    }
  }

  // The first line (from 1) of the mended sheet that still begins with key and whose reading
  // by tova changes once key is taken from it, or 0.
  int indented_left(const std::string& key, Round& r) {
    const Sheet& after = *r.after;
    std::vector<size_t> left;
    for (size_t q = 0; q < after.line_count(); ++q) {
      const std::string_view text = after.text_view(q);
      if (text.size() > key.size() && text.substr(0, key.size()) == key) left.push_back(q);
    }
    if (left.empty()) return 0;
    if (r.report.empty()) r.report = remembered_projection(session_, r.all, label_);
    auto without = [&](const std::vector<size_t>& lines) {
      std::string bytes = r.all;
      for (size_t k = lines.size(); k-- > 0;) bytes.erase(after.begin(lines[k]), key.size());
      return remembered_projection(session_, bytes, label_) != r.report;
    };
    if (!without(left)) return 0;
    for (size_t q : left) {
      if (without({q})) return static_cast<int>(q) + 1;
    }
    return static_cast<int>(left.front()) + 1;  // only together with the others
  }

  // Why mend i of the round is not certain, or "".
  std::string doubt(const std::vector<size_t>& round, size_t i, Round& r) {
    const Finding& m = check_.findings[i];
    const bool whole = whole_file(m, bytes_.size());
    const bool lines = moves_lines(m.code) || m.code == RuleCode::kLineEnds;
    RuleCode code = m.code;
    if (const int line = new_fault(round, i, r.reaches, r.again, *r.after, &code)) {
      return tr_format("checked again after the mend, the sheet shows a fault at line {1} ({2}) "
                       "that it did not show before, so the mend is not certain",
                       {std::to_string(line), rule_code_text(code)});
    }
    if (moves_lines(m.code) && !whole) {
      std::string why = unsettled_after(i, r);
      if (!why.empty()) return why;
    }
    // The mend must not take tova's reading of the lines further from the entry lines; a
    // mend of the lines must bring it nearer. A header given twice is read right by the
    // loader either way (only the roster reads it wrong).
    const int without = reading_cost(session_, mended(round, i));
    const bool nearer =
        lines && m.code != RuleCode::kHeader ? r.cost < without : r.cost <= without;
    if (!nearer) {
      return tr("with the mend, tova reads the sheet's lines no nearer to the entry lines they "
                "were written for, so the mend is not certain");
    }
    if (whole) return "";
    return moves_lines(m.code) ? rival_of_lines_mend(round, i, r) : doubt_of_value_mend(round, i, r);
  }

  // A mend of the lines is right only together with the lines after it: a fault of the lines
  // left there unmended means the alignment that the mend belongs to is not settled. Nor may
  // it leave a line that tova reads behind it where it fits nowhere (an empty line put in
  // where the engine belongs).
  std::string unsettled_after(size_t i, const Round& r) {
    int unsettled = 0;
    RuleCode code = check_.findings[i].code;
    for (const Finding& f : r.again.findings) {
      if (unsettled == 0 && moves_lines(f.code) && f.line >= r.reaches[i].first) {
        unsettled = f.line;
        code = f.code;
      }
    }
    if (unsettled > 0) {
      return tr_format("the lines after it are not settled: the {1} at line {2} is left "
                       "unmended, so the mend may belong to another reading of the lines",
                       {rule_code_text(code), std::to_string(unsettled)});
    }
    int physical = 0;
    const int j = misfit_from(session_, bytes_, r.all, r.reaches[i].first, &physical);
    if (j >= 0) {
      return tr_format("after the mend, tova reads {1} from a line that does not fit it, so the "
                       "mend is not certain",
                       {entry_line_role(j, static_cast<size_t>(physical - 1))});
    }
    return "";
  }

  // A value mend among the round's mends: why it is not certain, or "".
  std::string doubt_of_value_mend(const std::vector<size_t>& round, size_t i, const Round& r) {
    const Finding& m = check_.findings[i];
    const size_t p = file_.line_of(m.offset);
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
        return tr_format("once lines {1} and {2} are joined, this is no fault",
                         {std::to_string(joined_at), std::to_string(joined_at + 1)});
      }
    }
    // A value mend where the line joined to a neighbour fits better: the line may be one
    // broken in two, and the mend would close what broke.
    // The line with the next one is named before the line with the one before it.
    int best = r.cost;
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
      return tr_format("joining lines {1} and {2} fits the sheet's lines better: the line may be "
                       "one broken in two, so the mend is not certain",
                       {std::to_string(joined), std::to_string(joined + 1)});
    }
    // Nor where the mended line still fits nowhere on its place and the line exchanged
    // with a neighbour fits better: the line may stand in the other's place (a note above
    // the pilot line written below it), and the mend would dress it as the line it is not.
    size_t exchanged = 0;
    const bool misfit = cost_of_line(session_, r.all, r.reaches[i].first) >= kPastTheSheet;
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
      return tr_format("exchanging lines {1} and {2} fits the sheet's lines better: the line may "
                       "stand in its neighbour's place, so the mend is not certain",
                       {std::to_string(exchanged), std::to_string(exchanged + 1)});
    }
    return "";
  }

  // A mend of the lines: another edit of the lines near it that fits as well and gives another
  // report, named, or "".
  std::string rival_of_lines_mend(const std::vector<size_t>& round, size_t i, Round& r) {
    const Finding& m = check_.findings[i];
    const size_t p = file_.line_of(m.offset);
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
      if (other == r.all || reading_cost(session_, other) > r.cost + a.slack) continue;
      if (r.report.empty()) r.report = remembered_projection(session_, r.all, label_);
      if (remembered_projection(session_, other, label_) == r.report) continue;
      // Figures left where the report does not show them count as a sign of values out of
      // place, beside the findings.
      const EntryCheck rival = found_entry_check(session_, other, label_);
      if (rival.findings.size() + static_cast<size_t>(rival.unshown) >
          r.again.findings.size() + static_cast<size_t>(r.again.unshown))
        continue;
      return tr_format("{1} instead fits the sheet's lines as well and gives another report, so "
                       "which of the two was meant is not certain",
                       {a.what});
    }
    return "";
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

void keep_certain_mends(CheckSession& session, std::string_view bytes, const std::string& label,
                        EntryCheck* check) {
  bool any = false;
  for (const Finding& f : check->findings) any = any || f.fixable;
  if (!any) return;
  // What a mail program dropped where it broke a line cannot be known: no mend joins the
  // lines of a sheet whose lines it broke.
  bool folded = false;
  for (const Finding& f : check->findings) folded = folded || f.code == RuleCode::kMailFolded;
  if (folded) {
    demote_all(check, [](const Finding& f) { return moves_lines(f.code); },
               tr("a mail program broke the sheet's lines, and what it dropped at a break "
                  "cannot be known, so the lines are left to the game master"));
  }
  const std::string mail = doubt_of_mail(session, bytes, label, *check);
  if (!mail.empty()) demote_all(check, [](const Finding& f) { return from_mail(f.code); }, mail);
  // The mail's mends are judged above; the others are judged by themselves, on the file.
  std::vector<size_t> hidden;
  for (size_t i = 0; i < check->findings.size(); ++i) {
    if (check->findings[i].fixable && from_mail(check->findings[i].code)) {
      check->findings[i].fixable = false;
      hidden.push_back(i);
    }
  }
  Judge(session, bytes, label, check).run();
  for (size_t i : hidden) check->findings[i].fixable = true;
}

}  // namespace tova
