#include "check/entry_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "check/comparison.h"
#include "check/display.h"
#include "check/file_encoding.h"
#include "check/forgiving_reader.h"
#include "check/line_shapes.h"
#include "check/sheet.h"
#include "check/terms.h"
#include "entry/designation_line.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "entry/parse_entry.h"
#include "process/translation.h"
#include "rating/rate_entry.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

constexpr int kLongestLine = kLineSlotSize - 2;  // 268 bytes and the newline fit one slot

// Fewer shaped lines than this fitting their entry lines: the file is not an entry sheet.
constexpr int kFewestFitting = 12;

// Fewer lines than this fitting the entry lines of many values (the pilot line, the COM and
// armour lines, the weapon slots' first three lines) or lines 6 and 7: not an entry sheet.
constexpr int kFewestDistinctive = 6;

// The physical line (from 0) that tova reads whole as each entry line, or -1.
std::vector<int> physical_lines(const LoadTrace& trace, const Sheet& sheet) {
  std::vector<int> physical(kEntryLineCount, -1);
  for (int i = 0; i < kEntryLineCount; ++i) {
    const LoadTrace::Slot& slot = trace.slots[i];
    const int p = slot.physical_line - 1;
    if (slot.starts_mid_line || p < 0 || p >= static_cast<int>(sheet.line_count())) continue;
    // Past the end of the text every slot is empty and stays on the last line.
    if (i > 0 && trace.slots[i - 1].physical_line == slot.physical_line) continue;
    if (sheet.text_view(static_cast<size_t>(p)).size() > static_cast<size_t>(kLongestLine)) continue;
    physical[static_cast<size_t>(i)] = p;
  }
  return physical;
}

LoadTrace trace_of(const std::string& bytes) {
  // The trace comes from the real loader, on a copy of the bytes in memory.
  LoadTrace trace;
  load_entry_bytes(bytes.data(), bytes.size(), reading_table(), &trace);
  return trace;
}

// Offsets of bytes made from others by edits (sorted, not overlapping), taken back to the
// bytes before the edits.
class OffsetMap {
 public:
  OffsetMap() = default;
  explicit OffsetMap(const std::vector<const Finding*>& edits, bool whole = false) : whole_(whole) {
    edits_.reserve(edits.size());
    for (const Finding* e : edits) edits_.push_back({e->offset, e->length, e->text.size()});
    std::stable_sort(edits_.begin(), edits_.end(),
                     [](const Edit& a, const Edit& b) { return a.offset < b.offset; });
  }
  OffsetMap(const std::vector<Finding>& edits, bool whole)
      : OffsetMap(pointers_to(edits), whole) {}
  // The offset before the edits of byte offset after them; false when it lies in a text an
  // edit put in (then *out is where that edit stands).
  bool back(size_t offset, size_t* out) const {
    if (whole_) {
      *out = 0;
      return false;
    }
    long delta = 0;  // bytes after minus bytes before
    size_t at = 0;
    for (const Edit& e : edits_) {
      if (e.offset < at) continue;  // overlapped: with_mends left it out
      const size_t start = static_cast<size_t>(static_cast<long>(e.offset) + delta);
      if (offset < start) break;
      if (offset < start + e.size) {
        *out = e.offset;
        return false;
      }
      delta += static_cast<long>(e.size) - static_cast<long>(e.length);
      at = e.offset + e.length;
    }
    *out = static_cast<size_t>(static_cast<long>(offset) - delta);
    return true;
  }

 private:
  // An edit's place: length bytes at offset became size bytes.
  struct Edit {
    size_t offset;
    size_t length;
    size_t size;
  };
  std::vector<Edit> edits_;
  bool whole_ = false;
};

// Where a finding stands in the bytes of a later stage, before it is taken back to the file.
struct Staged {
  Finding finding;
  size_t stage;         // the maps_ taken back through: maps_[0 .. stage)
  size_t point;         // the byte it points at in its stage's bytes
  int moves_from = 0;   // a fault of the lines: the first line (from 1) it moves, in the file
};

class Checker {
 public:
  Checker(std::string_view bytes, const std::string& label, EntryCheck& out)
      : original_(bytes), label_(label), out_(out) {
    stages_.push_back(original_);
  }

