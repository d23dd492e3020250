#include "check/entry_check.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "check/comparison.h"
#include "check/display.h"
#include "check/forgiving_reader.h"
#include "check/line_shapes.h"
#include "check/sheet.h"
#include "check/terms.h"
#include "entry/designation_line.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/input_file.h"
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

std::string quoted(const std::string& sjis) { return "「" + to_display(sjis) + "」"; }

// The physical line (from 0) that tova reads whole as each entry line, or -1.
std::vector<int> physical_lines(const LoadTrace& trace, const Sheet& sheet) {
  std::vector<int> physical(kEntryLineCount, -1);
  for (int i = 0; i < kEntryLineCount; ++i) {
    const LoadTrace::Slot& slot = trace.slots[i];
    const int p = slot.physical_line - 1;
    if (slot.starts_mid_line || p < 0 || p >= static_cast<int>(sheet.line_count())) continue;
    // Past the end of the text every slot is empty and stays on the last line.
    if (i > 0 && trace.slots[i - 1].physical_line == slot.physical_line) continue;
    if (sheet.text(static_cast<size_t>(p)).size() > static_cast<size_t>(kLongestLine)) continue;
    physical[static_cast<size_t>(i)] = p;
  }
  return physical;
}

LoadTrace trace_of(const std::string& bytes) {
  // The trace comes from the real loader, on a copy of the bytes in memory.
  LoadTrace trace;
  auto lines = std::make_unique<LineTable>();
  load_entry_bytes(bytes.data(), bytes.size(), *lines, &trace);
  return trace;
}

class Checker {
 public:
  Checker(const std::string& bytes, const std::string& label, EntryCheck& out)
      : original_(bytes), label_(label), out_(out) {}

  void run() {
    out_.trace = trace_of(original_);
    parse(original_, &out_.entry, &out_.roster);
    if (original_.empty()) {
      add(Finding{1, 1, "empty-file", tr("the file is empty: tova reports an entry with nothing in it"),
                  false, tr("there is nothing to mend"), 0, 0, ""});
      return;
    }
    // The sheet as meant is built step by step: the file's encoding, long lines, the line
    // structure, then the values; each step's mends are judged against the sheet before it.
    const int first = out_.trace.header_lines_dropped;
    std::string base =
        judge(original_, file_mends(Sheet(original_), first, first + kEntryLineCount - 1));
    base = judge(base, long_line_mends(base));
    base = with_structure(base);
    const Sheet meant(base);
    const LoadTrace trace = trace_of(base);
    base = judge(base, value_mends(meant, physical_lines(trace, meant)));
    report_cuts(base, trace_of(base));
  }

 private:
  void parse(const std::string& bytes, EntryRecord* entry, RosterRow* roster) const {
    *roster = read_roster_row_bytes(bytes.data(), bytes.size());
    auto lines = std::make_unique<LineTable>();
    load_entry_bytes(bytes.data(), bytes.size(), *lines);
    parse_entry(*lines, *entry);
    rate_entry(*entry);
  }

