/*
 * Builds faulty and harmless variants of a meant sheet and renders the report that tells whether a
 * sheet still reads as meant. A table pairs each class with a change to the meant lines and a
 * finish that turns the lines into file bytes. For a class and a seed, make_case draws the meant
 * sheet, applies both steps and keeps the result only if its report agrees with or departs from
 * the meant one as the class demands. One random generator runs through drawing, change and finish
 * in that order, so an added draw shifts everything behind it.
 */
#include "support/sheet_generator.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"
#include "support/generator_cases.h"

namespace tova {
namespace generator {
namespace {

using namespace cases;

// One row of the table: the change works on the separate lines, then the finish joins them into
// the bytes of the file. The harmless flag in info is the outcome make_case demands of the two
// reports, not a mere label.
struct ClassDef {
  MistakeClass info;
  Change change;  // null: the lines stay as meant
  Finish finish;
};

// The same change may serve two classes: separator_doubled stands under separator-doubled and
// harmless-comma-doubled, and the comparison of reports in make_case decides which draws belong to
// which. Names must stay distinct, since the lookup there takes the last row that matches.
const std::vector<ClassDef>& class_defs() {
  static const std::vector<ClassDef> defs = {
      {{"fullwidth-digits", false, "full-width digits in a number tova reads in ASCII"},
       full_width_digits,
       crlf},
      {{"wrong-brackets", false, "a bracket pair of line 6 or 7 written with look-alikes"},
       wrong_brackets,
       crlf},
      {{"ascii-close-bracket", false, "ASCII ] for ］ on line 6 or 7"}, ascii_bracket, crlf},
      {{"missing-quotes", false, "a name's quotes, one or both, left out"}, missing_quotes, crlf},
      {{"quote-inside-name", false, "a double quote typed inside a name"}, quote_inside, crlf},
      {{"separator-missing", false, "a comma between values left out"}, separator_missing, crlf},
      {{"separator-doubled", false, "a comma between values doubled"}, separator_doubled, crlf},
      {{"value-next-line", false, "a line's last value typed on the empty line below"},
       value_next_line,
       crlf},
      {{"line-folded", false, "a line broken in two"}, line_folded, crlf},
      {{"lines-joined", false, "two lines joined"}, lines_joined, crlf},
      {{"lines-swapped", false, "two neighbouring lines exchanged"}, lines_swapped, crlf},
      {{"blank-added", false, "a blank line added"}, blank_added, crlf},
      {{"blank-lost", false, "a blank line lost"}, blank_lost, crlf},
      {{"indented", false, "a line indented"}, indented, crlf},
      {{"header-text", false, "lines of text above the sheet"}, header_text, crlf},
      {{"second-copy", false, "a line or a slot pasted a second time"}, second_copy, crlf},
      {{"slash-lost", false, "プロコマ without its ／"}, slash_lost, crlf},
      {{"emblem-mistakes", false,
        "the debt in 万 or with a comma, a ： left out or added, "
        "the kills without brackets"},
       emblem_mistake,
       crlf},
      {{"slot-line-blank", false, "a filled slot's fourth line left blank"}, slot_line_blank, crlf},
      {{"double-spaced", false, "every line followed by a blank line"}, double_spaced, crlf},
      {{"slot-lines-shuffled", false, "a filled slot's four lines in another order"},
       slot_lines_shuffled,
       crlf},
      {{"before-quote", false, "a backslash, a control character or a note before a quote"},
       before_quote,
       crlf},
      {{"mixed", false,
        "two or three of the mistakes above that keep the lines in place, "
        "some in a mail's encoding or line ends"},
       mixed_mistakes,
       mixed_finish},
      {{"lone-cr", false, "mail: CR line ends"}, nullptr, lone_cr},
      {{"utf-8", false, "mail: the sheet in UTF-8"}, nullptr, utf8},
      {{"utf-16", false, "mail: the sheet in UTF-16"}, nullptr, utf16},
      {{"euc-jp", false, "mail: the sheet in EUC-JP"}, nullptr, euc_jp},
      {{"quoted-reply", false, "mail: every line quoted with \"> \""}, nullptr, quoted_reply},
      {{"harmless-as-meant", true, "the meant sheet itself"}, nullptr, crlf},
      {{"harmless-cr-cr-lf", true, "mail: CR CR LF line ends"}, nullptr, cr_cr_lf},
      {{"harmless-lf", true, "LF line ends"}, nullptr, lf_only},
      {{"harmless-signature", true, "mail: a signature below the sheet"}, nullptr, signature},
      {{"harmless-header", true, "a 機体返却 header above the sheet"}, nullptr, header_pair},
      {{"harmless-end-mark", true, "a 0x1A end mark behind the sheet"}, nullptr, end_mark},
      {{"harmless-pasted-twice", true, "the whole sheet pasted twice"}, nullptr, pasted_twice},
      {{"harmless-unread-note", true, "a note on a line tova does not read"},
       unread_line_note,
       crlf},
      {{"harmless-comma-doubled", true, "a comma doubled where commas in a row are one"},
       separator_doubled,
       crlf},
      {{"harmless-trailing-blanks", true, "blanks behind a line's last value"},
       trailing_blanks,
       crlf},
      {{"harmless-dressed-number", true, "a unit, %, .0 or a full-width blank behind a number"},
       dressed_number,
       crlf},
      {{"harmless-empty-slot-note", true, "an empty slot's 0 with a note behind it"},
       empty_slot_note,
       crlf},
      {{"harmless-zero-written", true, "0 written -, ±0, +0 or ０ where tova reads 0"},
       zero_written,
       crlf},
      {{"harmless-quote-misplaced", true, "a quote moved or added where it changes nothing"},
       quote_misplaced,
       crlf},
      {{"harmless-plain-name", true, "quotes left out where they change nothing"},
       plain_name,
       crlf},
      {{"harmless-blank-before-number", true, "a space before a number"},
       blank_before_number,
       crlf},
  };
  return defs;
}

}  // namespace

using cases::join;
using cases::meant_lines;
using cases::Draft;
using cases::Lines;
using cases::Rng;

// Copied once from the table and in its order, so a row added there shows up here without a second
// list to keep.
const std::vector<MistakeClass>& mistake_classes() {
  static const std::vector<MistakeClass> classes = [] {
    std::vector<MistakeClass> out;
    for (const ClassDef& def : class_defs()) out.push_back(def.info);
    return out;
  }();
  return classes;
}

// The pointer leads into the static list of known_gaps and stays valid; null means the class is
// expected to pass.
const KnownGap* known_gap(const std::string& class_name) {
  for (const KnownGap& gap : known_gaps()) {
    if (class_name == gap.class_name) return &gap;
  }
  return nullptr;
}

// Draws from a fresh generator just as make_case does first, so the same seed gives the same bytes
// as the intended sheet of a case of any class.
std::string intended_sheet(uint64_t seed) {
  Rng r(seed);
  return join(meant_lines(r));
}

// False for an unknown class, or when 40 attempts give no fitting case. In the second case
// out->intended is already overwritten, so out is to be used only after true.
bool make_case(const std::string& cls, uint64_t seed, GeneratedCase* out) {
  const ClassDef* def = nullptr;
  for (const ClassDef& d : class_defs()) {
    if (cls == d.info.name) def = &d;
  }
  if (!def) return false;
  Rng r(seed);
  const Lines meant = meant_lines(r);
  out->intended = join(meant);
  const std::string meant_report = report_of(out->intended);
  // The place is drawn again until the change does what the class says.
  for (int attempt = 0; attempt < 40; ++attempt) {
    // Each attempt starts from the untouched meant lines while the generator runs on, so a failed
    // attempt leaves no trace in the lines but the next one draws other places.
    Draft d{meant, std::string()};
    if (def->change && !def->change(r, d)) continue;
    std::string where = d.where;
    const std::string faulty = def->finish(r, d.lines, &where);
    // An empty result counts as a failed attempt. Bytes equal to the meant sheet are refused only
    // where there is a change: harmless-as-meant has none and must come out equal.
    if (faulty.empty() || (faulty == out->intended && def->change)) continue;
    const bool same = report_of(faulty) == meant_report;
    // A harmless class needs equal reports and a mistake class needs different ones; a mistake
    // that happened to land where the report does not show it is drawn again.
    if (same != def->info.harmless) continue;
    out->faulty = faulty;
    out->where = where;
    out->partly_mended.clear();
    if (def->change == mixed_mistakes) {
      // Every sheet with some of the mistakes undone: the lines of the mistakes each as meant
      // or as they arrived, in the file as it arrived or as plain Shift-JIS with CR LF.
      std::vector<size_t> changed;
      // Compares by index, so mixed_mistakes has to keep the number and the places of the lines.
      for (size_t i = 0; i < meant.size(); ++i) {
        if (d.lines[i] != meant[i]) changed.push_back(i);
      }
      // True when the finish did more than join the lines plainly, such as another encoding or
      // other line ends.
      const bool mail = faulty != join(d.lines);
      const size_t kinds = changed.size() + (mail ? 1 : 0);
      // Bit k stands for the k-th changed line, the bit above them for the mail's bytes. Mask 0 is
      // the meant sheet and the full mask the faulty one, so both are left out. Two changed lines
      // give masks 1 and 2; with mail the loop runs from 1 to 6, and 4 to 6 are skipped below,
      // which leaves 3, both mistakes in plain Shift-JIS.
      for (size_t mask = 1; mask + 1 < (size_t{1} << kinds); ++mask) {
        Lines lines = meant;
        for (size_t k = 0; k < changed.size(); ++k) {
          if (mask & (size_t{1} << k)) lines[changed[k]] = d.lines[changed[k]];
        }
        // The mail's bytes only with all of the mistakes: they were drawn for those.
        if (mail && (mask & (size_t{1} << changed.size()))) continue;
        out->partly_mended.push_back(join(lines));
      }
    }
    return true;
  }
  return false;
}

// The row number and the file name are fixed, so two reports differ only through the bytes given.
// The roster row is read from the bytes on its own, apart from the parsed entry, and both parts
// count in a comparison.
std::string report_of(const std::string& bytes) {
  std::unique_ptr<LineTable> lines(new LineTable);
  load_entry_bytes(bytes.data(), bytes.size(), *lines);
  EntryRecord entry;
  parse_entry(*lines, entry);
  rate_entry(entry);
  std::string out;
  write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), &out);
  write_entry_block(1, "RSK01.TXT", entry, &out);
  return out;
}

// Falls back to the raw bytes when the conversion yields nothing, so a message still shows
// something.
std::string readable(const std::string& sjis) {
  const std::string utf8 = convert(sjis, "CP932", "UTF-8");
  return utf8.empty() ? sjis : utf8;
}

// Compares line by line without realigning, so one inserted line makes the lines behind it differ
// too; max bounds the differences listed, not the lines read.
std::string report_difference(const std::string& meant, const std::string& got, int max) {
  std::istringstream a(meant), b(got);
  std::string out, x, y;
  int line = 0, shown = 0;
  while (shown < max) {
    const bool more_a = static_cast<bool>(std::getline(a, x));
    const bool more_b = static_cast<bool>(std::getline(b, y));
    if (!more_a && !more_b) break;
    ++line;
    // A getline at the end of its stream can leave the previous line in the string. Cleared, the
    // shorter report counts as empty lines there, so surplus empty lines at the end of the other
    // are not reported.
    if (!more_a) x.clear();
    if (!more_b) y.clear();
    if (x != y) {
      out += "  report line " + num(line) + ": meant [" + readable(x) + "] got [" + readable(y) +
             "]\n";
      ++shown;
    }
  }
  return out;
}

}  // namespace generator
}  // namespace tova