  void run() {
    out_.trace = trace_of(original_);
    parse(original_, &out_.entry, &out_.roster);
    if (original_.empty()) {
      Finding f;
      f.line = f.column = 1;
      f.code = RuleCode::kEmptyFile;
      f.message = tr("the file is empty: tova reports an entry with nothing in it");
      f.why_not = tr("there is nothing to mend");
      out_.findings.push_back(f);
      return;
    }
    // The sheet as meant is built step by step: the file's encoding, the line structure as a
    // whole, stray bytes and long lines, then the values; each step's mends are judged
    // against the sheet before it, and each finding is taken back to the file at the end.
    std::string base = original_;
    if (!encoding(&base)) return finish();
    const Sheet first_sheet(base);
    const std::vector<LineShape>& shapes = shapes_of(first_sheet);
    size_t first = static_cast<size_t>(trace(base).header_lines_dropped);
    {
      const Alignment& whole = alignment(shapes, first_sheet, first);
      if (whole.distinctive < kFewestDistinctive) {
        Finding f;
        f.code = RuleCode::kNotEntrySheet;
        f.message = tr_format("this is not an entry sheet: only {1} of its lines fit the lines "
                              "of an entry",
                              {std::to_string(whole.fitting)});
        f.why_not = tr("the file fits the lines of an entry sheet nowhere");
        staged_.clear();
        add(f, 0);
        return finish();
      }
    }
    base = judge(base, file_mends(first_sheet, static_cast<int>(first),
                                  static_cast<int>(first) + kEntryLineCount - 1));
    base = judge(base, long_line_mends(base), true);
    base = structure(base);
    const Sheet meant(base);
    const std::vector<int> physical = physical_lines(trace(base), meant);
    const size_t value_stage = maps_.size();
    const std::vector<Finding> mends = value_mends(meant, physical);
    const std::string valued = judge(base, mends);
    for (Finding& f : kind_findings(meant, physical, mends)) add(f, value_stage);
    const EntryRecord& entry = parsed(valued);
    // A contradiction on a line with another fault is that fault's doing.
    for (Finding& f : contradictions(meant, physical, entry)) {
      bool other = false;
      for (const Staged& s : staged_) other = other || (s.stage == value_stage && s.finding.line == f.line);
      if (!other) add(f, value_stage);
    }
    // What the report shows cut of the sheet as meant, its values mended.
    report_cuts(valued, physical, maps_.size());
    finish();
  }

 private:
  void parse(const std::string& bytes, EntryRecord* entry, RosterRow* roster) const {
    *roster = read_roster_row_bytes(bytes.data(), bytes.size());
    LineTable& lines = reading_table();
    load_entry_bytes(bytes.data(), bytes.size(), lines);
    parse_entry(lines, *entry);
    rate_entry(*entry);
  }

  // tova's report of bytes: each stage asks for its base and its sheet as meant more than once.
  // The reference holds until the next report is asked for: whatever is kept past that is copied.
  const std::string& projection(const std::string& bytes) {
    return remembered_projection(bytes, label_);
  }

  // The loader's trace and tova's reading of bytes, made once for the file as it stands.
  LoadTrace trace(const std::string& bytes) {
    return bytes == original_ ? out_.trace : trace_of(bytes);
  }
  // Other bytes are read into one record that every check reuses, set to a fresh record's
  // values first; it holds the last bytes read, which the value stage and the report's cuts
  // both ask for. Valid until the next call.
  const EntryRecord& parsed(const std::string& bytes) {
    if (bytes == original_) return out_.entry;
    static const EntryRecord fresh;
    static EntryRecord entry;
    static std::string read;
    static bool made = false;
    if (!made || read != bytes) {
      entry = fresh;
      RosterRow roster;
      parse(bytes, &entry, &roster);
      read = bytes;
      made = true;
    }
    return entry;
  }

  // The alignment of the lines from first on, made once for the same bytes.
  // Lines of the same shapes align the same: a stray byte mended changes no shape.
  const Alignment& alignment(const std::vector<LineShape>& shapes, const Sheet& sheet,
                             size_t first) {
    if (!aligned_made_ || aligned_shapes_ != shapes || aligned_first_ != first) {
      aligned_ = align_lines(shapes, sheet, first);
      aligned_shapes_ = shapes;
      aligned_first_ = first;
      aligned_made_ = true;
    }
    return aligned_;
  }

  // The shapes of a sheet's lines, made once for the same bytes: the line structure is
  // looked at on the sheet as read and again after its stray bytes and long lines, which are
  // most often none.
  const std::vector<LineShape>& shapes_of(const Sheet& sheet) {
    if (!shaped_made_ || shaped_bytes_ != sheet.bytes()) {
      shaped_.clear();
      shaped_.reserve(sheet.line_count());
      for (size_t i = 0; i < sheet.line_count(); ++i) {
        shaped_.push_back(shape_of(sheet.text_view(i)));
      }
      shaped_bytes_ = sheet.bytes();
      shaped_made_ = true;
    }
    return shaped_;
  }

  // The file's encoding and line ends: one finding that names them, with the conversion to
  // Shift-JIS and CR LF as its mend; the rest is checked on the converted sheet. False when
  // there is nothing more to check.
  bool encoding(std::string* base) {
    const FileEncoding e = file_encoding(original_);
    if (e.shift_jis_crlf) return true;
    Finding f;
    f.code = e.code;
    const std::string names = e.name;
    switch (e.code) {
      case RuleCode::kUtf16Sheet:
        f.message = tr_format("the sheet is saved as {1}, but tova reads Shift-JIS, so it reads "
                              "none of the sheet; save it as Shift-JIS",
                              {names});
        break;
      case RuleCode::kLineEnds:
        f.message = tr_format("the sheet's lines have {1}: tova drops every CR, so lines ended by "
                              "CR alone are read as one; save it with CR LF line ends",
                              {names});
        break;
      default:
        f.message = tr_format("the sheet is saved as {1}, but tova reads Shift-JIS, so every "
                              "Japanese text and full-width figure is read wrong; save it as "
                              "Shift-JIS",
                              {names});
        break;
    }
    f.why_not = e.why_not;
    f.fixable = e.converted;
    f.offset = 0;
    f.length = original_.size();
    f.text = e.sjis;
    // A finding of the whole file, at its first byte; CR line ends at the first CR alone.
    size_t at = 0;
    if (e.code == RuleCode::kLineEnds) {
      for (at = original_.find('\r'); at != std::string::npos && at + 1 < original_.size() &&
                                       original_[at + 1] == '\n';
           at = original_.find('\r', at + 1)) {
      }
      if (at == std::string::npos) at = 0;
    }
    Staged s{f, 0, at, 1};
    const std::string converted_report = projection(e.sjis);
    if (converted_report == projection(original_) && e.converted) {
      return true;  // tova reads it the same either way
    }
    staged_.push_back(s);
    if (!e.converted) return false;
    *base = e.sjis;
    converted_ = true;
    push_stage(OffsetMap(std::vector<const Finding*>(), true), e.sjis);
    return true;
  }

