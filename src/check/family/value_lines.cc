// The value rules of the lines read each in a way of its own: the money line (0), the emblem
// line (6) and the designations (7); the quoted names of lines 1 and 49 are in value_names.cc.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "check/display.h"
#include "check/family/value_mender.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/encoding.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

// Line 0: machine value and cash, "%ld,%ld". A mend only where the digits leave no doubt:
// full-width digits, a unit behind a number, thousands separators; a decimal point or digits
// broken by other characters are left to the check of the values.
void Mender::money(size_t p) {
  const std::string line = sheet_.text(p);
  const std::string ascii = to_ascii(line);
  std::vector<std::string> numbers;
  bool unit = false;
  size_t twice = 0;  // commas typed twice between the numbers
  for (const Token& t : tokens_of(ascii)) {
    const std::string core = trimmed(ascii.substr(t.begin, t.end - t.begin));
    // A comma before the first number, or typed twice between the two.
    if (t.begin == t.end && t.separator_after == ",") {
      ++twice;
      continue;
    }
    size_t i = 0;
    std::string digits;
    if (i < core.size() && core[i] == '-') digits += core[i++];
    while (i < core.size() && core[i] >= '0' && core[i] <= '9') digits += core[i++];
    std::string rest = trimmed(core.substr(i));
    if (!rest.empty()) {
      if (!is_money_unit(rest)) return;  // not a unit: what was meant is not clear
      unit = true;
    }
    if (digits.empty() || digits == "-") return;
    numbers.push_back(digits);
  }
  if (numbers.empty()) return;
  // A comma typed twice: certain between the two numbers of a line that holds nothing else.
  if (twice > 0 && (twice > 1 || numbers.size() != 2 || unit || ascii != line)) return;
  // Thousands separators: groups of three digits belong to the number before them; the last
  // group alone is the cash when nothing else is left for it.
  std::string value = numbers[0];
  size_t k = 1;
  while (k < numbers.size() && numbers[k].size() == 3 && numbers[k][0] != '-' &&
         k + 1 < numbers.size()) {
    value += numbers[k++];
  }
  std::string cash;
  for (; k < numbers.size(); ++k) cash += numbers[k];
  const std::string fixed = cash.empty() ? value : value + "," + cash;
  if (fixed == line) return;
  int32_t read_value = 0;
  int32_t read_cash = 0;
  scan_money_line((line + "\n").c_str(), &read_value, &read_cash);
  const bool separators = numbers.size() > 2;
  const RuleCode rule = twice > 0 ? RuleCode::kSeparator
                       : !separators && !unit && ascii != line ? RuleCode::kFullwidthDigits
                                                               : RuleCode::kMoneyFormat;
  const std::string message =
      twice > 0
          ? tr_format("a comma too many in the money line 「{1}」: tova reads machine value "
                      "{2} and cash {3}; write {4}",
                      {to_display(line), std::to_string(read_value), std::to_string(read_cash),
                       fixed})
      : separators
          ? tr_format(
                "a thousands separator in the money line 「{1}」: tova reads "
                "machine value {2} and cash {3}; write {4}",
                {to_display(line), std::to_string(read_value), std::to_string(read_cash), fixed})
      : unit
          ? tr_format(
                "a unit or other text in the money line 「{1}」: tova reads machine "
                "value {2} and cash {3}; write {4}",
                {to_display(line), std::to_string(read_value), std::to_string(read_cash), fixed})
          : tr_format(
                "full-width digits or blanks in the money line 「{1}」: tova reads "
                "machine value {2} and cash {3}; write {4}",
                {to_display(line), std::to_string(read_value), std::to_string(read_cash), fixed});
  if (twice > 0) {
    // The stray comma alone: the second of two, or the one before the first number.
    const size_t at = line.find(",,");
    replace(p, at != std::string::npos ? at + 1 : line.find(','), 1, "", rule, message);
  } else {
    replace(p, 0, line.size(), fixed, rule, message);
  }
}

bool Mender::is_money_unit(const std::string& rest) {
  static const char* const kUnits[] = {"Cr", "cr", "CR", "C", SJIS_YEN};
  for (const char* u : kUnits) {
    if (rest == u) return true;
  }
  return false;
}

