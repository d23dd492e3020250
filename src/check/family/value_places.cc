#include "check/family/value_places.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "check/display.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/tokens.h"
#include "check/value_text.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

constexpr char kTenThousand[] = SJIS_CHAR_U4E07;      // 万
constexpr char kThousand[] = SJIS_CHAR_U5343;         // 千
constexpr char kDebtLabel[] = SJIS_WORD_U501F_U91D1;  // 借金

bool is_digit_at(const std::string& text, size_t i) {
  return (text[i] >= '0' && text[i] <= '9') || is_fullwidth_digit_at(text, i);
}

bool is_blank_or_tab(const std::string& text, size_t i) {
  return text[i] == '\t' || is_blank_at(text, i);
}

// A number of the emblem line as the player wrote it: digits of either width, perhaps broken
// by thousands separators, perhaps with 万 or 千 behind it.
struct Run {
  size_t begin = 0;
  size_t end = 0;               // behind the last digit
  size_t unit_end = 0;          // behind the 万 or 千, or end
  std::string digits;           // ASCII
  bool half = false;            // some digit is half-width
  bool separated = false;       // a separator stands between its digits
  bool groups_of_three = true;  // each separated group after the first has three digits
  long unit = 1;                // 10000 for 万, 1000 for 千
};

std::vector<Run> runs_of(const std::string& line) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size();) {
    if (!is_digit_at(line, i)) {
      i += width_at(line, i);
      continue;
    }
    Run run;
    run.begin = i;
    size_t group = 0;
    bool first_group = true;
    while (i < line.size()) {
      if (is_digit_at(line, i)) {
        if (is_fullwidth_digit_at(line, i)) {
          run.digits += static_cast<char>('0' + (static_cast<unsigned char>(line[i + 1]) - 0x4F));
          i += 2;
        } else {
          run.digits += line[i];
          run.half = true;
          ++i;
        }
        ++group;
        continue;
      }
      // A separator counts when a digit follows it.
      const size_t w =
          line[i] == ',' ? 1
          : (char_is(line, i, SJIS_FULLWIDTH_COMMA) || char_is(line, i, SJIS_IDEOGRAPHIC_COMMA))
              ? 2
              : 0;
      if (w == 0 || i + w >= line.size() || !is_digit_at(line, i + w)) break;
      if (!first_group && group != 3) run.groups_of_three = false;
      first_group = false;
      group = 0;
      run.separated = true;
      i += w;
    }
    if (run.separated && group != 3) run.groups_of_three = false;
    run.end = i;
    run.unit_end = i;
    if (char_is(line, i, kTenThousand)) run.unit = 10000;
    if (char_is(line, i, kThousand)) run.unit = 1000;
    if (run.unit > 1) run.unit_end = i + 2;
    i = run.unit_end;
    runs.push_back(run);
  }
  return runs;
}

std::string fullwidth_of(const std::string& digits) {
  std::string out;
  for (char c : digits) out += fullwidth_digit(c);
  return out;
}

class Places {
 public:
  Places(const Sheet& sheet, const std::vector<int>& physical, const std::vector<Finding>& known,
         std::vector<Finding>* mends, std::vector<Finding>* notes)
      : sheet_(sheet), physical_(physical), known_(known), mends_(*mends), notes_(*notes) {}

  void run() {
    for (const LineLayout& layout : line_layouts()) indented(layout);
    emblem_line();
    for (int k = 1; k <= kWeaponSlotCount; ++k) fourth_line(k);
    procom();
  }

 private:
  int physical(int entry_line) const { return physical_[static_cast<size_t>(entry_line)]; }

  bool left_to_known(size_t p, size_t begin, size_t end) const {
    return covered(known_, sheet_.begin(p) + begin, sheet_.begin(p) + end, static_cast<int>(p) + 1);
  }

