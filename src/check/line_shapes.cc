#include "check/line_shapes.h"

#include <algorithm>
#include <cstring>

#include "check/display.h"
#include "check/terms.h"
#include "entry/entry_file.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// The values of a line cut at commas, full-width commas and tabs outside double quotes.
std::vector<std::string> values_of(const std::string& text) {
  std::vector<std::string> values;
  std::string value;
  bool in_quotes = false;
  for (size_t i = 0; i < text.size();) {
    const bool lead = is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    if (text[i] == '"') in_quotes = !in_quotes;
    const bool separator = !in_quotes && (text[i] == ',' || text[i] == '\t' ||
                                          (lead && text.compare(i, 2, "\x81\x43") == 0));
    if (separator) {
      values.push_back(value);
      value.clear();
    } else {
      value.append(text, i, lead ? 2 : 1);
    }
    i += lead ? 2 : 1;
  }
  values.push_back(value);
  return values;
}

bool starts_quoted(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  return i < value.size() && value[i] == '"';
}

bool looks_numeric(const std::string& value) {
  size_t i = 0;
  while (i < value.size() && value[i] == ' ') ++i;
  if (i < value.size() && (value[i] == '-' || value[i] == '+')) ++i;
  if (i >= value.size()) return value.empty();  // an empty value is still in its place
  const unsigned char c = static_cast<unsigned char>(value[i]);
  return (c >= '0' && c <= '9') ||
         (c == 0x82 && i + 1 < value.size() && static_cast<unsigned char>(value[i + 1]) >= 0x4F &&
          static_cast<unsigned char>(value[i + 1]) <= 0x58);
}

bool is_free(int line) {
  return line == 2 || line == 3 || line == 5 || line == 9 || line == 11 ||
         (line >= 41 && line <= 45) || line == 50 || (line >= 52 && line <= 57);
}

}  // namespace

bool fits_shape(int line, const std::string& text) {
  if (is_free(line)) return true;
  const std::vector<std::string> values = values_of(text);
  switch (line) {
    case 0:
      return !text.empty() && !starts_quoted(text) && looks_numeric(values[0]) &&
             !values[0].empty();
    case 1:
      return !text.empty() && !looks_numeric(values[0]);
    case 6:
      for (const char* bracket : {SJIS_EMBLEM_OPEN, SJIS_KILLS_OPEN, SJIS_DRAWS_OPEN, "<", "("}) {
        if (text.find(bracket) != std::string::npos) return true;
      }
      return false;
    case 7:
      return text.find(SJIS_DRAWS_OPEN) != std::string::npos || text.find('[') != std::string::npos;
    default:
      break;
  }
  const LineLayout* layout = layout_of_line(line);
  if (layout == nullptr || text.empty()) return false;
  const long expected = static_cast<long>(layout->values.size());
  const long found = static_cast<long>(values.size());
  if (found < expected - 2 || found > expected + 2) return false;
  return layout->values[0].type == ValueType::kQuotedText
             ? starts_quoted(values[0])
             : looks_numeric(values[0]) && !starts_quoted(values[0]);
}

int shape_score(const Sheet& sheet, size_t first) {
  int score = 0;
  for (int i = 0; i < kEntryLineCount; ++i) {
    if (is_free(i)) continue;
    const size_t p = first + static_cast<size_t>(i);
    if (p < sheet.line_count() && fits_shape(i, sheet.text(p))) ++score;
  }
  return score;
}

std::string entry_line_role(int line) {
  std::string role;
  switch (line) {
    case 0:
      role = "money line";
      break;
    case 1:
      role = "owner line";
      break;
    case 6:
      role = "emblem line";
      break;
    case 7:
      role = "designation line";
      break;
    default: {
      const LineLayout* layout = layout_of_line(line);
      role = layout != nullptr ? layout->role : "line that tova does not read";
    }
  }
  return tr_format("the {1} (entry line {2})", {term(role), std::to_string(line)});
}

std::vector<StructureMend> structure_mends(const Sheet& sheet, size_t first) {
  const int base = shape_score(sheet, first);
  int best_score = base + 1;  // at least two more lines must fit
  std::vector<StructureMend> best;
  const std::string line_end = sheet.usual_line_end();
  auto consider = [&](size_t offset, size_t length, const std::string& text, size_t new_first,
                      StructureMend::Kind kind, size_t at, const char* rule,
                      const std::string& message, size_t column,
                      const std::string& uncertain = "") {
    const int score = shape_score(Sheet(sheet.with_span(offset, length, text)), new_first);
    if (score <= best_score) return;
    best_score = score;
    best = {{{static_cast<int>(at) + 1, static_cast<int>(column), rule, message, offset, length,
              text, uncertain},
             kind,
             at}};
  };
  // A new empty line before physical line q (or after the last line).
  auto insert_at = [&](size_t q) {
    return q < sheet.line_count() ? sheet.begin(q) : sheet.bytes().size();
  };
  const size_t last = std::min(sheet.line_count(), first + kEntryLineCount);
  for (size_t q = first; q <= last; ++q) {
    const int i = static_cast<int>(q - first);
    const int later = kEntryLineCount - 1 - i;
    if (q < sheet.line_count()) {
      consider(sheet.begin(q), sheet.next(q) - sheet.begin(q), "", first, StructureMend::kDelete, q,
               "extra-line",
               tr_format(sheet.text(q).empty()
                             ? N_("an extra blank line: tova reads it as {1} and the next {2} "
                                  "lines one line late; remove it")
                             : N_("an extra line: tova reads it as {1} and the next {2} lines "
                                  "one line late; remove it"),
                         {entry_line_role(i), std::to_string(later)}),
               1,
               sheet.text(q).empty() ? ""
                                     : tr("the line holds text, so which line is surplus is not "
                                          "certain"));
    }
    if (i < kEntryLineCount) {
      consider(insert_at(q), 0, line_end, first, StructureMend::kInsert, q, "missing-line",
               tr_format("a line seems to be missing before this one, where {1} belongs: tova "
                         "reads this line as it and the next {2} lines one line early",
                         {entry_line_role(i), std::to_string(later)}),
               1, fits_shape(i, "") ? "" : tr("what the missing line said is not known"));
    }
    // Joining with an empty line only removes it: that is the extra line above.
    if (q + 1 < sheet.line_count() && i + 1 < kEntryLineCount && !sheet.text(q).empty() &&
        !sheet.text(q + 1).empty()) {
      consider(sheet.end(q), sheet.next(q) - sheet.end(q), "", first, StructureMend::kJoin, q,
               "split-line",
               tr_format("this line seems broken in two: tova reads its second half, the next "
                         "line, as {1} and the {2} lines after it one line late; join the two",
                         {entry_line_role(i + 1), std::to_string(later - 1)}),
               sheet.text(q).size() + 1);
    }
  }
  // A header: without its second line, or with its marker misspelt.
  if (first == 2 && sheet.line_count() > 1) {
    consider(
        sheet.begin(1), 0, line_end, first, StructureMend::kInsert, 1, "header",
        tr("the header has no second line: tova drops the line after its marker 機体返却 with "
           "it, so the entry is read one line late; keep the header's second line (it may be "
           "empty)"),
        1);
  }
  if (first == 0 && sheet.line_count() > 2 && !fits_shape(0, sheet.text(0))) {
    consider(0, 0, SJIS_HEADER_MARKER, 2, StructureMend::kHeaderMarker, 0, "header",
             tr("the first two lines look like a header, but the first has no marker 機体返却, "
                "so tova reads them as the entry's first lines; write 機体返却 in the first line"),
             1);
  }
  return best;
}

}  // namespace tova
