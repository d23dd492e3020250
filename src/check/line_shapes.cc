#include "check/line_shapes.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

#include "check/check_session.h"
#include "check/terms.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/sjis_chars.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

bool has(std::string_view text, const char* what) {
  return text.find(what) != std::string_view::npos;
}

// Whether text holds the character (or characters) what, begun on a character of its own: the
// second byte of ー (81 5B) is no [.
bool has_character(std::string_view text, const char* what) {
  const std::string_view needle(what);
  for (size_t i = 0; i < text.size();) {
    if (text.compare(i, needle.size(), needle) == 0) return true;
    i += is_lead_byte(static_cast<Byte>(text[i])) && i + 1 < text.size() ? 2 : 1;
  }
  return false;
}

// Costs of the alignment's steps, in tenths: a line that does not fit its entry line costs as
// much as a line left over or missing, so the alignment moves lines only where that makes
// several fit; a blank or repeated line is the likelier one to be surplus, an unread line the
// likelier one to be missing.
constexpr int kMisfit = 100;
constexpr int kValueOff = 15;  // each value more or fewer than the entry line has
constexpr int kExtraText = 100;
constexpr int kExtraRepeated = 60;
constexpr int kExtraBlank = 90;
constexpr int kMissingRead = 100;
constexpr int kMissingUnread = 30;
constexpr int kJoin = 80;
constexpr int kJoinAtQuote = 105;  // a line that begins with a quote is more likely one of its own
constexpr int kSwap = 90;

// Lines past the sheet that the alignment still looks at: a block pasted twice or lines left
// out are found within this many lines.
constexpr size_t kSlack = kAlignedLines - kEntryLineCount;

// The alignment moves a line at most this many places; kFar is the cost of moving it further.
constexpr size_t kBand = 24;
// The band is narrowed on that bound while no step that moves the lines costs less.
static_assert(kMissingUnread <= kMissingRead && kMissingUnread <= kExtraRepeated &&
              kMissingUnread <= kExtraBlank && kMissingUnread <= kExtraText &&
              kMissingUnread <= kJoin && kMissingUnread <= kJoinAtQuote);
constexpr int kFar = 1 << 28;

}  // namespace

LineShape shape_of(std::string_view text) {
  LineShape shape;
  shape.empty = text.empty();
  shape.values = 1;
  bool in_quotes = false;
  bool first_done = false;
  bool first_seen = false;
  int filled = 0;  // values up to the last that holds more than blanks
  for (size_t i = 0; i < text.size();) {
    const Byte c = static_cast<Byte>(text[i]);
    const bool lead = is_lead_byte(c) && i + 1 < text.size();
    if (c == '"') in_quotes = !in_quotes;
    const bool separator = !in_quotes && separator_width_at(text, i) > 0;
    if (!separator && c != ' ') filled = shape.values;
    if (separator) {
      ++shape.values;
      first_done = true;
    } else if (!first_done && !first_seen && c != ' ' && c != '+' && c != '-' &&
               !(lead && bytes_at(text, i, SJIS_FULLWIDTH_BLANK))) {
      first_seen = true;
      shape.first_empty = false;
      shape.first_quoted = c == '"';
      shape.first_numeric = (c >= '0' && c <= '9') || is_fullwidth_digit_at(text, i);
    }
    i += lead ? 2 : 1;
  }
  if (!text.empty()) shape.values = std::max(filled, 1);
  shape.ends_quoted = in_quotes;
  // The same count begun inside a double-quoted value.
  in_quotes = true;
  int values = 1;
  filled = 0;
  for (size_t i = 0; i < text.size();) {
    const Byte c = static_cast<Byte>(text[i]);
    const bool lead = is_lead_byte(c) && i + 1 < text.size();
    if (c == '"') in_quotes = !in_quotes;
    const bool separator = !in_quotes && separator_width_at(text, i) > 0;
    if (!separator && c != ' ') filled = values;
    if (separator) ++values;
    i += lead ? 2 : 1;
  }
  shape.values_from_quote = text.empty() ? 1 : std::max(filled, 1);
  for (const char* bracket : {SJIS_EMBLEM_OPEN, SJIS_KILLS_OPEN, SJIS_DRAWS_OPEN, "<", "("}) {
    shape.emblem_brackets = shape.emblem_brackets || has_character(text, bracket);
  }
  shape.designation_brackets =
      has_character(text, SJIS_DRAWS_OPEN) || has_character(text, "[");
  shape.header_marker = has(text, SJIS_HEADER_MARKER);
  for (const char* mark :
       {SJIS_MARK_APPEAR, SJIS_MARK_ENEMY, SJIS_MARK_ALLIANCE, SJIS_MARK_FRIEND, SJIS_MARK_TEAM}) {
    shape.designation_marks = shape.designation_marks || has_character(text, mark);
  }
  shape.opens_quoted = !text.empty() && text.front() == '"';
  shape.opens_paren = !text.empty() && (text.front() == '(' || bytes_at(text, 0, SJIS_PAREN_OPEN));
  shape.ends_comma = !text.empty() && text.back() == ',';
  return shape;
}