  // Reports the mends that explain how tova's report of base differs from its report of base
  // with all the mends, and returns base with all of them: the sheet as meant, as far as these
  // mends go. Mends of a line that together leave the report as meant are dropped first (two
  // empty values whose shifts cancel out); of the rest, each mend without which the report
  // would differ is a finding, and so is the first mend of a line that is needed only as a whole.
  std::string judge(const std::string& base, const std::vector<Mend>& mends) {
    if (mends.empty()) return base;
    const std::string all = with_mends(base, mends);
    const std::string meant = report_projection(all, label_);
    const std::string as_is = report_projection(base, label_);
    if (meant == as_is) return base;
    std::vector<Mend> kept = mends;
    for (size_t i = 0; i < kept.size();) {
      const int line = kept[i].line;
      std::vector<Mend> others;
      for (const Mend& m : kept) {
        if (m.line != line) others.push_back(m);
      }
      size_t next = i;
      while (next < kept.size() && kept[next].line == line) ++next;
      if (report_projection(with_mends(base, others), label_) == meant) {
        kept = others;
        continue;
      }
      i = next;
    }
    int reported_line = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
      const std::string shown = report_projection(with_mends(base, kept, i), label_);
      const bool last_of_line = i + 1 == kept.size() || kept[i + 1].line != kept[i].line;
      if (shown == meant && !(last_of_line && reported_line != kept[i].line)) continue;
      size_t pick = i;
      if (shown == meant) {  // the line matters only as a whole: its first mend stands for it
        while (pick > 0 && kept[pick - 1].line == kept[i].line) --pick;
      }
      Mend found = kept[pick];
      const std::string without = report_projection(with_mends(base, kept, pick), label_);
      found.line = original_line(found.line);
      found.message += " (" + first_difference(without == meant ? as_is : without, meant) + ")";
      add(found, base == original_);
      reported_line = kept[i].line;
    }
    return with_mends(base, kept);
  }

  // A mend's finding; its edit applies to the checked bytes only when the stage's base is them.
  void add(const Mend& mend, bool direct) {
    Finding finding{mend.line,      mend.column, mend.rule,   mend.message, false,
                    mend.uncertain, mend.offset, mend.length, mend.text};
    if (finding.why_not.empty() && !direct) {
      finding.why_not = tr("it stands behind a fault above it that is not mended");
    }
    finding.fixable = finding.why_not.empty();
    add(finding);
  }

  // One finding per cause: the same rule at the same place is reported once.
  void add(const Finding& finding) {
    for (const Finding& f : out_.findings) {
      if (f.line == finding.line && f.column == finding.column && f.code == finding.code) return;
    }
    out_.findings.push_back(finding);
  }

  // Lines longer than tova reads in one: each cut to its first 268 bytes.
  std::vector<Mend> long_line_mends(const std::string& base) {
    std::vector<Mend> mends;
    const Sheet sheet(base);
    for (size_t p = 0; p < sheet.line_count(); ++p) {
      std::string text = sheet.text(p);
      if (text.size() <= static_cast<size_t>(kLongestLine)) continue;
      const size_t length = text.size();
      sjis_cut(text, kLongestLine);
      mends.push_back({static_cast<int>(p) + 1, static_cast<int>(text.size()) + 1, "long-line",
                       tr_format("the line is {1} bytes long, more than the 268 that tova reads "
                                 "as one line: it reads the rest as further lines and every later "
                                 "line moves down; write it shorter",
                                 {std::to_string(length)}),
                       sheet.begin(p) + text.size(), length - text.size(), "",
                       tr("cutting the line would lose what stands past its byte 268")});
    }
    return mends;
  }

  // The one line structure change that makes the sheet fit its line shapes, if any.
  // The line structure changes that make the sheet fit its line shapes, one after the other
  // (a sheet may lack two lines), each judged on the sheet after the one before.
  std::string with_structure(const std::string& base) {
    std::string current = base;
    for (int change_count = 0; change_count < 4; ++change_count) {
      const Sheet sheet(current);
      const size_t first = static_cast<size_t>(trace_of(current).header_lines_dropped);
      bool changed = false;
      for (const StructureMend& change : structure_mends(sheet, first)) {
        const size_t before = out_.findings.size();
        const std::string mended = judge(current, {change.mend});
        if (out_.findings.size() == before) continue;  // the report is the same either way
        structure_.push_back(change);
        current = mended;
        changed = true;
        break;
      }
      if (!changed) break;
    }
    return current;
  }

  // The line of the original file for a line of the sheet as meant.
  int original_line(int line) const {
    for (auto change = structure_.rbegin(); change != structure_.rend(); ++change) {
      const int at = static_cast<int>(change->at) + 1;
      switch (change->kind) {
        case StructureMend::kInsert:
          line = line > at ? line - 1 : line;
          break;
        case StructureMend::kDelete:
          line = line >= at ? line + 1 : line;
          break;
        case StructureMend::kJoin:
          line = line > at ? line + 1 : line;
          break;
        case StructureMend::kHeaderMarker:
          break;
      }
    }
    return line;
  }

  // What the report shows cut although the sheet is right as written: names longer than their
  // columns, designations longer than tova reads, an emblem of more than one character, hit
  // codes past Z.
  void report_cuts(const std::string& base, const LoadTrace& trace) {
    const Sheet meant(base);
    EntryRecord entry;
    RosterRow roster;
    parse(base, &entry, &roster);
    const std::vector<int> physical = physical_lines(trace, meant);
    auto raw = [&](int line) { return meant.text(static_cast<size_t>(physical[line])) + "\n"; };
    auto first_field = [&](int line, const char* delimiters, std::string* value) {
      if (physical[line] < 0) return false;
      std::string copy = raw(line);
      FieldSplitter splitter;
      const char* field = splitter.split_field(&copy[0], delimiters);
      if (field == nullptr) return false;
      *value = field;
      return true;
    };
    auto cut = [&](int line, const std::string& what, const std::string& value, size_t width,
                   const std::string& shown, const char* where) {
      if (value.size() <= width || physical[line] < 0) return;
      const size_t column = meant.text(static_cast<size_t>(physical[line])).find(value);
      std::string shown_text = shown;
      while (!shown_text.empty() && shown_text.back() == ' ') shown_text.pop_back();
      add(Finding{original_line(physical[line] + 1),
                  static_cast<int>(column == std::string::npos ? 1 : column + 1), "name-cut",
                  tr_format("{1} {2} is {3} bytes, longer than the {4} of its column: {5} shows "
                            "{6}",
                            {what, quoted(value), std::to_string(value.size()),
                             std::to_string(width), term(where), quoted(shown_text)}),
                  false, tr("only a shorter name fits its column"), 0, 0, ""});
    };
    std::string value;
    if (first_field(1, "\"(", &value)) {
      cut(1, term("the owner"), value, 24, entry.owner_name, "the sheet");
      cut(1, term("the owner"), value, 14, roster.owner, "the roster");
    }
    if (first_field(4, kQuoteComma, &value))
      cut(4, term("the pilot"), value, 24, entry.pilot_name, "the sheet");
    if (first_field(4, kQuote, &value)) {
      cut(4, term("the pilot"), value, 16, roster.pilot, "the roster");
    }
    for (const auto& [line, what, shown, width] :
         {std::tuple<int, const char*, const std::string*, size_t>{8, "the frame",
                                                                   &entry.frame_name, 24},
          {10, "the COM", &entry.com_name, 24},
          {14, "the sensor", &entry.sensor_name, 24},
          {15, "the auxiliary movement device", &entry.aux_move_name, 24},
          {16, "the escape device", &entry.escape_device_name, 24},
          {48, "the amplifier", &entry.amplifier_name, 16}}) {
      if (first_field(line, kQuoteComma, &value) && !names_no_item(value)) {
        cut(line, term(what), value, width, *shown, "the sheet");
      }
    }
    for (int k = 1; k <= kWeaponSlotCount; ++k) {
      const WeaponSlot& slot = entry.weapon_slots[k - 1];
      const int line = weapon_slot_first_line(k);
      if (is_empty_slot(slot) || physical[line] < 0) continue;
      std::string copy = raw(line);
      FieldSplitter splitter;
      const char* name = splitter.split_field(&copy[0], kQuoteComma);
      splitter.split_field(nullptr, kQuoteComma);
      const char* attribute = splitter.split_field(nullptr, kQuoteComma);
      const std::string number = std::to_string(k);
      if (name != nullptr) {
        cut(line, tr_format("the name of weapon slot {1}", {number}), name, 30, slot.name,
            "the table");
      }
      if (attribute != nullptr) {
        cut(line, tr_format("the attribute of weapon slot {1}", {number}), attribute, 18,
            slot.attribute, "the table");
      }
      codes_past_z(k, slot, meant, physical[line]);
    }
    if (physical[6] >= 0 && entry.emblem.size() == 2) {
      std::string copy;
      const char* emblem = bracketed(raw(6).c_str(), SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, &copy);
      if (emblem != nullptr && std::strlen(emblem) > 2) {
        std::string text = emblem;  // an emblem without its 》 runs to the line end
        if (!text.empty() && text.back() == '\n') text.pop_back();
        const size_t at = meant.text(static_cast<size_t>(physical[6])).find(text);
        const size_t column = at == std::string::npos ? 0 : at;
        add(Finding{original_line(physical[6] + 1), static_cast<int>(column + 1), "emblem-cut",
                    tr_format("the emblem {1} is longer than one character: the sheet shows {2}, "
                              "the roster all of it",
                              {quoted(emblem), quoted(entry.emblem)}),
                    false, tr("only one character fits the sheet"), 0, 0, ""});
      }
    }
    designation_cuts(meant, physical);
  }

  void codes_past_z(int k, const WeaponSlot& slot, const Sheet& meant, int p) {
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
      add(Finding{original_line(p + 1),
                  column == std::string::npos ? 1 : static_cast<int>(column) + 2, "code-past-z",
                  tr_format("hit value {1} of weapon slot {2} with its bonuses goes past Z: the "
                            "table shows the sign {3} instead of a letter",
                            {std::to_string(j + 1), std::to_string(k), quoted(code)}),
                  false, tr("which hit value was meant is not known"), 0, 0, ""});
    }
  }

  void designation_cuts(const Sheet& meant, const std::vector<int>& physical) {
    if (physical[7] < 0) return;
    const std::string line = meant.text(static_cast<size_t>(physical[7]));
    struct Designation {
      const char* marker;
      size_t window;
      const char* what;
    };
    const Designation designations[] = {{SJIS_MARK_APPEAR, 20, "appearance position"},
                                        {SJIS_MARK_ENEMY, 45, "enemy designation"},
                                        {SJIS_MARK_ALLIANCE, 45, "alliance designation"},
                                        {SJIS_MARK_FRIEND, 45, "friend designation"},
                                        {SJIS_MARK_TEAM, 45, "team designation"}};
    for (const Designation& d : designations) {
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
      const std::string taken = designation_after((line + "\n").c_str(), d.marker, d.window);
      if (taken == full) continue;
      add(Finding{original_line(physical[7] + 1), static_cast<int>(start) + 1, "designation-cut",
                  tr_format("the {1} {2} is longer than the {3} bytes that tova reads: the sheet "
                            "shows {4}",
                            {term(d.what), quoted(full), std::to_string(d.window - 2),
                             quoted(taken)}),
                  false, tr("only a shorter designation fits"), 0, 0, ""});
    }
  }

  const std::string& original_;
  const std::string& label_;
  EntryCheck& out_;
  std::vector<StructureMend> structure_;  // the line structure changes made, in order
};

}  // namespace

