// The value rules of the lines read by their layout: every value of lines 2 to 58 but 49; the
// rules of the text values are in value_texts.cc.

#include "check/family/value_mender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "check/display.h"
#include "check/family/value_places.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/value_meaning.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "process/encoding.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {


void Mender::replace(size_t p, size_t offset, size_t length, const std::string& text, RuleCode rule,
                     const std::string& message, const std::string& uncertain) {
  mends_.push_back(line_mend(sheet_, p, offset, length, text, rule, message, uncertain));
}

void Mender::values(size_t p, const LineLayout& layout) {
  // The line and its values, kept for the rules below; one buffer serves every line.
  line_.assign(sheet_.text_view(p));
  // An indented line is the indented-line rule's until it is mended.
  if (indentation(line_, layout) > 0) return;
  quotes_before_commas(&line_, layout);
  cut_tokens(line_, &tokens_);
  drop_doubled_commas(line_, layout, &tokens_);
  values_moved_ = false;
  const std::string& line = line_;
  const std::vector<Token>& tokens = tokens_;
  thousands(p, layout);
  if (separator_look_alike(p, layout)) return;
  for (size_t j = 0; j < tokens.size(); ++j) {
    const Token& t = tokens[j];
    // The value's name, looked up only for a message.
    auto label = [&] {
      return term(j < layout.values.size() ? layout.values[j].label : N_("a value"));
    };
    if (t.separator_after == "\t" || t.separator_after == SJIS_FULLWIDTH_COMMA ||
        t.separator_after == SJIS_IDEOGRAPHIC_COMMA) {
      const std::string message =
          t.separator_after == "\t"
              ? tr_format(
                    "a tab stands where a comma belongs after {1} 「{2}」 on the {3}: tova "
                    "reads it and the value after it as one; write a comma",
                    {label(), to_display(line.substr(t.begin, t.end - t.begin)), term(layout.role)})
              : tr_format(
                    "a full-width comma 「{4}」 stands where a comma belongs after {1} "
                    "「{2}」 on the {3}: tova reads it and the value after it as one; write "
                    "a comma",
                    {label(), to_display(line.substr(t.begin, t.end - t.begin)), term(layout.role),
                     to_display(std::string(t.separator_after))});
      replace(p, t.end, t.separator_after.size(), ",", RuleCode::kSeparator, message);
    }
    // Blanks between a comma and a double quote: where tova cuts at quotes too, it reads them
    // as a value of their own, so the values after them move one place back.
    {
      const std::string raw = line.substr(t.begin, t.end - t.begin);
      const size_t lead = raw.find_first_not_of(' ');
      if (j > 0 && lead != std::string::npos && lead > 0 && raw[lead] == '"') {
        replace(p, t.begin, lead, "", RuleCode::kSeparator,
                tr_format("blanks stand before the double quote of {1} on the {2} 「{3}」: tova "
                          "reads them as a value of their own, so the values after it move one "
                          "place back; write the value right after the comma",
                          {label(), term(layout.role), to_display(raw.substr(lead))}));
      }
      const size_t last = raw.find_last_not_of(' ');
      if (!t.separator_after.empty() && last != std::string::npos && last + 1 < raw.size() &&
          raw[last] == '"' && last > 0) {
        replace(p, t.begin + last + 1, raw.size() - last - 1, "", RuleCode::kSeparator,
                tr_format("blanks stand after the double quote of {1} on the {2} 「{3}」: tova "
                          "reads them as a value of their own, so the values after it move one "
                          "place back; write the comma right after the quote",
                          {label(), term(layout.role), to_display(raw.substr(0, last + 1))}));
      }
    }
    // A value that a separator or a note after its quote runs into the next: the values after
    // it are not where the player's commas put them, and are judged again once it is mended.
    if (values_moved_) break;
    if (j >= layout.values.size()) continue;
    if (comma_twice(p, layout, j)) break;
    const ValueLayout& value = layout.values[j];
    const std::string raw = line.substr(t.begin, t.end - t.begin);
    const std::string core = trimmed(raw);
    const bool interior = j + 1 < tokens.size();
    if (value.kind != ValueKind::kDecimal && value_escape(p, layout, value, t, core)) continue;
    if (value.kind == ValueKind::kDecimal) {
      number(p, layout, value, t, raw, core, interior);
    } else if (value.kind != ValueKind::kBareText) {
      text_value(p, layout, j, t, raw, core, interior);
    } else if (core.size() > 2 && core.front() == '"' && ends_in_quote(core)) {
      // A value written without quotes, quoted (once or more, ""20""): the roster, which
      // reads line 4 by its quotes, then takes other values for its figures. Every pair goes;
      // the mend is certain for one pair, or for a number in several. Where quotes also stand
      // within it ("2"0") every quote goes, and there and for a text in several (""&"") which
      // quotes were meant is unclear: the mend is left to the game master.
      size_t pairs = 0;
      while (core.size() - 2 * pairs >= 2 && core[pairs] == '"' &&
             core[core.size() - 1 - pairs] == '"') {
        ++pairs;
      }
      std::string bare = core.substr(pairs, core.size() - 2 * pairs);
      const bool within = bare.find('"') != std::string::npos;
      if (within) bare.erase(std::remove(bare.begin(), bare.end(), '"'), bare.end());
      const bool certain = !within && (pairs == 1 || (!bare.empty() && is_ascii_number(bare)));
      replace(p, t.begin, raw.size(), bare, RuleCode::kQuote,
              tr_format("{1} on the {2} 「{3}」 stands in double quotes where the sheet has none; "
                        "write 「{4}」",
                        {term(value.label), term(layout.role), to_display(core), to_display(bare)}),
              certain ? ""
                      : tr("the value holds double quotes of its own, so which of them were "
                           "meant is not clear"));
    } else if (raw.empty() && interior && value.cut == ValueCut::kComma &&
               !doubled_comma(layout)) {
      // A value that no reader uses, left empty (the sensor's ,,,2,1): tova skips it, so the
      // values it does read move one place forward.
      replace(p, t.begin, 0, "0", RuleCode::kEmptyValue,
              tr_format("{1} on the {2} is empty: tova skips empty values, so the values after "
                        "it move one place forward",
                        {term(value.label), term(layout.role)}),
              tr("what the empty value should have been is not known"));
    }
  }
}