namespace {

// What the shape test needs of each entry line, from the layout, once.
struct LineRule {
  bool unread;
  LineReading reading;
  int values;         // the layout's number of values; 0 for a line not read value by value
  bool first_number;  // the first value is a decimal number
  bool distinctive;   // read value by value with seven values or more, or by brackets or markers
};

const LineRule* line_rules() {
  static const std::vector<LineRule> rules = [] {
    std::vector<LineRule> table(kEntryLineCount);
    for (int line = 0; line < kEntryLineCount; ++line) {
      const LineLayout* layout = layout_of_line(line);
      const LineReading reading = layout != nullptr ? layout->reading : LineReading::kValues;
      const bool by_values = layout != nullptr && reading == LineReading::kValues;
      const int values = by_values ? static_cast<int>(layout->values.size()) : 0;
      table[line] = {
          is_unread_line(line), reading, values,
          by_values && layout->values[0].kind == ValueKind::kDecimal,
          values >= 7 || reading == LineReading::kBrackets || reading == LineReading::kMarkers};
    }
    return table;
  }();
  return rules.data();
}

}  // namespace

int shape_cost(int line, const LineShape& shape) {
  const LineRule& rule = line_rules()[line];
  if (rule.unread) return 0;
  switch (rule.reading) {
    case LineReading::kScan:
      return !shape.empty && !shape.first_quoted && shape.first_numeric ? 0 : kMisfit;
    // A name begun with its reading, or an emblem line holding a designation's marker, fits
    // less well than one without: the rest of the line before, or the designations after.
    case LineReading::kFirstValue:
      return shape.empty || shape.first_numeric ? kMisfit : shape.opens_paren ? kValueOff : 0;
    case LineReading::kBrackets:
      return !shape.emblem_brackets ? kMisfit : shape.designation_marks ? kValueOff : 0;
    case LineReading::kMarkers:
      return shape.designation_brackets ? 0 : kMisfit;
    case LineReading::kValues:
      break;
  }
  if (rule.values == 0 || shape.empty) return kMisfit;
  const int off = std::abs(shape.values - rule.values);
  if (off > 2) return kMisfit;
  const bool first = rule.first_number ? shape.first_numeric && !shape.first_quoted
                                       : shape.first_quoted || !shape.first_numeric;
  return first ? kValueOff * off : kMisfit;
}

bool fits_shape(int line, const LineShape& shape) { return shape_cost(line, shape) < kMisfit; }

bool fits_shape(int line, std::string_view text) { return fits_shape(line, shape_of(text)); }

namespace {

// The shape of two lines joined into one.
LineShape joined(const LineShape& a, const LineShape& b) {
  LineShape shape = a;
  shape.empty = a.empty && b.empty;
  // A line that ends inside quotes goes on inside them on the next one.
  shape.values = a.values + (a.ends_quoted ? b.values_from_quote : b.values) - 1;
  shape.ends_quoted = a.ends_quoted != b.ends_quoted;
  shape.ends_comma = b.ends_comma;
  if (a.first_empty && a.values == 1) {
    shape.first_empty = b.first_empty;
    shape.first_quoted = b.first_quoted;
    shape.first_numeric = b.first_numeric;
  }
  shape.emblem_brackets = a.emblem_brackets || b.emblem_brackets;
  shape.designation_brackets = a.designation_brackets || b.designation_brackets;
  shape.designation_marks = a.designation_marks || b.designation_marks;
  return shape;
}

// The alignment of the m lines from physical line first on, of these shapes (line_shapes[i]
// is the shape of line first + i) and these costs of being surplus: all it depends on.
class Aligner {
 public:
  Aligner(const LineShape* line_shapes, size_t m, size_t first, AlignmentRoom& room)
      : line_shapes_(line_shapes),
        m_(m),
        first_(first),
        extras_(room.extras),
        rules_(line_rules()),
        fits_(room.fits),
        joined_shapes_(room.joined),
        joined_made_(room.joined_made),
        cost_(room.costs) {}