  // Reports the mends that explain how tova's report of base differs from its report of base
  // with all the mends, and returns base with all of them: the sheet as meant, as far as these
  // mends go. Mends of a line that together leave the report as meant are dropped first (two
  // empty values whose shifts cancel out); of the rest, each mend without which the report
  // would differ is a finding, and so is the first mend of a line that is needed only as a whole.
  std::string judge(const std::string& base, const std::vector<Finding>& mends,
                    bool moves_lines = false) {
    const size_t stage = maps_.size();
    // A fault found without an edit to mend it is reported as it is.
    std::vector<const Finding*> edits;
    for (const Finding& m : mends) {
      if (m.length == 0 && m.text.empty()) {
        add(m, stage, moves_lines ? m.line + 1 : 0);
      } else {
        edits.push_back(&m);
      }
    }
    return judge_edits(base, edits, moves_lines);
  }

  // The mends are judged where they stand, in the stage's findings; kept and others point at
  // them.
  std::string judge_edits(const std::string& base, const std::vector<const Finding*>& mends,
                          bool moves_lines) {
    const size_t stage = maps_.size();
    if (mends.empty()) return base;
    const std::string all = with_mends(base, mends);
    const std::string meant = projection(all);
    const std::string as_is = projection(base);
    if (meant == as_is) return base;
    std::vector<const Finding*> kept = mends;
    std::vector<const Finding*> others;
    for (size_t i = 0; i < kept.size() && kept.size() > 1;) {
      const int line = kept[i]->line;
      others.clear();
      for (const Finding* m : kept) {
        if (m->line != line) others.push_back(m);
      }
      size_t next = i;
      while (next < kept.size() && kept[next]->line == line) ++next;
      // Only mends of one line can cancel out; a single one is judged below.
      if (next - i > 1 && projection(with_mends(base, others)) == meant) {
        kept.swap(others);
        continue;
      }
      i = next;
    }
    const MendedBytes mended(base, kept);
    // The report without every mend of the lines given.
    auto without_lines = [&](const std::vector<int>& lines) {
      std::vector<const Finding*> rest;
      for (const Finding* m : kept) {
        if (std::find(lines.begin(), lines.end(), m->line) == lines.end()) rest.push_back(m);
      }
      return projection(with_mends(base, rest));
    };
    // A finding of kept[pick], with what the report without it shows instead of what was
    // meant, when given.
    auto report = [&](size_t pick, const std::string* without) {
      Finding found = *kept[pick];
      if (without != nullptr) found.message += " (" + first_difference(*without, meant) + ")";
      add(found, stage, moves_lines ? found.line + 1 : 0);
    };
    int reported_line = 0;
    std::vector<size_t> together;  // first mends of lines that make no difference by themselves
    for (size_t i = 0; i < kept.size(); ++i) {
      // A report from the remembered ones, read before the next is asked for.
      const std::string& shown =
          kept.size() == 1 ? as_is : remembered_projection(mended.without(i), label_);
      const int line = kept[i]->line;
      if (shown != meant) {
        report(i, &shown);
        reported_line = line;
        continue;
      }
      const bool last_of_line = i + 1 == kept.size() || kept[i + 1]->line != line;
      if (!last_of_line || reported_line == line) continue;
      // No mend of the line matters alone: its first mend stands for the line, with the
      // difference the line makes as a whole, or, where it makes none by itself (a line of
      // one mend), with the difference it makes together with the other such lines.
      size_t pick = i;
      while (pick > 0 && kept[pick - 1]->line == line) --pick;
      reported_line = line;
      if (pick != i) {
        const std::string whole = without_lines({line});
        if (whole != meant) {
          report(pick, &whole);
          continue;
        }
      }
      together.push_back(pick);
    }
    if (!together.empty()) {
      std::vector<int> lines;
      for (size_t pick : together) lines.push_back(kept[pick]->line);
      const std::string joint = without_lines(lines);
      for (size_t pick : together) report(pick, joint != meant ? &joint : nullptr);
    }
    const std::string& result = mended.all();
    if (result != base) push_stage(OffsetMap(kept), result);
    return result;
  }

  // A finding of the stage's bytes; its point is its line and column there.
  void add(const Finding& finding, size_t stage, int moves_from = 0) {
    size_t point = finding.offset;
    if (finding.line > 0) {
      const Sheet& sheet = stage_sheet(stage);
      const size_t p = static_cast<size_t>(finding.line - 1);
      point = p < sheet.line_count() ? sheet.begin(p) + static_cast<size_t>(finding.column - 1)
                                     : sheet.bytes().size();
    }
    staged_.push_back({finding, stage, point, moves_from});
  }