// Line 6: emblem 《》, kills 〔〕, draws ［］ and debt ：…Ｃ, numbers in full-width digits.
void Mender::brackets(size_t p) {
  const std::string line = sheet_.text(p);
  struct Alikes {
    std::vector<const char*> opens;
    std::vector<const char*> closes;
  };
  // What players write for each bracket of the emblem line, in the layout's order.
  static const Alikes kAlikes[] = {
      {{"<<", SJIS_LESS_THAN SJIS_LESS_THAN, SJIS_MUCH_LESS, "<", SJIS_LESS_THAN},
       {">>", SJIS_GREATER_THAN SJIS_GREATER_THAN, SJIS_MUCH_GREATER, ">", SJIS_GREATER_THAN}},
      {{"(", SJIS_PAREN_OPEN, SJIS_LENTICULAR_OPEN, SJIS_BRACE_OPEN},
       {")", SJIS_PAREN_CLOSE, SJIS_LENTICULAR_CLOSE, SJIS_BRACE_CLOSE}},
      {{"[", SJIS_CORNER_OPEN}, {"]", SJIS_CORNER_CLOSE}},
      {{":", SJIS_SEMICOLON}, {SJIS_LETTER_C, "C"}},  // before Ｃ or C
  };
  static const ValuePlace kDebt = value_place("debt");
  const std::vector<ValueLayout>& layout = line_read_as(LineReading::kBrackets).values;
  for (size_t b = 0; b < layout.size() && b < std::size(kAlikes); ++b) {
    const ValueLayout& pair = layout[b];
    if (&pair == kDebt.value) {
      // The debt's ： is looked for first of all; its digits are tested below.
      if (find_char(line, pair.open) == std::string::npos) {
        lookalike(p, line, pair, kAlikes[b].opens, kAlikes[b].closes);
      }
      continue;
    }
    const bool digits = pair.kind == ValueKind::kFullwidthNumber;
    const size_t open = find_char(line, pair.open);
    if (open == std::string::npos) {
      lookalike(p, line, pair, kAlikes[b].opens, kAlikes[b].closes);
      continue;
    }
    if (open == 0) {
      replace(p, 0, 0, SJIS_LABEL_EMBLEM, RuleCode::kBracket,
              tr_format("the emblem line begins with {1}: tova skips a bracket at the very start "
                        "of the line, so the {2} is not read; write a label before it "
                        "(紋章{1}…{3})",
                        {to_display(pair.open), term(pair.label), to_display(pair.close)}));
      continue;
    }
    const size_t close = find_char(line, pair.close, open + 2);
    const size_t close_before = find_char(line, pair.close);
    if (close_before != std::string::npos && close_before < open && close == std::string::npos) {
      // The two brackets exchanged, and a number between them written as tova reads it (no
      // blanks before it, full-width digits), as it would be in brackets the right way round;
      // the rest of the line stays out of the mend.
      const size_t span = open + 2 - close_before;
      std::string inside = line.substr(close_before + 2, span - 4);
      size_t begin = 0;
      size_t end = 0;
      bool half = false;
      const std::string number = fullwidth_run(inside, 0, &begin, &end, &half);
      if (digits && end > begin) inside = number + inside.substr(end);
      replace(p, close_before, span, pair.open + inside + pair.close, RuleCode::kBracket,
              tr_format("the brackets of the {1} are swapped: write {2}…{3}",
                        {term(pair.label), to_display(pair.open), to_display(pair.close)}));
      continue;
    }
    if (close == std::string::npos && close_before == std::string::npos) {
      // Opened right and closed with a look-alike: the look-alike becomes the bracket, so that
      // it does not stay in the value.
      bool closed = false;
      for (const char* c : kAlikes[b].closes) {
        const size_t at = line.find(c, open + 2);
        if (at == std::string::npos || !is_char_start_of(line, at) || at - open - 2 > 12) continue;
        replace(p, at, std::strlen(c), pair.close, RuleCode::kBracket,
                tr_format("the {1} is closed with 「{2}」, not {3}: tova does not find its end; "
                          "write {3}",
                          {term(pair.label), to_display(c), to_display(pair.close)}));
        closed = true;
        break;
      }
      if (closed) continue;
    }
    if (digits) digits_in(p, line, open + 2, pair.label);
  }
  const size_t debt = find_char(line, kDebt.value->open);
  if (debt != std::string::npos && debt > 0) {
    digits_in(p, line, debt + std::strlen(kDebt.value->open), kDebt.value->label);
  }
}

