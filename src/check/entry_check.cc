#include "check/entry_check.h"

#include <algorithm>
#include <memory>

#include "check/check_session.h"
#include "check/comparison.h"
#include "check/family/contradictions.h"
#include "check/family/file.h"
#include "check/family/lines.h"
#include "check/family/report.h"
#include "check/family/values.h"
#include "check/staged_finding.h"
#include "check/file_encoding.h"
#include "check/line_shapes.h"
#include "check/mail/arrival.h"
#include "check/mail/mail_text.h"
#include "check/mend_certainty.h"
#include "check/offset_map.h"
#include "check/sheet.h"
#include "entry/entry_format.h"
#include "entry/parse_entry.h"
#include "process/translation.h"
#include "rating/rate_entry.h"

namespace tova {

namespace {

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
    if (sheet.text_view(static_cast<size_t>(p)).size() > static_cast<size_t>(kLongestLineRead))
      continue;
    physical[static_cast<size_t>(i)] = p;
  }
  return physical;
}

LoadTrace trace_of(CheckSession& session, const std::string& bytes) {
  // The trace comes from the real loader, on a copy of the bytes in memory.
  LoadTrace trace;
  load_entry_bytes(bytes.data(), bytes.size(), session.reading_table(), &trace);
  return trace;
}

class Checker {
 public:
  Checker(CheckSession& session, std::string_view bytes, const std::string& label, EntryCheck& out)
      : session_(session), original_(bytes), label_(label), out_(out) {
    stages_.push_back(original_);
  }

  void run() {
    out_.trace = trace_of(session_, original_);
    parse(original_, &out_.entry, &out_.roster);
    if (original_.empty()) {
      out_.findings.push_back(empty_file_finding());
      return;
    }
    // The sheet as meant is built step by step: the file's encoding, the line structure as a
    // whole, stray bytes and long lines, then the values; each step's mends are judged
    // against the sheet before it, and each finding is taken back to the file at the end.
    std::string base = original_;
    const int before = mail(&base, true);
    if (before == 0 || (before < 0 && !encoding(&base)) || mail(&base, false) == 0) return finish();
    const Sheet first_sheet(base);
    size_t first = static_cast<size_t>(trace(base).header_lines_dropped);
    const std::vector<LineShape>& shapes = shapes_of(first_sheet, first);
    {
      const Alignment& whole = alignment(shapes, first_sheet, first);
      if (whole.distinctive < kFewestDistinctive) {
        const int fitting = whole.fitting;
        staged_.clear();
        // A sheet saved double-spaced fits nowhere as it stands, and line for line once the
        // blank lines between its lines are gone.
        Finding doubled;
        std::string undoubled;
        if (double_spaced(first_sheet, &doubled, &undoubled)) {
          const Sheet single(undoubled);
          const size_t header = static_cast<size_t>(trace(undoubled).header_lines_dropped);
          if (alignment(shapes_of(single, header), single, header).distinctive >=
              kFewestDistinctive) {
            add(doubled, maps_.size());
            return finish();
          }
        }
        add(not_entry_sheet_finding(fitting), 0);
        return finish();
      }
    }
    base = judge(base, file_mends(first_sheet, static_cast<int>(first),
                                  static_cast<int>(first) + kEntryLineCount - 1));
    base = judge(base, read_long_lines(base), true);
    base = structure(base);
    const Sheet meant(base);
    const std::vector<int> physical = physical_lines(trace(base), meant);
    const size_t value_stage = maps_.size();
    const ValueFindings values = value_findings(session_, meant, physical);
    const std::string valued = judge(base, values.mends);
    // A blank line where the line structure was mended may be the place a mend keeps for a
    // missing line: a value found missing there is that fault's doing.
    bool lines_mended = false;
    bool lines_in_doubt = false;  // a fault of the lines left without a certain mend
    for (const Staged& s : staged_) {
      if (rule_of(s.finding.code).family != RuleFamilyCode::kLines) continue;
      lines_mended = true;
      lines_in_doubt = lines_in_doubt || !s.finding.fixable;
    }
    for (const Finding& f : values.kinds) {
      const size_t p = static_cast<size_t>(f.line - 1);
      if (lines_mended && f.code == RuleCode::kMisplacedValue && p < meant.line_count() &&
          meant.text_view(p).find_first_not_of(" \t") == std::string_view::npos)
        continue;
      add(f, value_stage);
    }
    const EntryRecord& entry = parsed(valued);
    // A contradiction on a line with another fault, at either of its places, is that fault's
    // doing; one between two lines is not looked for where the lines themselves are in doubt.
    for (Finding& f : contradictions(session_, meant, physical, entry, &out_.unshown)) {
      bool other = lines_in_doubt && f.other_line > 0 && f.other_line != f.line;
      for (const Staged& s : staged_)
        other = other || (s.stage == value_stage &&
                          (s.finding.line == f.line || s.finding.line == f.other_line));
      if (!other) add(f, value_stage);
    }
    // What the report shows cut of the sheet as meant, its values mended.
    const Sheet cut(valued);
    const RosterRow roster = read_roster_row_bytes(valued.data(), valued.size());
    const size_t report_stage = maps_.size();
    for (const Finding& f : report_cuts(cut, physical, entry, roster)) add_once(f, report_stage);
    finish();
  }

