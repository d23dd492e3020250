// The value rules of the lines read by their layout: every value of lines 2 to 58 but 49.

#include "check/family/value_mender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "check/display.h"
#include "check/line_memo.h"
#include "check/terms.h"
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
  cut_tokens(line_, &tokens_);
  const std::string& line = line_;
  const std::vector<Token>& tokens = tokens_;
  thousands(p, layout);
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
    if (j >= layout.values.size()) continue;
    const ValueLayout& value = layout.values[j];
    const std::string raw = line.substr(t.begin, t.end - t.begin);
    const std::string core = trimmed(raw);
    const bool interior = j + 1 < tokens.size();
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
    }
  }
}

// A number written with a thousands separator where the line holds one value too many: the
// one pair of values, one to three digits and then three, that joined gives the line its
// number of values.
void Mender::thousands(size_t p, const LineLayout& layout) {
  if (tokens_.size() != layout.values.size() + 1) return;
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

// A text in look-alike quotes: the marks at its ends, or nothing.
size_t Mender::lookalike_open(const std::string& core) {
  for (const char* mark : {SJIS_CORNER_OPEN, SJIS_DOUBLE_QUOTE_LEFT, SJIS_DOUBLE_QUOTE_RIGHT,
                           SJIS_WHITE_CORNER_OPEN, SJIS_DOUBLE_PRIME, SJIS_SINGLE_QUOTE_LEFT,
                           SJIS_FULLWIDTH_QUOTE, SJIS_FULLWIDTH_APOSTROPHE}) {
    if (core.compare(0, 2, mark) == 0) return 2;
  }
  return !core.empty() && (core.front() == '\'' || core.front() == '`') ? 1 : 0;
}

size_t Mender::lookalike_close(const std::string& core) {
  if (core.size() < 2) return 0;
  for (const char* mark : {SJIS_CORNER_CLOSE, SJIS_DOUBLE_QUOTE_RIGHT, SJIS_DOUBLE_QUOTE_LEFT,
                           SJIS_WHITE_CORNER_CLOSE, SJIS_DOUBLE_PRIME, SJIS_SINGLE_QUOTE_RIGHT,
                           SJIS_FULLWIDTH_QUOTE, SJIS_FULLWIDTH_APOSTROPHE}) {
    if (core.compare(core.size() - 2, 2, mark) == 0 && is_char_start_of(core, core.size() - 2)) {
      return 2;
    }
  }
  // ASCII single quotes or backquotes, typed for double quotes.
  const char last = core.back();
  return (last == '\'' || last == '`') && is_char_start_of(core, core.size() - 1) ? 1 : 0;
}

void Mender::text_value(size_t p, const LineLayout& layout, size_t j, const Token& t,
                        const std::string& raw, const std::string& core, bool interior) {
  const ValueLayout& value = layout.values[j];
  if (value.kind == ValueKind::kCode) return sensor_type(p, t, raw, core);
  // The texts of an empty weapon slot are not shown.
  const bool empty_slot =
      layout.slot != 0 && !tokens_.empty() &&
      names_no_item(unquoted(trimmed(line_.substr(tokens_[0].begin, tokens_[0].end))));
  if (core.empty() || core == "\"\"") {
    if ((interior || core == "\"\"") && value.cut == ValueCut::kQuoteComma && !empty_slot &&
        !(core.empty() && doubled_comma(layout))) {
      replace(p, t.begin, raw.size(), "\" \"", RuleCode::kEmptyValue,
              tr_format("{1} on the {2} is empty: tova skips empty values, so the values after "
                        "it move one place forward",
                        {term(value.label), term(layout.role)}),
              tr("what the empty value should have been is not known"));
    }
    return;
  }
  const size_t core_at = t.begin + raw.find(core);
  // Quotes that look like double quotes but are other characters: replaced, never wrapped.
  const size_t open_mark = core.front() == '"' ? 0 : lookalike_open(core);
  const size_t close_mark = core.back() == '"' ? 0 : lookalike_close(core);
  if (open_mark > 0 && close_mark > 0 && core.size() > open_mark + close_mark) {
    const std::string inner = core.substr(open_mark, core.size() - open_mark - close_mark);
    if (inner.find('"') == std::string::npos && inner.find(',') == std::string::npos) {
      replace(
          p, core_at, core.size(), "\"" + inner + "\"", RuleCode::kQuote,
          tr_format("{1} on the {2} 「{3}」 stands in look-alike quotes, which tova reads as "
                    "part of it; write it in ASCII double quotes, 「\"{4}\"」",
                    {term(value.label), term(layout.role), to_display(core), to_display(inner)}));
      return;
    }
  }
  const bool opens = core.front() == '"';
  const bool closes = core.size() > 1 && ends_in_quote(core);
  std::string inner = core.substr(opens ? 1 : 0);
  if (closes) inner.pop_back();
  if (layout.slot != 0 && j == 0 && trimmed(inner) == SJIS_FULLWIDTH_ZERO) {
    replace(p, t.begin, raw.size(), "\"0\"", RuleCode::kEmptySlot,
            tr_format("weapon slot {1} is named with a full-width ０: only the digit 0 marks an "
                      "empty slot; write \"0\"",
                      {std::to_string(layout.slot)}));
    return;
  }
  if (inner.find('"') != std::string::npos || inner.find(',') != std::string::npos) {
    // A comma inside the quotes cuts the value for tova; a quote inside ends it.
    const size_t comma = inner.find(',');
    if (value.read && inner.find('"') != std::string::npos &&
        (comma == std::string::npos || inner.find('"') < comma)) {
      const size_t offset = core_at + (opens ? 1 : 0) + inner.find('"');
      replace(p, offset, 0, "", RuleCode::kQuote,
              tr_format("a double quote inside {1} on the {2} 「{3}」: tova ends the value there, "
                        "so the later values move",
                        {term(value.label), term(layout.role), to_display(core)}),
              tr("what the quotes inside stand for is not known"));
      return;
    }
    if (comma != std::string::npos) {
      const size_t offset = core_at + (opens ? 1 : 0) + comma;
      replace(p, offset, 1, SJIS_IDEOGRAPHIC_COMMA, RuleCode::kQuote,
              tr_format("a comma inside the double quotes of {1} on the {2} 「{3}」: tova cuts "
                        "the value there, so the later values move one place",
                        {term(value.label), term(layout.role), to_display(core)}),
              tr("the comma may belong to the text"));
    }
    return;
  }
  // A bare number where a name stands: a value before it is more likely missing than its
  // quotes, so it is left to the check of the line's values.
  if (!opens && !closes && is_ascii_number(to_ascii(inner))) return;
  if (!opens || !closes) {
    const std::string fixed = "\"" + inner + "\"";
    const std::string message =
        !opens && !closes
            ? tr_format("{1} on the {2} 「{3}」 is not in double quotes; write 「{4}」",
                        {term(value.label), term(layout.role), to_display(core), to_display(fixed)})
        : !opens
            ? tr_format("{1} on the {2} 「{3}」 has no opening double quote; write 「{4}」",
                        {term(value.label), term(layout.role), to_display(core), to_display(fixed)})
            : tr_format(
                  "{1} on the {2} 「{3}」 has no closing double quote; write 「{4}」",
                  {term(value.label), term(layout.role), to_display(core), to_display(fixed)});
    // A closing quote after half a character closes nothing: tova reads it into the character.
    replace(p, core_at, core.size(), fixed, RuleCode::kQuote, message,
            !closes && takes_in_a_quote_after(inner) ? tr(kQuoteTakenIn) : "");
  }
  inner_text(p, layout, value, t, raw, inner, core_at + (opens ? 1 : 0));
}

// The rules of a text's inner part (its quotes taken away), which stands at byte inner_at:
// hidden markers, a name that begins with 0, a / where another separator belongs.
void Mender::inner_text(size_t p, const LineLayout& layout, const ValueLayout& value,
                        const Token& t, const std::string& raw, const std::string& inner,
                        size_t inner_at) {
  if (value.kind == ValueKind::kMarker) hidden_marker(p, t, raw, inner);
  const std::string name = trimmed(inner);
  if (value.zero_rule && name.size() > 1 && name[0] == '0' &&
      name.find_first_not_of("0 ") != std::string::npos) {
    replace(p, inner_at, 0, "", RuleCode::kValueKind,
            tr_format("{1} on the {2} 「{3}」 begins with the digit 0, which tova reads as no such "
                      "item",
                      {term(value.label), term(layout.role), to_display(name)}),
            tr("only a name that does not begin with 0 is read as one"));
  }
  if (value.inner != nullptr && find_char(inner, value.inner) == std::string::npos &&
      inner.find('/') != std::string::npos && !(inner.size() > 0 && inner[0] == '0')) {
    const size_t slash = inner.find('/');
    replace(p, inner_at + slash, 1, value.inner, RuleCode::kSeparator,
            tr_format("a half-width / stands where {1} belongs in {2} on the {3} 「{4}」: tova "
                      "reads nothing behind it; write {1}",
                      {to_display(value.inner), term(value.label), term(layout.role),
                       to_display(inner)}));
  }
}

void Mender::sensor_type(size_t p, const Token& t, const std::string& raw,
                         const std::string& core) {
  // The letters inside one pair of quotes at most, blanks only at their ends: a quote or a
  // blank between the letters leaves what was meant open.
  std::string inner = to_ascii(core);
  if (!inner.empty() && inner.front() == '"') inner.erase(0, 1);
  if (!inner.empty() && inner.back() == '"') inner.pop_back();
  inner = trimmed(inner);
  if (inner.find_first_of("\" ") != std::string::npos) return;
  std::string letters;
  for (char c : inner) letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (letters != "LC" && letters != "WC") return;
  const std::string fixed = "\"" + letters + "\"";
  if (raw == fixed) return;
  replace(p, t.begin, raw.size(), fixed, RuleCode::kSensorType,
          tr_format("the sensor type 「{1}」 is not recognised: only {2}, in double quotes and "
                    "upper case, gives the sensor attack 10; write {2}",
                    {to_display(raw), fixed}));
}

void Mender::hidden_marker(size_t p, const Token& t, const std::string& raw,
                           const std::string& inner) {
  static const char* const kMarkers[] = {SJIS_GUARD_CATCH,  SJIS_GUARD_SHIELD, SJIS_MELEE_BLADE,
                                         SJIS_MELEE_SWORD,  SJIS_MELEE_CUT,    SJIS_MELEE_STRIKE,
                                         SJIS_MELEE_HIT,    SJIS_MELEE_THROW,  SJIS_MELEE_THRUST,
                                         SJIS_MELEE_STOP_B, SJIS_MELEE_STOP_E, SJIS_MELEE_STOP_G};
  const std::string text = inner.substr(0, kAttributeWidth);  // read in byte pairs
  for (size_t i = 0; i < text.size(); i += width_at(text, i)) {
    if (i % 2 == 0) continue;
    for (const char* marker : kMarkers) {
      if (!char_is(text, i, marker)) continue;
      const size_t offset = t.begin + raw.find(inner);
      replace(p, offset, 0, " ", RuleCode::kHiddenMarker,
              tr_format("「{1}」 in the attribute 「{2}」 stands at an odd byte, so tova, which "
                        "reads the attribute in byte pairs, does not see it",
                        {to_display(marker), to_display(inner)}),
              tr("where the marker should stand is not known"));
      return;
    }
  }
}

}  // namespace tova