// Whether text is a number in digits of either width, blanks around it allowed.
static bool number_text(const std::string& text) {
  size_t i = 0;
  bool digit = false;
  while (i < text.size()) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit = true;
      ++i;
    } else if (is_fullwidth_digit_at(text, i)) {
      digit = true;
      i += 2;
    } else if (is_blank_at(text, i)) {
      i += blank_width(text, i);
    } else {
      return false;
    }
  }
  return digit;
}

void Mender::lookalike(size_t p, const std::string& line, const ValueLayout& pair,
                       const std::vector<const char*>& opens,
                       const std::vector<const char*>& closes) {
  for (const char* o : opens) {
    const size_t at = line.find(o);
    if (at == std::string::npos || at == 0 || !is_char_start_of(line, at)) continue;
    for (const char* c : closes) {
      const size_t end = line.find(c, at + std::strlen(o));
      // Both brackets whole characters, so that what stands between them stays as it is.
      if (end == std::string::npos || !is_char_start_of(line, end)) continue;
      const std::string inside = line.substr(at + std::strlen(o), end - at - std::strlen(o));
      if (inside.empty() || inside.size() > 12) continue;
      // A number's brackets are mended only around a number: text between look-alikes of
      // the debt's ： and Ｃ is some other part of the line, not a debt written wrong.
      if (pair.kind == ValueKind::kFullwidthNumber && !number_text(inside)) continue;
      const std::string fixed = std::string(pair.open) + inside + pair.close;
      replace(p, at, end + std::strlen(c) - at, fixed, RuleCode::kBracket,
              tr_format("the {1} 「{2}」 is not in {3}, so tova does not read it; write 「{4}」",
                        {term(pair.label), to_display(line.substr(at, end + std::strlen(c) - at)),
                         to_display(std::string(pair.open) + pair.close), to_display(fixed)}));
      return;
    }
  }
}

// The digits of either width that stand in text at from, after blanks, in full-width digits
// as tova reads them; [*begin, *end) is where they stand, *half whether any is half-width.
std::string Mender::fullwidth_run(const std::string& text, size_t from, size_t* begin, size_t* end,
                                  bool* half) {
  size_t i = from;
  while (i < text.size() && is_blank_at(text, i)) i += blank_width(text, i);
  size_t e = i;
  std::string fixed;
  *half = false;
  while (e < text.size() &&
         ((text[e] >= '0' && text[e] <= '9') || is_fullwidth_digit_at(text, e))) {
    if (is_fullwidth_digit_at(text, e)) {
      fixed.append(text, e, 2);
      e += 2;
    } else {
      fixed += fullwidth_digit(text[e]);
      *half = true;
      ++e;
    }
  }
  *begin = i;
  *end = e;
  return fixed;
}

// The full-width number that begins at byte from: blanks before it or half-width digits.
void Mender::digits_in(size_t p, const std::string& line, size_t from, const char* what) {
  size_t i = 0;
  size_t end = 0;
  bool half = false;
  const std::string fixed = fullwidth_run(line, from, &i, &end, &half);
  if (end == i) return;
  if (half) {
    replace(p, from, end - from, fixed, RuleCode::kHalfwidthDigits,
            tr_format("the {1} 「{2}」 are in half-width digits, which tova reads as 0; write "
                      "them in full-width digits, 「{3}」",
                      {term(what), to_display(line.substr(i, end - i)), to_display(fixed)}));
  } else if (i > from) {
    replace(p, from, i - from, "", RuleCode::kBracket,
            tr_format("blanks before the {1} 「{2}」: tova reads the digits from the bracket on "
                      "and reads 0; write them without blanks",
                      {term(what), to_display(line.substr(i, end - i))}));
  }
}