 private:
  void parse(const std::string& bytes, EntryRecord* entry, RosterRow* roster) const {
    *roster = read_roster_row_bytes(bytes.data(), bytes.size());
    LineTable& lines = session_.reading_table();
    load_entry_bytes(bytes.data(), bytes.size(), lines);
    parse_entry(lines, *entry);
    rate_entry(*entry);
  }

  // tova's report of bytes: each stage asks for its base and its sheet as meant more than once.
  // The reference holds until the next report is asked for: whatever is kept past that is copied.
  const std::string& projection(const std::string& bytes) {
    return remembered_projection(session_, bytes, label_);
  }

  // The loader's trace and tova's reading of bytes, made once for the file as it stands.
  LoadTrace trace(const std::string& bytes) {
    return bytes == original_ ? out_.trace : trace_of(session_, bytes);
  }
  // Other bytes are read into the session's one record, set to a fresh record's values first;
  // it holds the last bytes read, which the value stage and the report's cuts both ask for, and
  // --fix's next round asks for again. Valid until the next call.
  const EntryRecord& parsed(const std::string& bytes) {
    if (bytes == original_) return out_.entry;
    session_.key('p', bytes).write(&key_);
    EntryRecord& entry = session_.parsed_record();
    if (!session_.remembers() || session_.parsed_key() != key_) {
      entry = session_.fresh();
      RosterRow roster;
      parse(bytes, &entry, &roster);
      session_.parsed_key() = session_.remembers() ? key_ : std::string();
    }
    return entry;
  }

  // The alignment of the lines from first on, made once for the same bytes.
  // Lines of the same shapes align the same: a stray byte mended changes no shape.
  const Alignment& alignment(const std::vector<LineShape>& shapes, const Sheet& sheet,
                             size_t first) {
    if (!aligned_made_ || aligned_shapes_ != shapes || aligned_first_ != first) {
      aligned_ = align_lines(session_, shapes, sheet, first);
      aligned_shapes_ = shapes;
      aligned_first_ = first;
      aligned_made_ = true;
    }
    return aligned_;
  }

  // The shapes of a sheet's lines, made once for the same bytes: the line structure is
  // looked at on the sheet as read and again after its stray bytes and long lines, which are
  // most often none. Only the lines that an alignment from first (or from the other readings
  // of a header, which begin by line 6) looks at are shaped; the lines family shapes those
  // after them that a second sheet would be.
  const std::vector<LineShape>& shapes_of(const Sheet& sheet, size_t first) {
    const size_t lines = std::min(sheet.line_count(), std::max<size_t>(first, 6) + kAlignedLines);
    if (!shaped_made_ || shaped_.size() != lines || shaped_bytes_ != sheet.bytes()) {
      shaped_.clear();
      shaped_.reserve(lines);
      for (size_t i = 0; i < lines; ++i) {
        shaped_.push_back(remembered_shape(session_, sheet.text_view(i)));
      }
      shaped_bytes_ = sheet.bytes();
      shaped_made_ = true;
    }
    return shaped_;
  }

