#include "check/family/values.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "check/comparison.h"
#include "check/display.h"
#include "check/family/value_mender.h"
#include "check/family/value_places.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/tokens.h"
#include "check/value_meaning.h"
#include "check/value_text.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"

namespace tova {

namespace {

std::vector<Finding> value_mends(CheckSession& session, const Sheet& sheet,
                                 const std::vector<int>& physical) {
  Mender mender(sheet);
  std::vector<Finding> mends;
  // The mends of entry line entry_line, judged by judge(p) on its physical line p when not kept.
  auto mend_line = [&](char pass, int entry_line, auto judge) {
    auto make = [&](size_t p) {
      judge(p);
      std::vector<LineNote> made;
      made.reserve(mender.mends().size());
      for (Finding& f : mender.mends())
        made.push_back({std::move(f), sheet.begin(p), sheet.begin(p)});
      mender.mends().clear();
      return made;
    };
    session.line_memo().each_note(pass, entry_line, sheet, physical, make,
                                  [&](LineNote&& n) { mends.push_back(std::move(n.finding)); });
  };
  // The lines with readings of their own, and the machine name, a quoted name alone on its
  // line, are mended by rules of their own; every other line value by value.
  mend_line('m', line_read_as(LineReading::kScan).line, [&](size_t p) { mender.money(p); });
  mend_line('o', line_read_as(LineReading::kFirstValue).line,
            [&](size_t p) { mender.quoted_name(p, true); });
  mend_line('b', line_read_as(LineReading::kBrackets).line, [&](size_t p) { mender.brackets(p); });
  mend_line('d', line_read_as(LineReading::kMarkers).line,
            [&](size_t p) { mender.designations(p); });
  mend_line('n', kMachineNameLine, [&](size_t p) { mender.quoted_name(p, false); });
  for (const LineLayout& layout : line_layouts()) {
    if (layout.reading != LineReading::kValues || layout.line == kMachineNameLine) continue;
    mend_line('v', layout.line, [&](size_t p) { mender.values(p, layout); });
  }
  return mends;
}

// The generic value rule on line 0: two decimal numbers, as "%ld,%ld" scans them.
void money_kind(const Sheet& sheet, const std::vector<int>& physical,
                const std::vector<Finding>& known, std::vector<Finding>* found_out) {
  std::vector<Finding>& found = *found_out;
  static const LineLayout& money = line_read_as(LineReading::kScan);
  if (physical[money.line] >= 0) {
    const size_t p = static_cast<size_t>(physical[money.line]);
    const std::string line = sheet.text(p);
    std::vector<Token> tokens = tokens_of(line);
    // Blanks and tabs behind the last number are no value of their own.
    while (tokens.size() > 1) {
      const std::string last =
          trimmed(line.substr(tokens.back().begin, tokens.back().end - tokens.back().begin));
      if (last.find_first_not_of('\t') != std::string::npos) break;
      tokens.pop_back();
    }
    int32_t value = 0;
    int32_t cash = 0;
    scan_money_line((line + "\n").c_str(), &value, &cash);
    // Quiet where tova reads the two numbers that the line plainly means, however written.
    bool fits = !line.empty() && tokens.size() <= money.values.size() && tokens.size() <= 2;
    long meant[2] = {0, 0};
    for (size_t k = 0; k < tokens.size() && fits; ++k) {
      // The scan skips blanks and tabs before each number.
      std::string text = line.substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
      text.erase(0, std::min(text.size(), text.find_first_not_of(" \t\v\f")));
      fits = plain_number(text, &meant[k]);
    }
    fits = fits && meant[0] == value && meant[1] == cash;
    if (!line.empty() && !fits &&
        !covered(known, sheet.begin(p), sheet.end(p), static_cast<int>(p) + 1)) {
      found.push_back(
          note(sheet, p, 0, RuleCode::kValueKind,
               tr_format("the money line 「{1}」 is not two plain numbers: tova reads "
                         "machine value {2} and cash {3}",
                         {to_display(line), std::to_string(value), std::to_string(cash)}),
               tr("what the line means is not clear")));
    }
  }
}

std::vector<Finding> kind_findings(CheckSession& session, const Sheet& sheet,
                                   const std::vector<int>& physical,
                                   const std::vector<Finding>& known) {
  std::vector<Finding> found;
  money_kind(sheet, physical, known, &found);
  // Whether tova's report is the same with the value at token t of physical line p written as
  // the plain number: some numbers are printed as they stand (an armour part's 1" shows its
  // quote), so reading the number as meant is not enough.
  std::string as_is;
  auto reads_as_number = [&](size_t p, const Token& t, long number) {
    if (as_is.empty()) as_is = report_projection(sheet.bytes(), "RSK01.TXT");
    std::string edited = sheet.bytes();
    edited.replace(sheet.begin(p) + t.begin, t.end - t.begin, std::to_string(number));
    return report_projection(edited, "RSK01.TXT") == as_is;
  };
  // One buffer for every line and its values.
  std::string line;
  std::vector<Token> tokens;
  for (const LineLayout& layout : line_layouts()) {
    if (layout.reading != LineReading::kValues) continue;
    // The line's findings whatever was found before; those whose bytes a mend touches are left
    // out below, as that mend's doing.
    auto make = [&](size_t p) {
      std::vector<LineNote> notes;
      line.assign(sheet.text_view(p));
      if (indentation(line, layout) > 0) return notes;  // the indented-line rule's
      quotes_before_commas(&line, layout);
      cut_tokens(line, &tokens);
      drop_doubled_commas(line, layout, &tokens);
      const std::vector<std::string> read = fields_as_read(line, layout);
      for (size_t j = 0; j < layout.values.size() && j < tokens.size(); ++j) {
        const ValueLayout& value = layout.values[j];
        if (!value.read || value.kind != ValueKind::kDecimal) continue;
        const Token& t = tokens[j];
        const std::string raw = line.substr(t.begin, t.end - t.begin);
        if (trimmed(raw).empty()) continue;
        if (j < read.size() && is_decimal_kind(read[j]) && fits_16_bits(read[j])) continue;
        // A value that tova reads as the number it plainly means is quiet, however written
        // (50%, 7.0, 7勝, ±0, - for none, a full-width blank behind it).
        long meant = 0;
        const bool plain = plain_number(raw, &meant);
        if (j < read.size() && plain && meant == read_decimal16(read[j].c_str()) &&
            reads_as_number(p, t, meant)) {
          continue;
        }
        // Only where tova cuts the same value as the player wrote: a value cut elsewhere is a
        // fault of the quotes or separators, which their own rules find.
        if (j >= read.size() ||
            (unquoted(trimmed(raw)) != trimmed(read[j]) && trimmed(raw) != trimmed(read[j]))) {
          continue;
        }
        const std::string as_read = read[j];
        const std::string core = trimmed(raw);
        // A full-width blank before the digits, which tova does not skip as it skips spaces.
        const size_t lead = raw.find_first_not_of(' ');
        if (plain && lead != std::string::npos && char_is(raw, lead, SJIS_FULLWIDTH_BLANK)) {
          notes.push_back(
              {note(sheet, p, t.begin + lead, RuleCode::kValueKind,
                    tr_format("{1} on the {2} 「{3}」 begins with a full-width blank, which tova "
                              "does not skip: it reads {4}, not {5}",
                              {term(value.label), term(layout.role),
                               to_display(raw.substr(lead)),
                               std::to_string(read_decimal16(as_read.c_str())),
                               std::to_string(meant)}),
                    tr("the blank may stand for a digit left out")),
               sheet.begin(p) + t.begin, sheet.begin(p) + t.end});
          continue;
        }
        notes.push_back(
            {note(sheet, p, t.begin + raw.find(core), RuleCode::kValueKind,
                  is_decimal_kind(as_read)
                      ? tr_format(
                            "{1} on the {2} is too large for tova, which keeps a "
                            "number's low 16 bits: tova reads {3} from 「{4}」",
                            {term(value.label), term(layout.role),
                             std::to_string(read_decimal16(as_read.c_str())), to_display(core)})
                      : tr_format(
                            "{1} on the {2} is not a plain number in ASCII digits: tova "
                            "reads {3} from 「{4}」",
                            {term(value.label), term(layout.role),
                             std::to_string(read_decimal16(as_read.c_str())), to_display(core)}),
                  tr("what the value means is not clear")),
             sheet.begin(p) + t.begin, sheet.begin(p) + t.end});
      }
      // Values that the line does not hold: tova reads them as 0 or empty.
      size_t read_count = 0;
      for (size_t j = 0; j < layout.values.size(); ++j) {
        if (layout.values[j].read) read_count = j + 1;
      }
      if (!line.empty() && tokens.size() < read_count &&
          tokens.size() + 2 >= layout.values.size() && tokens.size() < read.size() &&
          read[tokens.size()].empty()) {
        const ValueLayout& missing = layout.values[tokens.size()];
        notes.push_back({note(sheet, p, line.size(), RuleCode::kValueKind,
                              tr_format("the {1} holds {2} values where tova reads {3}: tova reads "
                                        "{4} and what follows it as 0 or empty",
                                        {term(layout.role), std::to_string(tokens.size()),
                                         std::to_string(read_count), term(missing.label)}),
                              tr("which value is missing is not known")),
                         sheet.begin(p), sheet.end(p)});
      }
      return notes;
    };
    session.line_memo().each_note('k', layout.line, sheet, physical, make, [&](LineNote&& n) {
      if (!covered(known, n.cover_begin, n.cover_end, n.finding.line)) {
        found.push_back(std::move(n.finding));
      }
    });
  }
  return found;
}

}  // namespace

ValueFindings value_findings(CheckSession& session, const Sheet& sheet,
                             const std::vector<int>& physical) {
  ValueFindings found;
  found.mends = value_mends(session, sheet, physical);
  std::vector<Finding> notes;
  place_findings(sheet, physical, found.mends, &found.mends, &notes);
  found.kinds = kind_findings(session, sheet, physical, found.mends);
  for (Finding& f : notes) found.kinds.push_back(std::move(f));
  return found;
}

}  // namespace tova