// A number written with a thousands separator where the line holds one value too many: the
// one pair of values, one to three digits and then three, that joined gives the line its
// number of values.
void Mender::thousands(size_t p, const LineLayout& layout) {
  // Blanks and tabs behind the last value are no value of their own.
  size_t count = tokens_.size();
  while (count > 1) {
    const Token& last = tokens_[count - 1];
    const std::string text = trimmed(line_.substr(last.begin, last.end - last.begin));
    if (text.find_first_not_of('\t') != std::string::npos) break;
    --count;
  }
  // A comma typed twice holds no value: the one too many is the empty one.
  size_t empty = 0;
  for (size_t j = 0; j < count; ++j) empty += tokens_[j].begin == tokens_[j].end;
  if (count - empty != layout.values.size() + 1) return;
  size_t found = 0;
  size_t at = 0;
  for (size_t j = 0; j + 1 < tokens_.size() && j + 1 < layout.values.size(); ++j) {
    if (layout.values[j].kind != ValueKind::kDecimal || tokens_[j].separator_after != ",") continue;
    const std::string a = line_.substr(tokens_[j].begin, tokens_[j].end - tokens_[j].begin);
    const std::string b =
        line_.substr(tokens_[j + 1].begin, tokens_[j + 1].end - tokens_[j + 1].begin);
    const bool digits_a = !a.empty() && a.size() <= 3 &&
                          a.find_first_not_of("0123456789") == std::string::npos && a[0] != '0';
    const bool digits_b = b.size() == 3 && b.find_first_not_of("0123456789") == std::string::npos;
    if (digits_a && digits_b) {
      ++found;
      at = j;
    }
  }
  if (found != 1) return;
  const Token& t = tokens_[at];
  const std::string both = line_.substr(t.begin, tokens_[at + 1].end - t.begin);
  replace(p, t.end, 1, "", RuleCode::kSeparator,
          tr_format("「{1}」 on the {2} seems one number with a thousands separator: tova reads it "
                    "as two values, so {3} and the values after it move one place; write it "
                    "without the comma",
                    {both, term(layout.role), term(layout.values[at + 1].label)}));
}