  // The file's encoding and line ends: the file family's finding that names them, with the
  // conversion to Shift-JIS and CR LF as its mend; the rest is checked on the converted sheet.
  // False when there is nothing more to check.
  // A sheet as mail brings it (mail/arrival.h) is named where the message or the body begins,
  // and the sheet inside is its mend; a message of several sheets names each one's place.
  bool encoding(std::string* base) {
    const Arrival mail = mail_arrival(original_);
    const FileEncoding e = mail.found ? mail.encoding : file_encoding(original_);
    if (e.shift_jis_crlf) return true;
    size_t at = 0;
    const Finding f = encoding_finding(e, original_, &at);
    if (mail.found) at = mail.at;
    for (size_t i = 0; i < mail.sheets.size(); ++i) {
      staged_.push_back({mail_sheet_place(mail.sheets[i].name, i + 1, mail.sheets.size()), 0,
                         mail.sheets[i].at, 0});
    }
    if (mail.found) {
      mail_finding_ = staged_.size();
      mail_ = mail.encoding;
    }
    Staged s{f, 0, at, 1};
    const std::string converted_report = projection(e.sjis);
    if (converted_report == projection(original_) && e.converted) {
      if (f.code == RuleCode::kLineEnds) drop_lone_crs(base);
      return true;  // tova reads it the same either way
    }
    // Line ends that tova reads into lines that fit the entry lines at least as well as the
    // lines of the sheet with CR LF ends (CR CR LF, which tova ends as one line): the sheet
    // is read as it stands.
    if (e.converted && f.code == RuleCode::kLineEnds &&
        reading_cost(session_, original_) <= reading_cost(session_, e.sjis)) {
      drop_lone_crs(base);
      return true;
    }
    staged_.push_back(s);
    if (!e.converted) return false;
    *base = e.sjis;
    converted_ = true;
    push_stage(OffsetMap(std::vector<const Finding*>(), true), e.sjis);
    return true;
  }

  // What mail did (mail/mail_text.h) before decoding or after: 0 ends the check, -1 none before.
  int mail(std::string* base, bool before) {
    const MailText m = before ? before_decoding(original_) : mail_text(*base);
    for (const Finding& f : m.findings) add(f, maps_.size());
    if (!before) around_ = MailPlace(m, maps_.size());
    if (m.ends_check || !m.taken_out) return m.ends_check ? 0 : before ? -1 : 1;
    converted_ = converted_ || before;
    push_stage(OffsetMap(m.edits, before), m.sheet);
    *base = m.sheet;
    return 1;
  }