namespace {

// The look-alikes of a designation's brackets, opener and closer.
constexpr const char* kDesignationAlikes[][2] = {
    {"[", "]"},
    {"(", ")"},
    {SJIS_PAREN_OPEN, SJIS_PAREN_CLOSE},            // （ ）
    {SJIS_CORNER_OPEN, SJIS_CORNER_CLOSE},          // 「 」
    {SJIS_LENTICULAR_OPEN, SJIS_LENTICULAR_CLOSE},  // 【 】
};

const char* closer_of(const std::string& opener) {
  for (const auto& pair : kDesignationAlikes) {
    if (opener == pair[0]) return pair[1];
  }
  return nullptr;
}

// Where the first label of a designation stands at or after from, or npos.
size_t next_label_at(const std::string& line, size_t from) {
  size_t next = std::string::npos;
  for (const ValueLayout& l : line_read_as(LineReading::kMarkers).values) {
    const size_t at = line.find(l.written, from);
    if (at != std::string::npos && at < next && is_char_start_of(line, at)) next = at;
  }
  return next;
}

// The look-alike of ］ that ends line[from, end) (blanks before end aside), or npos.
size_t lookalike_closer_before(const std::string& line, size_t from, size_t end) {
  const std::string text = line.substr(from, end - from);
  const std::string core = trimmed(text);
  if (core.empty()) return std::string::npos;
  const size_t core_at = text.find(core);
  // Each closer with the opener that, standing in the designation, makes it part of the text:
  // 赤い彗星(改) keeps its ).
  static const char* const kClosers[][2] = {{"]", "["},
                                            {")", "("},
                                            {"\"", "\""},
                                            {SJIS_PAREN_CLOSE, SJIS_PAREN_OPEN},
                                            {SJIS_CORNER_CLOSE, SJIS_CORNER_OPEN},
                                            {SJIS_LENTICULAR_CLOSE, SJIS_LENTICULAR_OPEN}};
  for (const auto& pair : kClosers) {
    const size_t n = std::strlen(pair[0]);
    if (core.size() <= n || core.compare(core.size() - n, n, pair[0]) != 0 ||
        !is_char_start_of(core, core.size() - n)) {
      continue;
    }
    if (find_char(core.substr(0, core.size() - n), pair[1]) != std::string::npos) continue;
    return from + core_at + core.size() - n;
  }
  return std::string::npos;
}

// A label that tova does not know, written where the designation of l is missing: the text
// right before a ［ that is no designation's marker (from the line's start, a ］ or a blank),
// sharing a character with l's label (出現地点 for 出現位置, 敵機 for 敵, チーム名 for チーム).
// Its begin, with *end at the ［; npos unless exactly one such text stands on the line.
size_t misspelt_label(const std::string& line, const ValueLayout& l, size_t* end) {
  const std::vector<ValueLayout>& labels = line_read_as(LineReading::kMarkers).values;
  const std::string written = l.written;
  size_t found = std::string::npos;
  int count = 0;
  size_t begin = 0;
  for (size_t i = 0; i < line.size(); i += width_at(line, i)) {
    if (is_blank_at(line, i) || char_is(line, i, SJIS_DESIGNATION_CLOSE)) {
      begin = i + width_at(line, i);
      continue;
    }
    if (!char_is(line, i, SJIS_DRAWS_OPEN)) continue;
    bool known = false;
    for (const ValueLayout& other : labels) {
      const size_t n = std::strlen(other.open);
      known = known || (i + 2 >= n && line.compare(i + 2 - n, n, other.open) == 0);
    }
    const std::string text = line.substr(begin, i - begin);
    bool shares = false;
    for (size_t k = 0; k + 1 < written.size(); k += width_at(written, k)) {
      shares = shares || find_char(text, written.substr(k, width_at(written, k)).c_str()) !=
                             std::string::npos;
    }
    if (!known && shares && text.size() <= 16) {
      found = begin;
      *end = i;
      ++count;
    }
    begin = i + 2;
  }
  return count == 1 ? found : std::string::npos;
}

}  // namespace