  Alignment aligned() {
    const size_t n = kN;
    const size_t m = m_;
    // A sheet whose lines cost less where they stand than one line added or left out could
    // save aligns line for line.
    int in_place = 0;
    for (size_t j = 0; j < n && j < m; ++j) in_place += cell(j, j);
    if (m >= n && in_place < kMissingUnread) return line_for_line(in_place);
    // Every test of a line against an entry line is made once.
    fits_.resize(m * n);
    for (size_t i = 0; i < m; ++i) {
      int* row = &fits_[i * n];
      for (size_t j = 0; j < n; ++j) row[j] = cell(j, i);
    }
    joined_shapes_.resize(m);
    joined_made_.assign(m, 0);
    cost_.resize((m + 1) * kWidth);
    // Most sheets need far less than the whole band. Every step that moves the lines against
    // the entry lines by one costs at least kMissingUnread, so an alignment that leaves a band
    // of width b costs at least kMissingUnread * (b + 1). The lines where they stand are an
    // alignment: when it costs less than that, every alignment of least cost lies within b,
    // and the band of width b has the same best, reached by the same steps.
    fill(m >= n ? std::min(kBand, static_cast<size_t>(in_place / kMissingUnread)) : kBand);
    return traced();
  }

 private:
  static constexpr size_t kN = kEntryLineCount;
  static constexpr size_t kWidth = kN + 1;

  const LineShape& shape(size_t i) const { return line_shapes_[i]; }

  // What line i costs as entry line j.
  int cell(size_t j, size_t i) const {
    const LineShape& line = shape(i);
    const LineRule& rule = rules_[j];
    if (rule.unread) return 0;
    // A line with a reading of its own, or an empty line.
    if (rule.values == 0 || line.empty) return shape_cost(static_cast<int>(j), line);
    const bool number_first = line.first_numeric && !line.first_quoted;
    const bool text_first = line.first_quoted || !line.first_numeric;
    const int off = std::abs(line.values - rule.values);
    return off <= 2 && (rule.first_number ? number_first : text_first) ? kValueOff * off : kMisfit;
  }

  Alignment line_for_line(int in_place) const {
    Alignment alignment;
    for (size_t j = 0; j < kN; ++j) {
      alignment.steps.push_back({AlignStep::kMatch, first_ + j, static_cast<int>(j)});
      if (!rules_[j].unread && cell(j, j) < kMisfit) {
        ++alignment.fitting;
        if (rules_[j].distinctive) ++alignment.distinctive;
      }
    }
    alignment.after = first_ + kN;
    alignment.cost = in_place;
    return alignment;
  }

  int fit_cost(size_t j, size_t i) const { return fits_[i * kN + j]; }
  int extra_cost(size_t i) const { return extras_[i]; }
  int missing_cost(size_t j) const { return rules_[j].unread ? kMissingUnread : kMissingRead; }

  // Lines i and i + 1 joined as entry line j; the shape of the two joined is made when first
  // asked for.
  int join_cost(size_t j, size_t i) {
    if (!joined_made_[i]) {
      joined_shapes_[i] = joined(shape(i), shape(i + 1));
      joined_made_[i] = 1;
    }
    const int base = shape(i + 1).opens_quoted && !shape(i).ends_comma ? kJoinAtQuote : kJoin;
    return base + shape_cost(static_cast<int>(j), joined_shapes_[i]);
  }

  // Two lines that may be one broken in two: both hold text, the entry line is read, and the
  // first half alone does not fit it, or ends inside a double-quoted value (a name that goes
  // on on the next line fits its line as far as it goes).
  bool can_join(size_t j, size_t i) const {
    return !rules_[j].unread && !shape(i).empty && !shape(i + 1).empty &&
           (fit_cost(j, i) > least_misfit(j) || shape(i).ends_quoted || carries_on(j, i));
  }

  // What a first half costs at most and still fits entry line j as far as it goes: a line
  // read by its own reading fits or not, however well (an owner begun with its reading, an
  // emblem line holding a designation's marker, is no half line for that).
  int least_misfit(size_t j) const { return rules_[j].values == 0 ? kMisfit - 1 : 0; }

  // Whether line i + 1 carries on entry line j that line i fits as far as it goes: a name
  // folded before its reading in parentheses, or the designations folded after one of them
  // (the rest begins with a designation's bracket and fits no line of its own there).
  bool carries_on(size_t j, size_t i) const {
    const LineShape& rest = shape(i + 1);
    switch (rules_[j].reading) {
      case LineReading::kFirstValue:
        return rest.opens_paren && rest.values == 1;
      case LineReading::kMarkers:
        return rest.designation_brackets && !rest.opens_quoted && !rest.first_numeric;
      default:
        return false;
    }
  }