// A comma typed twice before value j, which tova reads to the end of the line or to a quote
// (not at commas): it reads the value from the second comma on, so that comma is part of it.
// Only where the line holds every value of its layout besides, so that none was left out.
bool Mender::comma_twice(size_t p, const LineLayout& layout, size_t j) {
  const Token& t = tokens_[j];
  if (t.begin != t.end || t.separator_after != "," || j == 0 ||
      tokens_[j - 1].separator_after != "," || j + 1 >= tokens_.size() ||
      std::strchr(delimiters_of(layout.values[j].cut), ',') != nullptr || !doubled_comma(layout)) {
    return false;
  }
  const std::vector<std::string> read = fields_as_read(line_, layout);
  replace(p, t.begin, 1, "", RuleCode::kSeparator,
          tr_format("a comma is typed twice before {1} on the {2}: tova reads {1} from the second "
                    "comma on, as 「{3}」; write one comma",
                    {term(layout.values[j].label), term(layout.role),
                     to_display(j < read.size() ? read[j] : std::string())}));
  values_moved_ = true;
  return true;
}

// Numbers parted by another mark than a comma (30;40;30, 30/40/30, 30 40 30, 120.8) where the
// line holds too few values: tova reads the first number and the rest as one value. Mended
// where parting at the mark gives the line exactly the values of its layout, each a plain
// number; a point between two numbers alone may be a decimal point, so that one is left.
bool Mender::separator_look_alike(size_t p, const LineLayout& layout) {
  if (tokens_.size() >= layout.values.size()) return false;
  for (size_t j = 0; j < tokens_.size() && j < layout.values.size(); ++j) {
    if (layout.values[j].kind != ValueKind::kDecimal) continue;
    const Token& t = tokens_[j];
    const std::string raw = line_.substr(t.begin, t.end - t.begin);
    const std::string core = trimmed(raw);
    for (const char mark : {';', ':', '/', '.', ' '}) {
      std::vector<std::string> parts;
      size_t at = 0;
      while (at <= core.size()) {
        size_t end = core.find(mark, at);
        if (end == std::string::npos) end = core.size();
        parts.push_back(core.substr(at, end - at));
        at = end + 1;
        while (mark == ' ' && at < core.size() && core[at] == ' ') ++at;
      }
      // Two numbers parted by blanks are the rule of number() below.
      if (parts.size() < (mark == ' ' ? 3 : 2) ||
          tokens_.size() - 1 + parts.size() != layout.values.size()) {
        continue;
      }
      std::string fixed;
      bool numbers = true;
      for (size_t k = 0; k < parts.size(); ++k) {
        numbers = numbers && is_ascii_number(parts[k]) &&
                  layout.values[j + k].kind == ValueKind::kDecimal;
        fixed += (k > 0 ? "," : "") + parts[k];
      }
      if (!numbers) continue;
      const std::string shown = mark == ' ' ? tr("blanks") : std::string(1, mark);
      replace(p, t.begin + raw.find(core), core.size(), fixed, RuleCode::kSeparator,
              tr_format("「{1}」 stands between the numbers of 「{2}」 on the {3} where commas "
                        "belong: tova reads {4} from it and the values after it one place late "
                        "or as 0; write 「{5}」",
                        {shown, core, term(layout.role), term(layout.values[j].label), fixed}),
              mark == '.' && parts.size() == 2
                  ? tr("the point may be a decimal point: what the number means is not clear")
                  : "");
      values_moved_ = true;
      return true;
    }
  }
  return false;
}