// Line 7: five designations, each behind the last character of its label and ［.
void Mender::designations(size_t p) {
  const std::string line = sheet_.text(p);
  const std::vector<ValueLayout>& labels = line_read_as(LineReading::kMarkers).values;
  for (const ValueLayout& l : labels) {
    const std::string label = l.written;
    const std::string shown = to_display(label);
    const size_t marker = line.find(l.open);
    if (marker == std::string::npos) {
      const size_t at = line.find(label);
      size_t i = at == std::string::npos ? at : at + label.size();
      if (i != std::string::npos && char_is(line, i, SJIS_LABEL_DESIGNATE))
        i += std::strlen(SJIS_LABEL_DESIGNATE);
      while (i < line.size() && is_blank_at(line, i)) i += blank_width(line, i);
      size_t bracket = 0;
      for (const char* b :
           {"[", SJIS_SQUARE_OPEN, SJIS_CORNER_OPEN, SJIS_LENTICULAR_OPEN, "(", SJIS_PAREN_OPEN}) {
        if (i < line.size() && line.compare(i, std::strlen(b), b) == 0) bracket = std::strlen(b);
      }
      size_t misspelt_end = 0;
      const size_t misspelt = bracket == 0 ? misspelt_label(line, l, &misspelt_end)
                                           : std::string::npos;
      if (misspelt != std::string::npos) {
        const std::string found = line.substr(misspelt, misspelt_end + 2 - misspelt);
        replace(p, misspelt, misspelt_end - misspelt, label, RuleCode::kDesignationLabel,
                tr_format("「{1}」 is not read: tova finds the {2} behind {3}［; write {3}［…］",
                          {to_display(found), term(l.label), shown}),
                tr("the label is not one that tova knows, so which designation it was meant "
                   "for is left to the game master"));
        continue;
      }
      if (bracket == 0) continue;
      const size_t from = at + label.size();
      const std::string found = line.substr(at, i + bracket - at);
      // A look-alike opener closed by its own look-alike before the next label: the whole
      // designation goes into ［…］, so that the closer does not stay in it.
      const std::string opener = line.substr(i, bracket);
      const char* closer = closer_of(opener);
      size_t close_at = std::string::npos;
      if (closer != nullptr) {
        close_at = find_char(line, closer, i + bracket);
        if (close_at != std::string::npos && next_label_at(line, i + bracket) < close_at) {
          close_at = std::string::npos;
        }
      }
      if (close_at != std::string::npos) {
        replace(p, from, close_at + std::strlen(closer) - from,
                SJIS_DRAWS_OPEN + line.substr(i + bracket, close_at - i - bracket) +
                    SJIS_DRAWS_CLOSE,
                RuleCode::kDesignationLabel,
                tr_format("「{1}」 is not read: tova finds the {2} behind {3}［ and up to ］; "
                          "write {3}［…］",
                          {to_display(found), term(l.label), shown}));
        continue;
      }
      replace(p, from, i + bracket - from, SJIS_DRAWS_OPEN, RuleCode::kDesignationLabel,
              tr_format("「{1}」 is not read: tova finds the {2} behind {3}［; write {3}［…］",
                        {to_display(found), term(l.label), shown}));
      continue;
    }
    // The designation runs to its ］; without one before the next label it takes that label.
    const size_t value = marker + std::strlen(l.open);
    const size_t close = find_char(line, SJIS_DESIGNATION_CLOSE, value);
    size_t next = std::string::npos;
    for (const ValueLayout& other : labels) {
      const size_t o = line.find(other.open, value);
      if (o != std::string::npos && o < next) next = o;
    }
    if (close != std::string::npos && (next == std::string::npos || close < next)) continue;
    if (next == std::string::npos) {
      // The last designation, closed with a look-alike of ］ at the line's end: that one goes.
      const size_t mark = lookalike_closer_before(line, value, line.size());
      if (mark != std::string::npos) {
        const size_t width = width_at(line, mark);
        replace(p, mark, width, SJIS_DESIGNATION_CLOSE, RuleCode::kDesignationUnclosed,
                tr_format("the {1} is closed with 「{2}」, not ］: tova reads it into the "
                          "designation; write ］",
                          {term(l.label), to_display(line.substr(mark, width))}));
      }
      continue;
    }
    // The next label starts with its own first character before the marker's last one.
    size_t label_start = next;
    for (const ValueLayout& other : labels) {
      if (line.compare(next, std::strlen(other.open), other.open) != 0) continue;
      const std::string other_label = other.written;
      const size_t back = other_label.size() - 2;
      if (next >= back && line.compare(next - back, back, other_label, 0, back) == 0) {
        label_start = next - back;
      }
    }
    // Closed with a look-alike of ］ (] ) ） 」 】 "): that one becomes ］, so that it does not
    // stay in the designation.
    const size_t mark = lookalike_closer_before(line, value, label_start);
    if (mark != std::string::npos) {
      const size_t width = width_at(line, mark);
      replace(p, mark, width, SJIS_DESIGNATION_CLOSE, RuleCode::kDesignationUnclosed,
              tr_format("the {1} is closed with 「{2}」, not ］: tova reads it and the label "
                        "after it as the designation; write ］",
                        {term(l.label), to_display(line.substr(mark, width))}));
      continue;
    }
    replace(p, label_start, 0, SJIS_DESIGNATION_CLOSE, RuleCode::kDesignationUnclosed,
            tr_format("the {1} has no closing ］ before the next label: tova reads 「{2}」 and "
                      "the label after it as the designation; write ］ after it",
                      {term(l.label), to_display(line.substr(value, label_start - value))}));
  }
}

}  // namespace tova