  void mend(size_t p, size_t offset, size_t length, const std::string& text, RuleCode code,
            const std::string& message) {
    if (left_to_known(p, offset, offset + length)) return;
    mends_.push_back(line_mend(sheet_, p, offset, length, text, code, message, ""));
  }

  void note_at(size_t p, size_t column, size_t end, RuleCode code, const std::string& message,
               const std::string& why_not) {
    if (left_to_known(p, column, end)) return;
    notes_.push_back(note(sheet_, p, column, code, message, why_not));
  }

  void indented(const LineLayout& layout);
  void emblem_line();
  void emblem_run(size_t p, const std::string& line, const Run& run);
  static bool read_there(const std::string& line, size_t start);
  void emblem_figure(size_t p, const std::string& line, const Run& run, const char* field);
  bool emblem_debt(size_t p, const std::string& line, const Run& run);
  bool no_finding_on(size_t p) const;
  bool pilot_line_lead(size_t p, const std::string& line);
  bool behind_debt_label(const std::string& line, const Run& run) const;
  void emblem_unbracketed(size_t p, const std::string& line, const Run& run);
  void fourth_line(int k);
  void procom();

  const Sheet& sheet_;
  const std::vector<int>& physical_;
  const std::vector<Finding>& known_;
  std::vector<Finding>& mends_;
  std::vector<Finding>& notes_;
  // Where tova reads each figure of the emblem line: the first byte of its text, or npos; and
  // the end of the emblem's text.
  size_t kills_ = std::string::npos;
  size_t draws_ = std::string::npos;
  size_t debt_ = std::string::npos;
  size_t emblem_begin_ = std::string::npos;
  size_t emblem_end_ = std::string::npos;
};

// A line whose first value is a text, begun with blanks or a tab: tova cuts the first value at
// the double quote (or takes the blanks into an unquoted name), so the blanks are the value.
// A line that begins with a number is read alike with blanks before it, and is left alone.
void Places::indented(const LineLayout& layout) {
  const int pl = physical(layout.line);
  if (pl < 0) return;
  const size_t p = static_cast<size_t>(pl);
  const std::string line = sheet_.text(p);
  if (layout.line == kPilotLine && pilot_line_lead(p, line)) return;
  const size_t i = indentation(line, layout);
  if (i == 0) return;
  const ValueLayout& first = layout.values[0];
  if (first.kind == ValueKind::kDecimal) {
    mend(p, 0, i, "", RuleCode::kIndentedLine,
         tr_format("the {1} is indented with a full-width space, which tova does not skip "
                   "before a number: it reads {2} as 0; write the line from its start",
                   {term(layout.role), term(first.label)}));
    return;
  }
  // The first value as the player wrote it: up to its closing quote, or to the first comma.
  size_t end = line[i] == '"' ? line.find('"', i + 1) : line.find(',', i);
  end = end == std::string::npos ? line.size() : end + (line[i] == '"' ? 1 : 0);
  const std::string rest = line.substr(i, end - i);
  mend(p, 0, i, "", RuleCode::kIndentedLine,
       line[i] == '"'
           ? tr_format("the {1} is indented: tova reads the blanks before 「{2}」 as {3}, and "
                       "every value after it one place late; write the line from its start",
                       {term(layout.role), to_display(rest), term(first.label)})
           : tr_format("the {1} is indented: tova reads the blanks into {2} 「{3}」; write the "
                       "line from its start",
                       {term(layout.role), term(first.label), to_display(rest)}));
}