  // Line ends that tova reads as they stand, with CRs that end no line (LF CR, CR CR LF):
  // tova drops every CR, so the rest is checked without them (a CR behind an LF would begin
  // the next line's first value), and what is found is taken back through the CRs dropped.
  void drop_lone_crs(std::string* base) {
    const std::vector<Finding> drops = lone_cr_drops(*base);
    if (drops.empty()) return;
    const std::string kept = with_mends(*base, drops);
    push_stage(OffsetMap(drops, false), kept);
    *base = kept;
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
          kept.size() == 1 ? as_is : remembered_projection(session_, mended.without(i), label_);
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
      // Lines whose mends make no difference even together are read as meant: quiet.
      const std::string joint = without_lines(lines);
      if (joint != meant) {
        for (size_t pick : together) report(pick, &joint);
      }
    }
    const std::string& result = mended.all();
    if (result != base) push_stage(OffsetMap(kept), result);
    return result;
  }

  // A finding of the stage's bytes; its point is its line and column there.
  void add(const Finding& finding, size_t stage, int moves_from = 0) {
    size_t point = finding.offset;
    if (finding.line > 0) point = point_of(stage, finding.line, finding.column);
    const size_t other = finding.other_line > 0
                             ? point_of(stage, finding.other_line, finding.other_column)
                             : std::string::npos;
    staged_.push_back({finding, stage, point, moves_from, other});
  }

  // The byte at line and column (from 1) of the stage's bytes.
  size_t point_of(size_t stage, int line, int column) {
    const Sheet& sheet = stage_sheet(stage);
    const size_t p = static_cast<size_t>(line - 1);
    return p < sheet.line_count() ? sheet.begin(p) + static_cast<size_t>(column - 1)
                                  : sheet.bytes().size();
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

  // The long lines that tova may read, with every long line cut or with none: one past those
  // is never read, whatever is mended before it, and is not judged. A file of thousands of
  // long lines is judged by the sheet's.
  std::vector<Finding> read_long_lines(const std::string& base) {
    std::vector<Finding> cuts = long_line_mends(base);
    if (cuts.empty()) return cuts;
    // The line (from 1) where tova's last entry line begins.
    auto last_read = [](const LoadTrace& t) { return t.slots[kEntryLineCount - 1].physical_line; };
    const int last = std::max(last_read(trace(with_mends(base, cuts))), last_read(trace(base)));
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(),
                              [&](const Finding& f) { return f.line > last; }),
               cuts.end());
    return cuts;
  }

  // The line structure, found by the lines family on the sheet after its stray bytes and long
  // lines, its mends judged together.
  std::string structure(const std::string& base) {
    const Sheet sheet(base);
    const size_t first = static_cast<size_t>(trace(base).header_lines_dropped);
    const std::vector<LineShape>& shapes = shapes_of(sheet, first);
    const LineFindings found =
        line_findings(session_, sheet, shapes, first, alignment(shapes, sheet, first), original_);
    if (found.second_sheet) add(found.second, maps_.size(), 0);
    return judge(base, found.mends, true);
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
  // The text of a message that holds a second sheet is no one sheet to write.
  void two_sheets_in_mail() {
    for (const Staged& s : staged_) {
      if (mail_finding_ >= staged_.size() || s.finding.code != RuleCode::kSecondSheet) continue;
      mail_.converted = false;
      mail_.why_not = tr("a file is one sheet to tova, so each sheet must be saved alone");
      size_t at = 0;
      staged_[mail_finding_].finding = encoding_finding(mail_, original_, &at);
      break;
    }
  }

  void finish() {
    two_sheets_in_mail();
    const Sheet* converted = converted_ ? &stage_sheet(1) : nullptr;
    out_.findings = findings_in_file(original_, maps_, converted, around_, &staged_);
  }

  CheckSession& session_;
  const std::string original_;
  const std::string& label_;
  EntryCheck& out_;
  std::vector<OffsetMap> maps_;      // each stage's mends, to take offsets back to the file
  std::vector<Staged> staged_;       // the findings, each where its stage found it
  std::vector<std::string> stages_;  // stages_[s]: the bytes after maps_[0 .. s)
  std::string key_;                  // of the last sheet parsed
  std::vector<std::unique_ptr<Sheet>> sheets_;
  bool converted_ = false;  // the rest is checked on the sheet converted to Shift-JIS
  MailPlace around_;  // where the mail around the sheet stands
  size_t mail_finding_ = std::string::npos;  // the staged finding of a sheet as mail brings it
  FileEncoding mail_;                         // and what it found
  std::string shaped_bytes_;
  std::vector<LineShape> shaped_;
  bool shaped_made_ = false;
  Alignment aligned_;
  std::vector<LineShape> aligned_shapes_;
  size_t aligned_first_ = 0;
  bool aligned_made_ = false;
};

}  // namespace

EntryCheck check_entry_bytes(CheckSession& session, std::string_view bytes,
                             const std::string& label) {
  EntryCheck result = found_entry_check(session, bytes, label);
  keep_certain_mends(session, bytes, label, &result);
  return result;
}

EntryCheck found_entry_check(CheckSession& session, std::string_view bytes,
                             const std::string& label) {
  EntryCheck result;
  Checker(session, bytes, label, result).run();
  name_folds(bytes, &result.findings);
  std::stable_sort(result.findings.begin(), result.findings.end(),
                   [](const Finding& a, const Finding& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
  return result;
}

}  // namespace tova