  // A new stage: the bytes after maps_.back().
  void push_stage(OffsetMap map, const std::string& bytes) {
    maps_.push_back(std::move(map));
    stages_.push_back(bytes);
  }

  const Sheet& stage_sheet(size_t stage) {
    if (sheets_.size() <= stage) sheets_.resize(stage + 1);
    if (!sheets_[stage]) sheets_[stage] = std::make_unique<Sheet>(stages_[stage]);
    return *sheets_[stage];
  }

  // Lines longer than tova reads in one: each cut to its first 268 bytes.
  std::vector<Finding> long_line_mends(const std::string& base) {
    std::vector<Finding> mends;
    const Sheet sheet(base);
    for (size_t p = 0; p < sheet.line_count(); ++p) {
      if (sheet.text_view(p).size() <= static_cast<size_t>(kLongestLine)) continue;
      std::string text = sheet.text(p);
      const size_t length = text.size();
      sjis_cut(text, kLongestLine);
      Finding f;
      f.line = static_cast<int>(p) + 1;
      f.column = static_cast<int>(text.size()) + 1;
      f.code = RuleCode::kLongLine;
      f.message = tr_format("the line is {1} bytes long, more than the 268 that tova reads as one "
                            "line: it reads the rest as further lines and every later line moves "
                            "down",
                            {std::to_string(length)});
      f.offset = sheet.begin(p) + text.size();
      f.length = length - text.size();
      f.why_not = tr("cutting the line would lose what stands past its byte 268");
      mends.push_back(f);
    }
    return mends;
  }