// Commas (and blanks) before the pilot's opening quote: the values are read past them, but the
// roster reads the pilot's name from the start of the line to its first double quote, so it
// shows them for the name.
bool Places::pilot_line_lead(size_t p, const std::string& line) {
  size_t i = 0;
  bool comma = false;
  while (i < line.size()) {
    if (line[i] == ',' || char_is(line, i, SJIS_FULLWIDTH_COMMA)) {
      comma = true;
      i += line[i] == ',' ? 1 : 2;
    } else if (is_blank_or_tab(line, i)) {
      i += line[i] == '\t' ? 1 : blank_width(line, i);
    } else {
      break;
    }
  }
  if (!comma || i >= line.size() || line[i] != '"') return false;
  mend(p, 0, i, "", RuleCode::kSeparator,
       tr_format("the pilot line begins with 「{1}」 before the pilot's double quote: the roster "
                 "reads the pilot's name from the start of the line to that quote and shows "
                 "「{1}」; write the line from the quote",
                 {to_display(line.substr(0, i))}));
  return true;
}

void Places::emblem_line() {
  const int pl = physical(6);
  if (pl < 0) return;
  const size_t p = static_cast<size_t>(pl);
  const std::string line = sheet_.text(p);
  // Where tova's lookups begin their texts, each from the start of the line.
  auto start = [&](const DelimiterSet& open, const DelimiterSet& close) {
    const std::string_view text = bracketed(line.c_str(), open, close);
    return text.data() == nullptr || text.empty() ? std::string::npos
                                                  : static_cast<size_t>(text.data() - line.c_str());
  };
  kills_ = start(kKillsOpen, kKillsClose);
  draws_ = start(kDrawsOpen, kDrawsClose);
  debt_ = start(kDebtOpen, kDebtClose);
  const std::string_view emblem = bracketed(line.c_str(), kEmblemOpen, kEmblemClose);
  if (emblem.data() != nullptr && !emblem.empty()) {
    emblem_begin_ = static_cast<size_t>(emblem.data() - line.c_str());
    emblem_end_ = emblem_begin_ + emblem.size();
  }
  for (const Run& run : runs_of(line)) {
    if (emblem_begin_ != std::string::npos && run.begin >= emblem_begin_ && run.begin < emblem_end_)
      continue;  // the emblem is a text, digits or not
    emblem_run(p, line, run);
  }
}

// One number of the emblem line against what tova reads there.
void Places::emblem_run(size_t p, const std::string& line, const Run& run) {
  const char* field = run.begin == kills_   ? "kills"
                      : run.begin == draws_ ? "draws"
                      : run.begin == debt_  ? "debt"
                                            : nullptr;
  if (field != nullptr) {
    if (!run.half) emblem_figure(p, line, run, field);  // half-width digits: their own rule
    return;
  }
  // A number that tova does not read at all: what stands around it names the cause. A figure
  // that tova reads where it belongs leaves other numbers of the line as text (a note, a word).
  if (read_there(line, kills_) && read_there(line, draws_) && read_there(line, debt_)) return;
  // Digits inside a word, or beside another fault of the line, which is the cause.
  auto letter = [&](size_t i) {
    return i < line.size() && is_char_start_of(line, i) &&
           std::isalnum(static_cast<unsigned char>(line[i]));
  };
  // Digits right behind the debt's label 借金 are the debt, whatever unit follows them (C, Cr,
  // 円, G): those are no word.
  if (behind_debt_label(line, run) && !(run.begin > 0 && letter(run.begin - 1)) &&
      no_finding_on(p) && emblem_debt(p, line, run)) {
    return;
  }
  if ((run.begin > 0 && letter(run.begin - 1)) || letter(run.unit_end)) return;
  // The figures of the line are written in full-width digits; half-width ones outside every
  // bracket are taken for text, except before the debt's Ｃ.
  if (!no_finding_on(p)) return;
  if (emblem_debt(p, line, run)) return;
  if (run.half) return;
  emblem_unbracketed(p, line, run);
}

// Whether no finding made before stands on physical line p.
bool Places::no_finding_on(size_t p) const {
  for (const Finding& f : known_) {
    if (f.line == static_cast<int>(p) + 1) return false;
  }
  return true;
}