  // Lines i and i + 1 written for each other's entry lines j + 1 and j, both lines that tova
  // reads and neither fitting where it stands.
  bool exchanged(size_t j, size_t i) const {
    return !rules_[j].unread && !rules_[j + 1].unread && fit_cost(j, i) >= kMisfit &&
           fit_cost(j + 1, i + 1) >= kMisfit && fit_cost(j, i + 1) < kMisfit &&
           fit_cost(j + 1, i) < kMisfit;
  }
  // What the exchange costs: each line fits the other's place as well as it does.
  int swap_cost(size_t j, size_t i) const {
    return kSwap + fit_cost(j, i + 1) + fit_cost(j + 1, i);
  }

  // cost_[i][j]: the least cost of aligning physical lines i.. to entry lines j.. (suffix).
  int& at(size_t i, size_t j) { return cost_[i * kWidth + j]; }

  // The costs within band lines of the diagonal; lines further out of place keep kFar.
  void fill(size_t band) {
    const size_t n = kN;
    const size_t m = m_;
    std::fill(cost_.begin(), cost_.end(), kFar);
    at(m, n) = 0;
    for (size_t j = n; j-- > 0;) at(m, j) = missing_cost(j) + at(m, j + 1);
    for (size_t i = m; i-- > 0;) {
      at(i, n) = 0;  // lines after the sheet are not read
      const size_t low = i > band ? i - band : 0;
      // Row i of the costs and the rows after it, and what row i's line costs where it stands.
      int* const here = &cost_[i * kWidth];
      const int* const next = here + kWidth;
      const bool pair = i + 1 < m;  // lines i and i + 1 may be joined or exchanged
      const int* const after_pair = pair ? next + kWidth : nullptr;
      const int* const fit = &fits_[i * n];
      const int extra = extra_cost(i);
      for (size_t j = std::min(n, i + band + 1); j-- > low;) {
        int best = fit[j] + next[j + 1];
        if (pair && can_join(j, i)) best = std::min(best, join_cost(j, i) + after_pair[j + 1]);
        if (pair && j + 1 < n && exchanged(j, i))
          best = std::min(best, swap_cost(j, i) + after_pair[j + 2]);
        best = std::min(best, extra + next[j]);
        best = std::min(best, missing_cost(j) + here[j + 1]);
        here[j] = best;
      }
    }
  }

  // The steps of least cost, from the first lines on.
  Alignment traced() {
    const size_t n = kN;
    const size_t m = m_;
    const size_t first = first_;
    Alignment alignment;
    alignment.cost = at(0, 0);
    size_t i = 0;
    size_t j = 0;
    while (j < n) {
      const int here = at(i, j);
      if (i == m) {
        alignment.steps.push_back({AlignStep::kMissing, first + i, static_cast<int>(j)});
        ++j;
        continue;
      }
      // A gap of unread lines stands as early as it can: any of them may be the one left out.
      if (rules_[j].unread && missing_cost(j) + at(i, j + 1) == here) {
        alignment.steps.push_back({AlignStep::kMissing, first + i, static_cast<int>(j)});
        ++j;
        continue;
      }
      const int fit = fit_cost(j, i);
      if (fit + at(i + 1, j + 1) == here) {
        if (fit < kMisfit && !rules_[j].unread) {
          ++alignment.fitting;
          if (rules_[j].distinctive) ++alignment.distinctive;
        }
        alignment.steps.push_back({AlignStep::kMatch, first + i, static_cast<int>(j)});
        ++i;
        ++j;
        continue;
      }
      if (i + 1 < m && can_join(j, i) && join_cost(j, i) + at(i + 2, j + 1) == here) {
        alignment.steps.push_back({AlignStep::kJoin, first + i, static_cast<int>(j)});
        i += 2;
        ++j;
        continue;
      }
      if (i + 1 < m && j + 1 < n && exchanged(j, i) && swap_cost(j, i) + at(i + 2, j + 2) == here) {
        alignment.fitting += 2;
        alignment.distinctive += (rules_[j].values >= 7) + (rules_[j + 1].values >= 7);
        alignment.steps.push_back({AlignStep::kSwap, first + i, static_cast<int>(j)});
        i += 2;
        j += 2;
        continue;
      }
      if (extra_cost(i) + at(i + 1, j) == here) {
        alignment.steps.push_back({AlignStep::kExtra, first + i, static_cast<int>(j)});
        ++i;
        continue;
      }
      alignment.steps.push_back({AlignStep::kMissing, first + i, static_cast<int>(j)});
      ++j;
    }
    alignment.after = first + i;
    return alignment;
  }