  // The line structure: the alignment of least cost of the lines to the entry lines, each
  // block of lines left out or extra, each line broken in two and each two lines exchanged one
  // mend, judged together; and a header without its second line or with its marker misspelt.
  std::string structure(const std::string& base) {
    const Sheet sheet(base);
    const std::vector<LineShape>& shapes = shapes_of(sheet);
    size_t first = static_cast<size_t>(trace(base).header_lines_dropped);
    const std::string line_end = sheet.usual_line_end();
    std::vector<Finding> mends;
    Alignment best = alignment(shapes, sheet, first);
    // A header: without its second line, or with its marker misspelt. Another reading of the
    // header is taken only when its lines cost 50 less, so a sheet that costs less than 50 as
    // it is read is not aligned again.
    const bool may_cost_less = best.cost >= 50;
    if (first == 2 && sheet.line_count() > 1 && may_cost_less) {
      const Alignment shorter = align_lines(shapes, sheet, 1);
      if (shorter.cost + 50 <= best.cost) {
        Finding f = line_finding(sheet, 1, 1, RuleCode::kHeader,
                                 tr("the header has no second line: tova drops the line after its "
                                    "marker 機体返却 with it, so the entry is read one line late; "
                                    "keep the header's second line (it may be empty)"));
        f.offset = sheet.begin(1);
        f.text = line_end;
        f.fixable = true;
        mends.push_back(f);
        best = shorter;
        // The inserted line stands for the header's second line; physical lines stay.
      }
    } else if (first == 0 && may_cost_less && sheet.line_count() > 2 && !fits_shape(0, shapes[0]) &&
               !shapes[0].empty && !shapes[1].header_marker && !shapes[2].header_marker) {
      const Alignment later = align_lines(shapes, sheet, 2);
      if (later.cost + 50 <= best.cost) {
        Finding f = line_finding(sheet, 0, 1, RuleCode::kHeader,
                                 tr("the first two lines look like a header, but the first has no "
                                    "marker 機体返却, so tova reads them as the entry's first "
                                    "lines; write 機体返却 in the first line"));
        f.offset = 0;
        f.text = SJIS_HEADER_MARKER;
        f.fixable = true;
        mends.push_back(f);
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
      mends.push_back(f);
    }
    if (first == 0 && may_cost_less) {
      // Lines before a header: tova finds the header only on the first line.
      for (size_t q = 1; q < 4 && q + 2 < sheet.line_count(); ++q) {
        if (!shapes[q].header_marker) continue;
        const Alignment after = align_lines(shapes, sheet, q + 2);
        if (after.cost + 50 > best.cost) break;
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
        mends.push_back(f);
        best = after;
        break;
      }
    }
    blocks(sheet, best, line_end, &mends);
    second_sheet(sheet, shapes, best);
    std::vector<Finding> ordered = mends;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    return judge(base, ordered, true);
  }

  Finding line_finding(const Sheet& sheet, size_t p, size_t column, RuleCode code,
                       std::string message) {
    Finding f;
    f.line = static_cast<int>(p) + 1;
    f.column = static_cast<int>(column);
    f.code = code;
    f.message = std::move(message);
    f.offset = p < sheet.line_count() ? sheet.begin(p) : sheet.bytes().size();
    return f;
  }

  void blocks(const Sheet& sheet, const Alignment& a, const std::string& line_end,
              std::vector<Finding>* mends) {
    const std::vector<AlignStep>& steps = a.steps;
    for (size_t s = 0; s < steps.size();) {
      const AlignStep& step = steps[s];
      if (step.kind == AlignStep::kMatch) {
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
        case AlignStep::kExtra: {
          bool blank = true;
          for (size_t q = p; q < p + k; ++q) blank = blank && sheet.text_view(q).empty();
          // A block that repeats the lines before it, as the file holds them.
          bool repeated = p >= k && sheet.bytes() == original_;
          for (size_t q = p; repeated && q < p + k; ++q) {
            repeated = sheet.text_view(q) == sheet.text_view(q - k) && !sheet.text_view(q).empty();
          }
          std::string message;
          if (repeated) {
            message = tr_format("the {1} lines before this one are pasted here again: tova reads "
                                "this copy as {2} and every later line {3} late; remove the copy",
                                {std::to_string(k), entry_line_role(read_as, p), later});
          } else if (k == 1) {
            message = blank ? tr_format("an extra blank line: tova reads it as {1} and every later "
                                        "line one line late; remove it",
                                        {entry_line_role(read_as, p)})
                            : tr_format("an extra line: tova reads it as {1} and every later line "
                                        "one line late",
                                        {entry_line_role(read_as, p)});
          } else {
            message = blank ? tr_format("{1} extra blank lines: tova reads the first as {2} and "
                                        "every later line {3} late; remove them",
                                        {std::to_string(k), entry_line_role(read_as, p), later})
                            : tr_format("{1} extra lines: tova reads the first as {2} and every "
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
          break;
        }
        case AlignStep::kMissing: {
          bool unread = true;
          for (size_t q = s; q < e; ++q) unread = unread && is_unread_line(steps[q].entry_line);
          const bool at_end = p >= sheet.line_count();
          const size_t shown = at_end ? sheet.line_count() - 1 : p;
          std::string message =
              at_end ? tr_format("the sheet ends {1} early: {2} and what follows it are missing, "
                                 "and tova reads them as empty",
                                 {later, entry_line_role(step.entry_line, sheet.line_count())})
              : k == 1 ? tr_format("a line seems to be missing before this one, where {1} "
                                   "belongs: tova reads this line as it and every later line one "
                                   "line early",
                                   {entry_line_role(step.entry_line, p)})
                       : tr_format("{1} lines seem to be missing before this one, from {2} to "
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
          }
          f.fixable = f.why_not.empty();
          mends->push_back(f);
          break;
        }
        case AlignStep::kJoin: {
          Finding f = line_finding(
              sheet, p, sheet.text_view(p).size() + 1, RuleCode::kSplitLine,
              tr_format("this line seems broken in two: tova reads its second half, the next line, "
                        "as {1} and every later line one line late; join the two",
                        {entry_line_role(step.entry_line + 1, p + 1)}));
          f.offset = sheet.end(p);
          f.length = sheet.next(p) - sheet.end(p);
          f.fixable = true;
          mends->push_back(f);
          break;
        }
        case AlignStep::kSwap: {
          Finding f = line_finding(
              sheet, p, 1, RuleCode::kLinesExchanged,
              tr_format("this line and the next stand in each other's places: this one is written "
                        "as {1}, the next as {2}; exchange them",
                        {entry_line_role(step.entry_line + 1, p + 1),
                         entry_line_role(step.entry_line, p)}));
          f.length = sheet.end(p + 1) - sheet.begin(p);
          f.text = sheet.text(p + 1) + sheet.line_end(p) + sheet.text(p);
          f.fixable = true;
          mends->push_back(f);
          break;
        }
        case AlignStep::kMatch:
          break;
      }
      s = e;
    }
  }

  // A second entry sheet after the 59 lines that tova reads: one finding where it begins.
  void second_sheet(const Sheet& sheet, const std::vector<LineShape>& shapes, const Alignment& a) {
    size_t q = a.after;
    while (q < sheet.line_count() && shapes[q].empty) ++q;
    if (q >= sheet.line_count()) return;
    // The second sheet may begin on the first sheet's last line when that had no line end.
    size_t start = shapes[q].header_marker ? q + 2 : q;
    if (shape_score(shapes, start) < 3 * kFewestFitting / 2) {
      if (q == 0 || shape_score(shapes, q - 1) < 3 * kFewestFitting / 2) return;
      start = --q;
    }
    // A fact of the whole file: which of the two sheets was meant only the game master knows.
    Finding f = line_finding(sheet, 0, 1, RuleCode::kSecondSheet,
                             tr_format("the file holds a second entry sheet, from line {1} on, "
                                       "after the 59 lines that tova reads: tova reads none of it; "
                                       "give each sheet a file of its own",
                                       {std::to_string(q + 1)}));
    f.why_not = tr("which sheet was meant is not known");
    add(f, maps_.size(), 0);
  }

  // What the report shows cut although the sheet is right as written: names longer than their
  // columns, designations longer than tova reads, an emblem of more than one character, hit
  // codes past Z.
  void report_cuts(const std::string& base, const std::vector<int>& physical, size_t stage) {
    const Sheet meant(base);
    const EntryRecord& entry = parsed(base);
    const RosterRow roster = read_roster_row_bytes(base.data(), base.size());
    auto raw = [&](int line) { return meant.text(static_cast<size_t>(physical[line])) + "\n"; };
    auto first_field = [&](int line, const DelimiterSet& delimiters, std::string* value) {
      if (physical[line] < 0) return false;
      std::string copy = raw(line);
      FieldSplitter splitter;
      const char* field = splitter.split_field(&copy[0], delimiters);
      if (field == nullptr) return false;
      *value = field;
      return true;
    };
    auto cut = [&](int line, const std::string& what, const std::string& value, size_t width,
                   const std::string& shown, bool roster_column) {
      if (value.size() <= width || physical[line] < 0) return;
      const size_t column = meant.text(static_cast<size_t>(physical[line])).find(value);
      std::string shown_text = shown;
      while (!shown_text.empty() && shown_text.back() == ' ') shown_text.pop_back();
      Finding f;
      f.line = physical[line] + 1;
      f.column = static_cast<int>(column == std::string::npos ? 1 : column + 1);
      f.code = RuleCode::kNameCut;
      f.message =
          roster_column
              ? tr_format("{1} 「{2}」 is {3} bytes, longer than the {4} of its column: the roster "
                          "shows 「{5}」",
                          {what, to_display(value), std::to_string(value.size()),
                           std::to_string(width), to_display(shown_text)})
              : tr_format("{1} 「{2}」 is {3} bytes, longer than the {4} of its column: the report "
                          "shows 「{5}」",
                          {what, to_display(value), std::to_string(value.size()),
                           std::to_string(width), to_display(shown_text)});
      f.why_not = tr("only a shorter name fits its column");
      add_once(f, stage);
    };
    std::string value;
    if (first_field(1, kQuoteParenSet, &value)) {
      cut(1, tr("the owner"), value, kNameWidth, entry.owner_name, false);
      cut(1, tr("the owner"), value, kRosterOwnerWidth, roster.owner, true);
    }
    if (first_field(4, kQuoteCommaSet, &value))
      cut(4, tr("the pilot"), value, kNameWidth, entry.pilot_name, false);
    if (first_field(4, kQuoteSet, &value))
      cut(4, tr("the pilot"), value, kRosterPilotWidth, roster.pilot, true);
    for (const auto& [line, what, shown] :
         {std::tuple<int, const char*, const std::string*>{8, N_("the frame"), &entry.frame_name},
          {10, N_("the COM"), &entry.com_name},
          {14, N_("the sensor"), &entry.sensor_name},
          {15, N_("the auxiliary movement device"), &entry.aux_move_name},
          {16, N_("the escape device"), &entry.escape_device_name},
          {48, N_("the amplifier"), &entry.amplifier_name}}) {
      const LineLayout* layout = layout_of_line(line);
      if (first_field(line, kQuoteCommaSet, &value) && !names_no_item(value)) {
        cut(line, tr(what), value, static_cast<size_t>(layout->values[0].report_width), *shown,
            false);
      }
    }
    for (int k = 1; k <= kWeaponSlotCount; ++k) {
      const WeaponSlot& slot = entry.weapon_slots[k - 1];
      const int line = weapon_slot_first_line(k);
      if (is_empty_slot(slot) || physical[line] < 0) continue;
      std::string copy = raw(line);
      FieldSplitter splitter;
      const char* name = splitter.split_field(&copy[0], kQuoteCommaSet);
      splitter.split_field(nullptr, kQuoteCommaSet);
      const char* attribute = splitter.split_field(nullptr, kQuoteCommaSet);
      if (name != nullptr) {
        cut(line, tr_format("the name of weapon slot {1}", {std::to_string(k)}), name,
            kWeaponNameWidth, slot.name, false);
      }
      if (attribute != nullptr) {
        cut(line, tr_format("the attribute of weapon slot {1}", {std::to_string(k)}), attribute,
            kAttributeWidth, slot.attribute, false);
      }
      codes_past_z(k, slot, meant, physical[line], stage);
    }
    if (physical[6] >= 0 && entry.emblem.size() == 2) {
      std::string copy;
      const char* emblem = bracketed(raw(6).c_str(), SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, &copy);
      if (emblem != nullptr && std::strlen(emblem) > 2) {
        std::string text = emblem;  // an emblem without its 》 runs to the line end
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const size_t at = meant.text(static_cast<size_t>(physical[6])).find(text);
        Finding f;
        f.line = physical[6] + 1;
        f.column = static_cast<int>((at == std::string::npos ? 0 : at) + 1);
        f.code = RuleCode::kEmblemCut;
        f.message = tr_format("the emblem 「{1}」 is longer than one character: the sheet shows "
                              "「{2}」, the roster all of it",
                              {to_display(emblem), to_display(entry.emblem)});
        f.why_not = tr("only one character fits the sheet");
        add_once(f, stage);
      }
    }
    designation_cuts(meant, physical, stage);
  }

  void codes_past_z(int k, const WeaponSlot& slot, const Sheet& meant, int p, size_t stage) {
    for (int j = 0; j < 9; ++j) {
      const std::string& code = slot.hit_rates[j];
      if (code.empty() || code == "-" || (code[0] >= '0' && code[0] <= '9') ||
          (code[0] >= 'A' && code[0] <= 'Z')) {
        continue;
      }
      // The hit values are values 6 to 14 of the line.
      const std::string text = meant.text(static_cast<size_t>(p));
      size_t column = 0;
      for (int commas = 0; commas < 5 + j && column != std::string::npos; ++commas) {
        column = text.find(',', column == 0 && commas == 0 ? 0 : column + 1);
      }
      Finding f;
      f.line = p + 1;
      f.column = column == std::string::npos ? 1 : static_cast<int>(column) + 2;
      f.code = RuleCode::kCodePastZ;
      f.message = tr_format("hit value {1} of weapon slot {2} with its bonuses goes past Z: the "
                            "table shows the sign 「{3}」 instead of a letter",
                            {std::to_string(j + 1), std::to_string(k), to_display(code)});
      f.why_not = tr("which hit value was meant is not known");
      add_once(f, stage);
    }
  }

  void designation_cuts(const Sheet& meant, const std::vector<int>& physical, size_t stage) {
    if (physical[7] < 0) return;
    const std::string line = meant.text(static_cast<size_t>(physical[7]));
    for (const DesignationLayout& d : designation_layout()) {
      const size_t at = line.find(d.marker);
      if (at == std::string::npos) continue;
      const size_t begin = at + std::strlen(d.marker);
      size_t start = begin;
      while (line.compare(start, 2, SJIS_DESIGNATION_CLOSE) == 0) start += 2;
      size_t close = start;
      while (close < line.size() && line.compare(close, 2, SJIS_DESIGNATION_CLOSE) != 0) {
        close += is_lead_byte(static_cast<unsigned char>(line[close])) ? 2 : 1;
      }
      if (close >= line.size()) continue;  // unclosed: a mend of its own
      const std::string full = line.substr(start, close - start);
      const std::string taken =
          designation_after((line + "\n").c_str(), d.marker, static_cast<size_t>(d.window));
      if (taken == full) continue;
      Finding f;
      f.line = physical[7] + 1;
      f.column = static_cast<int>(start) + 1;
      f.code = RuleCode::kDesignationCut;
      f.message = tr_format("the {1} 「{2}」 is longer than the {3} bytes that tova reads: the sheet "
                            "shows 「{4}」",
                            {term(d.what), to_display(full), std::to_string(d.window - 2),
                             to_display(taken)});
      f.why_not = tr("only a shorter designation fits");
      add_once(f, stage);
    }
  }

  // One finding per cause: the same rule at the same place is reported once.
  void add_once(const Finding& f, size_t stage) {
    for (const Staged& s : staged_) {
      if (s.finding.code == f.code && s.finding.line == f.line && s.finding.column == f.column &&
          s.stage == stage)
        return;
    }
    add(f, stage);
  }

  // Takes every finding back to the file: its point and its edit, through the stages' maps;
  // a mend whose edit cannot be taken back, or whose line a fault left unmended moves, is not
  // fixable.
  void finish() {
    const Sheet file(original_);
    auto back = [&](size_t stage, size_t offset, size_t* out) {
      bool exact = true;
      for (size_t s = stage; s-- > 0;) exact = maps_[s].back(offset, &offset) && exact;
      *out = offset;
      return exact;
    };
    auto place = [&](size_t offset, int* line, int* column) {
      const size_t p = file.line_of(offset);
      *line = static_cast<int>(p) + 1;
      *column = static_cast<int>(offset - (p < file.line_count() ? file.begin(p) : offset)) + 1;
    };
    std::vector<Finding> findings;
    std::vector<int> moves;
    findings.reserve(staged_.size());
    moves.reserve(staged_.size());
    const Sheet* converted = converted_ ? &stage_sheet(1) : nullptr;
    // The check ends here: each staged finding is moved out as it is taken back to the file.
    for (Staged& s : staged_) {
      Finding f = std::move(s.finding);
      size_t point = 0;
      if (converted != nullptr && s.stage > 0) {
        // Found on the converted sheet: its line and column there, which a game master sees
        // in an editor that reads the file's encoding.
        point = s.point;
        for (size_t k = s.stage; k-- > 1;) maps_[k].back(point, &point);
        const size_t p = converted->line_of(point);
        f.line = static_cast<int>(p) + 1;
        f.column =
            static_cast<int>(point - (p < converted->line_count() ? converted->begin(p) : point)) + 1;
      } else {
        back(s.stage, s.point, &point);
        place(point, &f.line, &f.column);
      }
      if (f.fixable) {
        size_t begin = 0;
        size_t end = 0;
        const bool b = back(s.stage, f.offset, &begin);
        const bool e = f.length == 0 ? b : back(s.stage, f.offset + f.length - 1, &end);
        if (f.length == 0) end = begin;
        else ++end;
        if (!b || !e || end - begin != f.length) {
          f.fixable = false;
          f.why_not = converted_
                          ? tr("the sheet must first be saved as Shift-JIS with CR LF line ends")
                          : tr("it stands on a line that a mend above puts in or changes");
        } else {
          f.offset = begin;
        }
      }
      // The first line that a fault of the lines moves: the line it stands before, or the
      // line after it.
      if (s.moves_from > 0) s.moves_from = f.line + (f.code == RuleCode::kMissingLine ? 0 : 1);
      if (s.moves_from > 0 && f.code == RuleCode::kHeader) s.moves_from = 1;
      findings.push_back(std::move(f));
      moves.push_back(s.moves_from);
    }
    // A fault of the lines left unmended blocks the mends of the lines it moves.
    for (size_t i = 0; i < findings.size(); ++i) {
      Finding& f = findings[i];
      if (!f.fixable || moves[i] > 0) continue;
      for (size_t k = 0; k < findings.size(); ++k) {
        if (moves[k] == 0 || findings[k].fixable || f.line < moves[k]) continue;
        f.fixable = false;
        f.why_not = tr_format("it stands behind the {1} at line {2}, which is not mended, so tova "
                              "reads this line in another place",
                              {rule_code_text(findings[k].code), std::to_string(findings[k].line)});
        break;
      }
    }
    out_.findings = std::move(findings);
  }

  const std::string original_;
  const std::string& label_;
  EntryCheck& out_;
  std::vector<OffsetMap> maps_;   // each stage's mends, to take offsets back to the file
  std::vector<Staged> staged_;    // the findings, each where its stage found it
  std::vector<std::string> stages_;  // stages_[s]: the bytes after maps_[0 .. s)
  std::vector<std::unique_ptr<Sheet>> sheets_;
  bool converted_ = false;  // the rest is checked on the sheet converted to Shift-JIS
  std::string shaped_bytes_;
  std::vector<LineShape> shaped_;
  bool shaped_made_ = false;
  Alignment aligned_;
  std::vector<LineShape> aligned_shapes_;
  size_t aligned_first_ = 0;
  bool aligned_made_ = false;
};

}  // namespace

EntryCheck check_entry_bytes(std::string_view bytes, const std::string& label) {
  EntryCheck result;
  Checker(bytes, label, result).run();
  std::stable_sort(result.findings.begin(), result.findings.end(),
                   [](const Finding& a, const Finding& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  return result;
}

namespace {

// Whether every finding of check has a rule among those of before: a mend may not bring in a
// fault of a new kind.
bool no_new_kind(const EntryCheck& check, const std::vector<Finding>& before) {
  for (const Finding& f : check.findings) {
    bool known = false;
    for (const Finding& b : before) known = known || b.code == f.code;
    if (!known) return false;
  }
  return true;
}

// The fixable findings' edits that do not overlap, in order; their indexes in *applied.
std::vector<Finding> edits_of(const std::vector<Finding>& findings, std::vector<size_t>* applied) {
  std::vector<size_t> order;
  for (size_t i = 0; i < findings.size(); ++i) {
    if (findings[i].fixable) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return findings[a].offset < findings[b].offset;
  });
  std::vector<Finding> edits;
  size_t at = 0;
  for (size_t i : order) {
    const Finding& f = findings[i];
    if (f.offset < at && !edits.empty()) continue;
    edits.push_back(f);
    applied->push_back(i);
    at = f.offset + f.length;
  }
  return edits;
}

}  // namespace

FixOutcome fix_entry_bytes(std::string_view bytes, const std::string& label) {
  EntryCheck after;
  return fix_checked_bytes(bytes, label, check_entry_bytes(bytes, label), &after);
}

FixOutcome fix_checked_bytes(std::string_view bytes, const std::string& label,
                             const EntryCheck& first, EntryCheck* after) {
  FixOutcome out;
  out.bytes = std::string(bytes);
  out.findings = first.findings;
  // Round one: every certain mend of the file as it stands, in one pass; when together they
  // bring in a fault of a new kind, the first one alone that does not.
  std::vector<size_t> applied;
  std::vector<Finding> edits = edits_of(out.findings, &applied);
  if (edits.empty()) {
    *after = first;
    return out;
  }

  std::string candidate = with_mends(out.bytes, edits);
  EntryCheck check = check_entry_bytes(candidate, label);
  if (!no_new_kind(check, out.findings)) {
    bool found = false;
    // The first few alone: a sheet with more mends than that is mended in later runs.
    for (size_t k = 0; k < edits.size() && k < 3 && !found; ++k) {
      const std::string one = with_mends(out.bytes, {edits[k]});
      EntryCheck alone = check_entry_bytes(one, label);
      if (!no_new_kind(alone, out.findings)) continue;
      candidate = one;
      check = std::move(alone);
      applied = {applied[k]};
      edits = {edits[k]};
      found = true;
    }
    if (!found) {
      *after = first;
      return out;
    }
  }
  for (size_t i : applied) out.findings[i].fixed = true;
  out.bytes = std::move(candidate);
  // Later rounds: mends that the first brought within reach (a sheet converted to Shift-JIS
  // is checked again). Their places are taken back to the file through the earlier edits.
  const bool converted = edits.size() == 1 && edits[0].offset == 0 && edits[0].length == bytes.size();
  OffsetMap map(edits, converted);
  // One more round at most, or a few after a conversion, whose sheet is checked afresh.
  for (int round = 0; round < (converted ? 4 : 1); ++round) {
    std::vector<size_t> next;
    std::vector<Finding> more = edits_of(check.findings, &next);
    if (more.empty()) break;
    const std::string mended = with_mends(out.bytes, more);
    EntryCheck again = check_entry_bytes(mended, label);
    if (mended == out.bytes || !no_new_kind(again, out.findings)) break;
    for (size_t i : next) {
      Finding f = check.findings[i];
      size_t at = 0;
      if (round == 0 && map.back(f.offset, &at)) {
        const Sheet file{std::string(bytes)};
        const size_t p = file.line_of(at);
        f.line = static_cast<int>(p) + 1;
        f.column = static_cast<int>(at - (p < file.line_count() ? file.begin(p) : at)) + 1;
        f.offset = at;
      }
      f.fixed = true;
      out.findings.push_back(f);
    }
    out.bytes = mended;
    check = std::move(again);
  }
  *after = std::move(check);
  return out;
}

}  // namespace tova