// Whether the run stands right behind the word 借金, blanks between them at most.
bool Places::behind_debt_label(const std::string& line, const Run& run) const {
  const size_t label = line.find(kDebtLabel);
  if (label == std::string::npos || label > run.begin) return false;
  size_t at = label + std::strlen(kDebtLabel);
  while (at < run.begin && is_blank_at(line, at)) at += blank_width(line, at);
  return at == run.begin;
}

// Whether tova reads a figure at start (a place of the line, or npos).
bool Places::read_there(const std::string& line, size_t start) {
  return start != std::string::npos && is_digit_at(line, start);
}

// A number where tova reads the kills, the draws or the debt, which it reads only in part.
void Places::emblem_figure(size_t p, const std::string& line, const Run& run, const char* field) {
  const std::string written = line.substr(run.begin, run.unit_end - run.begin);
  const std::string open_why = tr("what the number means is not clear");
  std::string meant = run.digits;
  if (run.unit > 1) meant += run.unit == 10000 ? "0000" : "000";
  const std::string read = std::to_string(fullwidth_atoi(written));
  if (run.separated) {
    const std::string message = tr_format(
        "a separator stands between the digits of the {1} 「{2}」: tova reads the "
        "digits before it, {3}; write them without it, 「{4}」",
        {term(field), to_display(written), read, to_display(fullwidth_of(meant))});
    if (run.groups_of_three && run.unit == 1 && meant.size() <= 5) {
      mend(p, run.begin, run.unit_end - run.begin, fullwidth_of(meant), RuleCode::kEmblemNumber,
           message);
    } else {
      note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber, message, open_why);
    }
  } else if (run.unit > 1) {
    const std::string message = tr_format(
        "{3} stands behind the digits of the {1} 「{2}」, and tova does not read it: "
        "it reads {4}; write the number in digits, 「{5}」",
        {term(field), to_display(written),
         to_display(run.unit == 10000 ? kTenThousand : kThousand), read,
         to_display(fullwidth_of(meant))});
    // Not mended: a figure in 万 is often a round sum written for a figure not known
    // exactly, and only the player knows which.
    if (meant.size() <= 5) {
      note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber, message,
              tr("a figure written with its unit may be a round sum, not the figure meant"));
    } else {
      note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber,
              tr_format("the {1} 「{2}」 is more than five digits with its {3} written out: "
                        "tova reads {4}",
                        {term(field), to_display(written),
                         to_display(run.unit == 10000 ? kTenThousand : kThousand), read}),
              tr("the number does not fit the five digits that tova reads"));
    }
  } else if (run.digits.size() > 5) {
    note_at(p, run.begin, run.end, RuleCode::kEmblemNumber,
            tr_format("more than five digits stand in the {1} 「{2}」: tova reads the first "
                      "five, {3}",
                      {term(field), to_display(written), read}),
            tr("the number does not fit the five digits that tova reads"));
  }
}