EntryCheck check_entry_bytes(const std::string& bytes, const std::string& label) {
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
bool no_new_kind(const EntryCheck& check, const EntryCheck& before) {
  for (const Finding& f : check.findings) {
    bool known = false;
    for (const Finding& b : before.findings) known = known || b.code == f.code;
    if (!known) return false;
  }
  return true;
}

}  // namespace

std::string fixed_bytes(const std::string& bytes, const std::string& label, EntryCheck* last) {
  const EntryCheck original = check_entry_bytes(bytes, label);
  std::string current = bytes;
  *last = original;
  for (int round = 0; round < 8; ++round) {
    std::vector<Mend> edits;
    for (const Finding& f : last->findings) {
      if (f.fixable)
        edits.push_back({f.line, f.column, f.code, "", f.offset, f.length, f.text, ""});
    }
    if (edits.empty()) return current;
    // All of this round's mends, or else the first one alone that brings in no new kind of
    // fault; when none does, the sheet stays as it is now.
    std::vector<std::vector<Mend>> tries = {edits};
    for (const Mend& edit : edits) tries.push_back({edit});
    bool mended = false;
    for (const std::vector<Mend>& attempt : tries) {
      const std::string candidate = with_mends(current, attempt);
      const EntryCheck check = check_entry_bytes(candidate, label);
      if (candidate == current || !no_new_kind(check, original)) continue;
      current = candidate;
      *last = check;
      mended = true;
      break;
    }
    if (!mended) return current;
  }
  return current;
}

bool read_sheet(const std::string& path, std::string* bytes, std::string* err) {
  InputFile file;
  bytes->clear();
  if (file.open(path, err)) {
    char buffer[65536];
    for (long got; (got = file.read(buffer, sizeof buffer, err)) > 0;) {
      bytes->append(buffer, static_cast<size_t>(got));
    }
  }
  return err->empty();
}

}  // namespace tova