  const LineShape* const line_shapes_;
  const size_t m_;
  const size_t first_;
  const std::vector<int>& extras_;
  const LineRule* const rules_;
  std::vector<int>& fits_;
  std::vector<LineShape>& joined_shapes_;
  std::vector<char>& joined_made_;
  std::vector<int>& cost_;
};

// The bytes an alignment depends on besides where the sheet begins: the shapes of its lines and
// what each costs as surplus.
void shapes_key(const LineShape* shapes, size_t m, const std::vector<int>& extras,
                std::string* out) {
  out->clear();
  for (size_t i = 0; i < m; ++i) {
    const LineShape& s = shapes[i];
    const uint32_t bits = s.empty | s.first_quoted << 1 | s.first_numeric << 2 |
                          s.first_empty << 3 | s.emblem_brackets << 4 |
                          s.designation_brackets << 5 | s.header_marker << 6 | s.opens_quoted << 7 |
                          s.ends_comma << 8 | s.ends_quoted << 9 | s.opens_paren << 10 |
                          s.designation_marks << 11;
    const int32_t numbers[4] = {static_cast<int32_t>(bits), s.values, s.values_from_quote,
                                extras[i]};
    out->append(reinterpret_cast<const char*>(numbers), sizeof numbers);
  }
}

}  // namespace

const LineShape& remembered_shape(CheckSession& session, std::string_view text) {
  // A line longer than tova reads is shaped each time: a slot keeps no more than a line.
  if (!session.remembers() || text.size() > static_cast<size_t>(kLineSlotSize)) {
    RememberedShape& k = session.shape_slot(0);
    k.made = false;
    k.shape = shape_of(text);
    return k.shape;
  }
  std::string& key = session.scratch_key();
  session.key('s', text).write(&key);
  RememberedShape& k = session.shape_slot(std::hash<std::string>()(key));
  if (!k.made || k.key != key) {
    k.shape = shape_of(text);
    k.key.assign(key);
    k.made = true;
  }
  return k.shape;
}

Alignment align_lines(CheckSession& session, const std::vector<LineShape>& shapes,
                      const Sheet& sheet, size_t first) {
  const size_t total = shapes.size();
  const size_t m = first >= total ? 0 : std::min(total - first, kEntryLineCount + kSlack);
  // What a line costs as surplus: a blank one least, one that repeats one of the four before
  // it less than another.
  AlignmentRoom& room = session.alignment_room();
  std::vector<int>& extras = room.extras;
  extras.resize(m);
  for (size_t i = 0; i < m; ++i) {
    int cost = shapes[first + i].empty ? kExtraBlank : kExtraText;
    const std::string_view text = sheet.text_view(first + i);
    for (size_t k = 1; cost == kExtraText && k <= 4 && k <= i; ++k) {
      if (sheet.text_view(first + i - k) == text) cost = kExtraRepeated;
    }
    extras[i] = cost;
  }
  const LineShape* const from = shapes.data() + std::min(first, total);
  if (!session.remembers()) return Aligner(from, m, first, room).aligned();
  // A check aligns a sheet and its other readings of the header, --fix's next round checks the
  // mended sheet, whose line shapes its mends rarely change, and the sheets of a run share
  // their shapes more often than not: the alignment is kept by all it depends on, in one of
  // the session's slots, written over by the next alignment kept there.
  std::string& shaped = session.scratch_shapes();
  shapes_key(from, m, extras, &shaped);
  std::string& key = session.scratch_key();
  session.key('a', shaped, -1, first).write(&key);
  RememberedAlignment& k = session.alignment_slot(std::hash<std::string>()(key));
  if (k.made && k.key == key) return k.alignment;
  k.alignment = Aligner(from, m, first, room).aligned();
  k.key.assign(key);
  k.made = true;
  return k.alignment;
}

int shape_score(const std::vector<LineShape>& shapes, size_t first) {
  int score = 0;
  for (int i = 0; i < kEntryLineCount; ++i) {
    if (is_unread_line(i)) continue;
    const size_t p = first + static_cast<size_t>(i);
    if (p < shapes.size() && fits_shape(i, shapes[p])) ++score;
  }
  return score;
}

std::string entry_line_role(int line, size_t physical) {
  return tr_format("the {1} (line {2})", {term(line_role(line)), std::to_string(physical + 1)});
}

}  // namespace tova