// A number meant for the debt that tova does not read: no ： before it, a doubled ：, or another
// ： before the debt's own; whether the number was one of these.
bool Places::emblem_debt(size_t p, const std::string& line, const Run& run) {
  const std::string written = line.substr(run.begin, run.unit_end - run.begin);
  size_t after = run.unit_end;
  while (after < line.size() && is_blank_at(line, after)) after += blank_width(line, after);
  // The debt's Ｃ, in either width and case, or any unit where the digits stand behind 借金.
  const bool before_c = char_is(line, after, SJIS_DEBT_CLOSE) || char_is(line, after, "C") ||
                        char_is(line, after, "c") || char_is(line, after, SJIS_CHAR_UFF43) ||
                        behind_debt_label(line, run);
  const bool behind_colon = run.begin >= 2 && char_is(line, run.begin - 2, SJIS_DEBT_OPEN) &&
                            is_char_start_of(line, run.begin - 2);
  const size_t first_colon = find_char(line, SJIS_DEBT_OPEN);
  if (!(before_c || behind_colon) || read_there(line, debt_)) return false;
  if (first_colon == std::string::npos && before_c) {
    if (line.find(':') != std::string::npos || find_char(line, SJIS_SEMICOLON) != std::string::npos)
      return true;  // a look-alike ：, which its own rule mends
    // Only a plain number of the five digits tova reads, on a line that shows itself as the
    // emblem line by a bracket of its own or by the word 借金 before the digits (the sheet's
    // own label of the debt): else what the digits are is open. Half-width digits
    // there are written in full width too, as tova reads them.
    const bool plain = !run.separated && run.unit == 1 && run.digits.size() <= 5;
    const size_t label = line.find(kDebtLabel);
    const bool emblem_line = emblem_begin_ != std::string::npos || kills_ != std::string::npos ||
                             draws_ != std::string::npos ||
                             (label != std::string::npos && label < run.begin);
    if (!plain || !emblem_line) return true;
    const std::string fixed = run.half ? fullwidth_of(run.digits) : written;
    mend(p, run.begin, run.unit_end - run.begin, SJIS_DEBT_OPEN + fixed, RuleCode::kEmblemNumber,
         tr_format("the debt 「{1}」 has no ： before it: tova reads the debt behind the first "
                   "： of the line and reads 0; write ：{2}",
                   {to_display(written), to_display(fixed)}));
  } else if (behind_colon && run.begin >= 4 && first_colon == run.begin - 4 &&
             char_is(line, run.begin - 4, SJIS_DEBT_OPEN)) {
    mend(p, run.begin - 2, 2, "", RuleCode::kEmblemNumber,
         tr_format("the ： before the debt 「{1}」 is doubled: tova reads the second ： into "
                   "the debt and reads 0; write one ：",
                   {to_display(written)}));
  } else if (first_colon < run.begin) {
    Finding f = note(sheet_, p, first_colon, RuleCode::kEmblemNumber,
                     tr_format("a ： stands before the debt's own ： on the emblem line: tova "
                               "reads the debt behind the first ： and reads 0, not 「{1}」",
                               {to_display(written)}),
                     tr("which ： is meant for the debt is not known"));
    if (left_to_known(p, first_colon, first_colon + 2) ||
        left_to_known(p, run.begin, run.unit_end))
      return true;
    f.other_line = static_cast<int>(p) + 1;
    f.other_column = static_cast<int>(run.begin) + 1;
    notes_.push_back(std::move(f));
  }
  return true;
}

// Kills and draws: a number inside their brackets behind other text, or without brackets.
void Places::emblem_unbracketed(size_t p, const std::string& line, const Run& run) {
  const std::string written = line.substr(run.begin, run.unit_end - run.begin);
  const std::string open_why = tr("what the number means is not clear");
  struct Pair {
    const char* label;
    const char* open;
    const char* close;
    size_t start;
  };
  const Pair kPairs[] = {{"kills", SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, kills_},
                         {"draws", SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, draws_}};
  for (const Pair& pair : kPairs) {
    if (pair.start == std::string::npos || run.begin < pair.start || read_there(line, pair.start))
      continue;
    const size_t close = find_char(line, pair.close, pair.start);
    if (close != std::string::npos && run.begin > close) continue;
    note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber,
            tr_format(
                "the digits of the {1} 「{2}」 do not stand right behind {3}: tova reads "
                "from the bracket on and reads 0; write the digits there",
                {term(pair.label),
                 to_display(line.substr(
                     pair.start, (close == std::string::npos ? line.size() : close) - pair.start)),
                 to_display(pair.open)}),
            open_why);
    return;
  }
  std::vector<const char*> missing;
  for (const Pair& pair : kPairs) {
    if (find_char(line, pair.open) == std::string::npos && !read_there(line, pair.start))
      missing.push_back(pair.label);
  }
  if (missing.size() == 1) {
    const Pair& pair = std::strcmp(missing[0], "kills") == 0 ? kPairs[0] : kPairs[1];
    note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber,
            tr_format("the number 「{1}」 stands without brackets, and the line has no {2}…{3}: "
                      "tova reads the {4} as 0; write {2}{1}{3} if it is the {4}",
                      {to_display(written), to_display(pair.open), to_display(pair.close),
                       term(pair.label)}),
            open_why);
    return;
  }
  note_at(p, run.begin, run.unit_end, RuleCode::kEmblemNumber,
          tr_format("the number 「{1}」 stands outside the brackets tova reads on the emblem line "
                    "(kills 〔〕, draws ［］, debt ：…Ｃ), so tova does not read it",
                    {to_display(written)}),
          open_why);
}