// Whether the line holds as many values as its layout without its empty ones: an empty value
// there is a comma typed twice, which tova reads as one.
bool Mender::doubled_comma(const LineLayout& layout) const {
  size_t filled = 0;
  for (const Token& t : tokens_) filled += !trimmed(line_.substr(t.begin, t.end - t.begin)).empty();
  return filled >= layout.values.size();
}

void Mender::number(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
                    const std::string& raw, const std::string& core, bool interior) {
  if (core.empty()) {
    if (interior && raw.empty() && !doubled_comma(layout)) {
      replace(p, t.begin, 0, "0", RuleCode::kEmptyValue,
              tr_format("{1} on the {2} is empty: tova skips empty values, so the values after "
                        "it move one place forward",
                        {term(value.label), term(layout.role)}),
              tr("what the empty value should have been is not known"));
    }
    return;
  }
  if (value.cut != ValueCut::kQuoteComma && core.size() >= 2 && core.front() == '"' &&
      core.back() == '"' && is_ascii_number(core.substr(1, core.size() - 2))) {
    const std::string bare = core.substr(1, core.size() - 2);
    replace(p, t.begin + raw.find(core), core.size(), bare, RuleCode::kQuote,
            tr_format("{1} on the {2} 「{3}」 stands in double quotes, which tova does not take "
                      "away there, so it reads 0; write {4}",
                      {term(value.label), term(layout.role), to_display(core), bare}));
    return;
  }
  const std::string ascii = to_ascii(core);
  if (ascii != core && is_ascii_number(ascii)) {
    replace(p, t.begin + raw.find(core), core.size(), ascii, RuleCode::kFullwidthDigits,
            tr_format("{1} on the {2} 「{3}」 is in full-width digits, which tova reads as {4}; "
                      "write {5}",
                      {term(value.label), term(layout.role), to_display(core),
                       std::to_string(read_decimal16(core.c_str())), ascii}));
    return;
  }
  // Blanks between two numbers: a comma was meant.
  const size_t blank = core.find_first_of(' ');
  const size_t wide_blank = find_char(core, SJIS_FULLWIDTH_BLANK);
  const size_t at = std::min(blank, wide_blank);
  if (at != std::string::npos && is_ascii_number(to_ascii(core.substr(0, at)))) {
    size_t end = at;
    while (end < core.size() && is_blank_at(core, end)) end += blank_width(core, end);
    const std::string rest = to_ascii(trimmed(core.substr(end)));
    const size_t digit = !rest.empty() && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
    if (digit < rest.size() && rest[digit] >= '0' && rest[digit] <= '9' && is_ascii_number(rest)) {
      const size_t offset = t.begin + raw.find(core) + at;
      replace(p, offset, end - at, ",", RuleCode::kSeparator,
              tr_format("blanks stand where a comma belongs in 「{1}」 ({2} on the {3}): tova "
                        "reads 「{4}」 and swallows 「{5}」, so the later values move one place "
                        "forward; write a comma",
                        {to_display(core), term(value.label), term(layout.role),
                         to_display(core.substr(0, at)), to_display(core.substr(end))}));
    }
  }
}

// The indented-line rule's indentation, which the other value rules leave to it.
size_t indentation(const std::string& line, const LineLayout& layout) {
  // The machine name's line has a rule of its own. A line that begins with a number is read
  // alike with spaces and tabs before it, not with a full-width space, which the decimal
  // reading does not skip.
  if (layout.reading != LineReading::kValues || layout.line == 49 || layout.values.empty())
    return 0;
  const ValueLayout& first = layout.values[0];
  const bool number = first.kind == ValueKind::kDecimal;
  if (!number && first.cut != ValueCut::kQuoteComma) return 0;
  size_t i = 0;
  bool fullwidth = false;
  while (i < line.size() && (line[i] == '\t' || is_blank_at(line, i))) {
    fullwidth = fullwidth || (line[i] != ' ' && line[i] != '\t');
    i += line[i] == '\t' ? 1 : blank_width(line, i);
  }
  if (number && !fullwidth) return 0;
  return i < line.size() ? i : 0;
}

}  // namespace tova