// The fourth line of weapon slot k: its three values, and nothing where the TR belongs.
void Places::fourth_line(int k) {
  const ValuePlace weapon = value_place("weapon name", k);
  const ValuePlace armament = value_place("武装", k);
  if (weapon.line < 0 || armament.line < 0) return;
  const int name_line = physical(weapon.line);
  const int pl = physical(armament.line);
  if (name_line < 0 || pl < 0) return;
  const std::string head = sheet_.text(static_cast<size_t>(name_line));
  const std::vector<Token> head_tokens = tokens_of(head);
  if (weapon.index >= head_tokens.size()) return;
  const Token& named = head_tokens[weapon.index];
  const std::string name =
      trimmed(unquoted(trimmed(head.substr(named.begin, named.end - named.begin))));
  if (name.empty() || name[0] == '0') return;  // an empty slot
  const size_t p = static_cast<size_t>(pl);
  std::string line = sheet_.text(p);
  const LineLayout* layout = layout_of_line(armament.line);
  quotes_before_commas(&line, *layout);
  if (line.empty()) {  // a line of blanks is the generic value rule's
    note_at(p, 0, line.size(), RuleCode::kMisplacedValue,
            tr_format("the {1} is blank, though the slot holds 「{2}」: tova reads its 武装, Com "
                      "and Sns as 0",
                      {term(layout->role), to_display(name)}),
            tr("what the line should hold is not known"));
    return;
  }
  std::vector<Token> tokens = tokens_of(line);
  drop_doubled_commas(line, *layout, &tokens);
  if (tokens.size() != layout->values.size() + 1) return;
  const Token& extra = tokens.back();
  const std::string value = trimmed(line.substr(extra.begin, extra.end - extra.begin));
  const bool digit = (value.size() == 1 && value[0] >= '0' && value[0] <= '9') ||
                     (value.size() == 2 && is_fullwidth_digit_at(value, 0));
  if (!digit) return;
  const int figure =
      value.size() == 1 ? value[0] - '0' : static_cast<unsigned char>(value[1]) - 0x4F;
  if (figure == 0) return;
  // The TR line's figures: a TR line that gives any slot a TR is where the player wrote them,
  // and a fourth value beside it is left alone; a TR line that gives none (missing, blank or
  // all 0) leaves the figure here as the TR that tova does not read.
  static const char* const kTr[] = {"TR of slot 1", "TR of slot 2", "TR of slot 3",
                                    "TR of slot 4", "TR of slot 5", "TR of slot 6"};
  const ValuePlace tr_place = value_place(kTr[k - 1]);
  const int tr_line = tr_place.line < 0 ? -1 : physical(tr_place.line);
  std::string tr_value;
  size_t tr_at = 0;
  if (tr_line >= 0) {
    const std::string trs = sheet_.text(static_cast<size_t>(tr_line));
    const std::vector<Token> tr_tokens = tokens_of(trs);
    for (size_t i = 0; i < tr_tokens.size(); ++i) {
      const Token& t = tr_tokens[i];
      const std::string v = trimmed(trs.substr(t.begin, t.end - t.begin));
      if (read_decimal16(v.c_str()) != 0) return;
      if (i == tr_place.index) {
        tr_value = v;
        tr_at = t.begin + trs.substr(t.begin, t.end - t.begin).find(v);
      }
    }
  }
  if (left_to_known(p, extra.begin, extra.end)) return;
  Finding f =
      note(sheet_, p, extra.begin + line.substr(extra.begin).find(value), RuleCode::kMisplacedValue,
           tr_value.empty() ? tr_format("the {1} holds a fourth value 「{2}」, which tova does not "
                                        "read: the TR of slot {3} is read from the TR line, which "
                                        "gives it none",
                                        {term(layout->role), to_display(value), std::to_string(k)})
                            : tr_format("the {1} holds a fourth value 「{2}」, which tova does not "
                                        "read: the TR of slot {3} is read from the TR line, which "
                                        "gives 「{4}」",
                                        {term(layout->role), to_display(value), std::to_string(k),
                                         to_display(tr_value)}),
           tr("which figure is meant for the TR is not known"));
  if (!tr_value.empty()) {
    f.other_line = tr_line + 1;
    f.other_column = static_cast<int>(tr_at) + 1;
  }
  notes_.push_back(std::move(f));
}

// プロコマ: two texts joined by ／, of which tova shows the second.
void Places::procom() {
  static const ValuePlace kProcom = value_place("プロコマ");
  if (kProcom.line < 0) return;
  const int pl = physical(kProcom.line);
  if (pl < 0) return;
  const size_t p = static_cast<size_t>(pl);
  std::string line = sheet_.text(p);
  const LineLayout& layout = *layout_of_line(kProcom.line);
  quotes_before_commas(&line, layout);
  std::vector<Token> tokens = tokens_of(line);
  drop_doubled_commas(line, layout, &tokens);
  if (kProcom.index >= tokens.size()) return;
  const Token& t = tokens[kProcom.index];
  const std::string raw = line.substr(t.begin, t.end - t.begin);
  const std::string text = trimmed(unquoted(trimmed(raw)));
  if (text.empty() || text[0] == '0' || text.find('"') != std::string::npos) return;
  if (text.find('/') != std::string::npos) return;  // the half-width /'s own rule
  // As tova cuts it: ／ at the very start are skipped, the next one counts.
  size_t i = 0;
  while (char_is(text, i, SJIS_PROCOM_SEPARATOR)) i += 2;
  const size_t slash = find_char(text, SJIS_PROCOM_SEPARATOR, i);
  // ／ written twice or more (戦術／／高速演算): tova shows the others before the name. They go.
  size_t more = slash == std::string::npos ? text.size() : slash + 2;
  while (char_is(text, more, SJIS_PROCOM_SEPARATOR)) more += 2;
  const size_t at = sheet_.text_view(p).find(text);  // as the sheet writes it
  if (more > slash + 2 && more < text.size() && at != std::string::npos) {
    mend(p, at + slash + 2, more - slash - 2, "", RuleCode::kSeparator,
         tr_format("プロコマ on the COM line 「{1}」 has its ／ written more than once: tova shows "
                   "what follows the first ／, 「{2}」; write one ／",
                   {to_display(text), to_display(text.substr(slash + 2))}));
    return;
  }
  if (slash != std::string::npos && slash + 2 < text.size()) return;
  note_at(p, t.begin + raw.find(text), t.end, RuleCode::kMisplacedValue,
          slash == std::string::npos
              ? tr_format("プロコマ on the COM line 「{1}」 has no ／ between its two texts: tova "
                          "shows what follows the ／, and shows nothing",
                          {to_display(text)})
              : tr_format("プロコマ on the COM line 「{1}」 has nothing behind its ／: tova shows "
                          "what follows the ／, and shows nothing",
                          {to_display(text)}),
          tr("where the ／ belongs is not known"));
}

}  // namespace

void place_findings(const Sheet& sheet, const std::vector<int>& physical,
                    const std::vector<Finding>& known, std::vector<Finding>* mends,
                    std::vector<Finding>* notes) {
  Places(sheet, physical, known, mends, notes).run();
}

}  // namespace tova
