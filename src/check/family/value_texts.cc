// The rules of the text values of the lines read by their layout: quotes, look-alike quotes,
// what stands at a quote inside a value, hidden markers, names that begin with 0, the sensor
// type.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "check/comparison.h"
#include "check/display.h"
#include "check/family/value_mender.h"
#include "check/family/value_places.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/value_meaning.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/encoding.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Whether text is one or more control characters (a tab aside), which no one types into a name.
bool is_control_run(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 0x20 && u != 0x7f) || c == '\t') return false;
  }
  return true;
}

// The bytes at the start of text that a player types for a comma between two values: blanks
// of either width, 、 and ，, which a comma replaces for certain; *other is set where the
// separator is ; . ． ： or :, which may as well belong to the text.
size_t separator_run(const std::string& text, bool* other) {
  size_t i = 0;
  *other = false;
  while (i < text.size()) {
    if (is_blank_at(text, i)) {
      i += blank_width(text, i);
    } else if (char_is(text, i, SJIS_IDEOGRAPHIC_COMMA) ||
               char_is(text, i, SJIS_FULLWIDTH_COMMA)) {  // 、 ，
      i += 2;
    } else if (text[i] == ';' || text[i] == '.' || text[i] == ':') {
      *other = true;
      ++i;
    } else if (char_is(text, i, SJIS_CHAR_UFF0E) || char_is(text, i, SJIS_DEBT_OPEN) ||
               char_is(text, i, SJIS_SEMICOLON)) {  // ． ： ；
      *other = true;
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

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
  if (lookalike_quotes(p, layout, value, core, core_at)) return;
  const bool opens = core.front() == '"';
  const bool closes = core.size() > 1 && ends_in_quote(core);
  std::string inner = core.substr(opens ? 1 : 0);
  if (closes) inner.pop_back();
  if (opens && closes && blank_inside(p, layout, value, core, inner, core_at + 1)) return;
  if (opens && closes && control_inside_quotes(p, layout, value, core, inner, core_at)) return;
  if (layout.slot != 0 && j == 0 && trimmed(inner) == SJIS_FULLWIDTH_ZERO) {
    replace(p, t.begin, raw.size(), "\"0\"", RuleCode::kEmptySlot,
            tr_format("weapon slot {1} is named with a full-width ０: only the digit 0 marks an "
                      "empty slot; write \"0\"",
                      {std::to_string(layout.slot)}));
    return;
  }
  if (inner.find('"') != std::string::npos || inner.find(',') != std::string::npos) {
    return quote_or_comma_inside(p, layout, value, core, inner, opens, core_at);
  }
  // A bare number where a name stands: a value before it is more likely missing than its
  // quotes, so it is left to the check of the line's values.
  if (!opens && !closes && is_ascii_number(to_ascii(inner))) return;
  if (!opens || !closes) quotes_missing(p, layout, value, core, inner, opens, closes, core_at);
  inner_text(p, layout, value, t, raw, inner, core_at + (opens ? 1 : 0));
}

bool Mender::lookalike_quotes(size_t p, const LineLayout& layout, const ValueLayout& value,
                              const std::string& core, size_t core_at) {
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
      return true;
    }
  }
  const bool opens = core.front() == '"';
  const bool closes = core.size() > 1 && ends_in_quote(core);
  // One end an ASCII double quote, the other a look-alike: the look-alike becomes the quote,
  // so that it does not stay in the text.
  const size_t alike_close = opens && !closes ? lookalike_close(core) : 0;
  const size_t alike_open = !opens && closes ? lookalike_open(core) : 0;
  const size_t front = opens ? 1 : alike_open;
  const size_t back = closes ? 1 : alike_close;
  if (alike_close + alike_open > 0 && core.size() > front + back) {
    const std::string body = core.substr(front, core.size() - front - back);
    if (body.find('"') == std::string::npos && body.find(',') == std::string::npos &&
        !takes_in_a_quote_after(body)) {
      replace(p, core_at, core.size(), "\"" + body + "\"", RuleCode::kQuote,
              tr_format("{1} on the {2} 「{3}」 has a look-alike quote at one end, which tova "
                        "reads as part of it; write it in ASCII double quotes, 「\"{4}\"」",
                        {term(value.label), term(layout.role), to_display(core),
                         to_display(body)}));
      return true;
    }
  }
  return false;
}

bool Mender::control_inside_quotes(size_t p, const LineLayout& layout, const ValueLayout& value,
                                   const std::string& core, const std::string& inner,
                                   size_t core_at) {
  // Control characters just inside the quotes: tova reads them into the text, and no one
  // types them there.
  if (inner.find('"') != std::string::npos) return false;
  size_t lead = 0;
  while (lead < inner.size() && is_control_run(inner.substr(lead, 1))) ++lead;
  size_t trail = 0;
  while (trail < inner.size() - lead &&
         is_control_run(inner.substr(inner.size() - 1 - trail, 1)) &&
         is_char_start_of(inner, inner.size() - 1 - trail)) {
    ++trail;
  }
  if (lead > 0 || trail > 0) {
    const size_t at = lead > 0 ? core_at + 1 : core_at + 1 + inner.size() - trail;
    const std::string bytes = inner.substr(lead > 0 ? 0 : inner.size() - trail,
                                           lead > 0 ? lead : trail);
    replace(p, at, bytes.size(), "", RuleCode::kControlChar,
            tr_format("a control character {1} stands inside the double quotes of {2} on the "
                      "{3} 「{4}」: tova reads it as part of the text; take it out",
                      {to_display(bytes), term(value.label), term(layout.role),
                       to_display(core)}));
    return true;
  }
  return false;
}

void Mender::quote_or_comma_inside(size_t p, const LineLayout& layout, const ValueLayout& value,
                                   const std::string& core, const std::string& inner, bool opens,
                                   size_t core_at) {
  // A comma inside the quotes cuts the value for tova; a quote inside ends it.
  const size_t comma = inner.find(',');
  if (value.read && inner.find('"') != std::string::npos &&
      (comma == std::string::npos || inner.find('"') < comma)) {
    // inner as it stands in the line, with the closing quote that closes_ took away.
    const std::string whole = core.substr(opens ? 1 : 0);
    quote_within(p, layout, value, core, opens, whole, core_at + (opens ? 1 : 0));
    return;
  }
  if (comma != std::string::npos && comma + 1 < inner.size() && inner[comma + 1] == '"' &&
      opens) {
    quote_behind_comma(p, layout, value, core, core_at + 1 + comma);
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
}

void Mender::quotes_missing(size_t p, const LineLayout& layout, const ValueLayout& value,
                            const std::string& core, const std::string& inner, bool opens,
                            bool closes, size_t core_at) {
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

void Mender::quote_within(size_t p, const LineLayout& layout, const ValueLayout& value,
                          const std::string& core, bool opens, const std::string& inner,
                          size_t inner_at) {
  const size_t q = inner.find('"');
  const std::string before = inner.substr(0, q);
  std::string after = inner.substr(q + 1);
  // Quotes that make no difference to the values tova reads (a doubled closing quote) are
  // quiet: the report is the one meant. The value as meant holds none but its own two.
  // The value without the quotes within it (and the backslashes of \" escapes): where tova
  // reads the line's values the same without them, they make no difference to its report.
  std::string without_quotes = inner;
  {
    const bool closing = ends_in_quote(without_quotes);
    if (closing) without_quotes.pop_back();
    std::string body;
    for (size_t i = 0; i < without_quotes.size(); i += width_at(without_quotes, i)) {
      const size_t w = width_at(without_quotes, i);
      if (without_quotes[i] == '"') continue;
      if (w == 1 && without_quotes[i] == '\\' && i + 1 < without_quotes.size() &&
          without_quotes[i + 1] == '"') {
        continue;
      }
      body.append(without_quotes, i, w);
    }
    without_quotes = body + (closing ? "\"" : "");
    std::string without = line_;
    without.replace(inner_at, inner.size(), without_quotes);
    if (fields_as_read(without, layout) == fields_as_read(line_, layout)) return;
  }
  const std::string shown = to_display(core);
  const std::string label = term(value.label);
  const std::string role = term(layout.role);
  // What stands before the opening quote, where the value does not begin with one.
  if (!opens) {
    if (is_control_run(before)) {
      replace(p, inner_at, q, "", RuleCode::kControlChar,
              tr_format("a control character {1} stands before the double quote of {2} on the "
                        "{3} 「{4}」: tova reads it as the value and the quoted text as the next "
                        "one; take it out",
                        {to_display(before), label, role, shown}));
    } else {
      replace(p, inner_at, q, "", RuleCode::kValueNote,
              tr_format("「{1}」 stands before the double quote of {2} on the {3} 「{4}」: tova "
                        "reads it as the value and the quoted text as the next one",
                        {to_display(before), label, role, shown}),
              tr("whether the note belongs to the value is not known: write it on a line "
                 "that tova does not read"));
    }
    values_moved_ = true;
    return;
  }
  // The closing quote typed twice, nothing behind it: the value is written with one.
  if (after == "\"") {
    replace(p, inner_at - 1, q + 3, "\"" + inner.substr(0, q + 1), RuleCode::kQuote,
            tr_format("the closing double quote of {1} on the {2} 「{3}」 is typed twice: tova "
                      "reads the second as the start of a value, so the later values move; "
                      "write one",
                      {label, role, shown}));
    values_moved_ = true;
    return;
  }
  // A backslash or a second quote in front: an escape of another format, which tova does not
  // know; it keeps the backslash and ends the value at the quote.
  const bool backslash = q > 0 && inner[q - 1] == '\\' && is_char_start_of(inner, q - 1);
  if (backslash || (!after.empty() && after[0] == '"')) {
    // No edit: the name as meant holds a quote, which tova cannot read.
    replace(p, inner_at + q - (backslash ? 1 : 0), 0, "", RuleCode::kQuoteEscape,
            backslash ? tr_format("a double quote escaped as \\\" in {1} on the {2} 「{3}」: tova "
                                  "knows no escapes, so it keeps the backslash and ends the value "
                                  "at the quote",
                                  {label, role, shown})
                      : tr_format("a double quote doubled as \"\" in {1} on the {2} 「{3}」: tova "
                                  "knows no escapes, so it ends the value at the first quote",
                                  {label, role, shown}),
            tr("a double quote cannot stand within a value: write the name without it, or "
               "with a full-width quote"));
    return;
  }
  // What stands after the quote: a control character, a separator before the next value, or
  // a note.
  if (is_control_run(after)) {
    replace(p, inner_at + q + 1, after.size(), "", RuleCode::kControlChar,
            tr_format("a control character {1} stands after the closing double quote of {2} on "
                      "the {3} 「{4}」: tova reads it as a value of its own, so the later values "
                      "move; take it out",
                      {to_display(after), label, role, shown}));
    values_moved_ = true;
    return;
  }
  // A number right behind the closing quote: the comma between the two values left out.
  if (!after.empty() && after.find('"') == std::string::npos &&
      is_ascii_number(to_ascii(trimmed(after)))) {
    const bool fits = tokens_.size() + 1 == layout.values.size();
    replace(p, inner_at + q + 1, 0, ",", RuleCode::kSeparator,
            tr_format("a comma is missing after the closing double quote of {1} on the {2} "
                      "「{3}」: tova reads 「{4}」 into the value, so the later values move; "
                      "write a comma",
                      {label, role, shown, to_display(after)}),
            fits ? ""
                 : tr("the line does not hold one value too few, so a comma there is not "
                      "certain"));
    values_moved_ = true;
    return;
  }
  bool other = false;
  const size_t run = separator_run(after, &other);
  const std::string next = after.substr(run);
  if (run > 0 && !next.empty() && (next.find('"') == std::string::npos || next[0] == '"')) {
    const std::string separator = after.substr(0, run);
    // Certain where the comma gives the line the values of its layout.
    const bool fits = tokens_.size() + 1 == layout.values.size();
    replace(p, inner_at + q + 1, run, ",", RuleCode::kSeparator,
            tr_format("「{1}」 stands where a comma belongs after the closing double quote of {2} "
                      "on the {3} 「{4}」: tova reads it and 「{5}」 as one value, so the later "
                      "values move; write a comma",
                      {to_display(separator), label, role, shown, to_display(next)}),
            other  ? tr("the mark may belong to the text")
            : fits ? ""
                   : tr("the line does not hold one value too few, so a comma there is not "
                        "certain"));
    values_moved_ = true;
    return;
  }
  if (run == 0 && !after.empty() && after.find('"') == std::string::npos) {
    replace(p, inner_at + q + 1, after.size(), "", RuleCode::kValueNote,
            tr_format("「{1}」 stands after the closing double quote of {2} on the {3} 「{4}」: "
                      "tova reads it as a value of its own, so the later values move",
                      {to_display(after), label, role, shown}),
            tr("whether the note belongs to the value is not known: write it on a line that "
               "tova does not read"));
    values_moved_ = true;
    return;
  }
  replace(p, inner_at + q, 0, "", RuleCode::kQuote,
          tr_format("a double quote inside {1} on the {2} 「{3}」: tova ends the value there, "
                    "so the later values move",
                    {label, role, shown}),
          tr("what the quotes inside stand for is not known"));
}

// Blanks right inside a value's opening quote (" ライトフレーム"), which tova keeps and shows
// before the text: taken out where the report shows them. Blanks behind the text mostly fill
// the column as tova's own do; they are taken out only where the report shows them too.
bool Mender::blank_inside(size_t p, const LineLayout& layout, const ValueLayout& value,
                          const std::string& core, const std::string& inner, size_t inner_at) {
  size_t lead = 0;
  while (lead < inner.size() && is_blank_at(inner, lead)) lead += blank_width(inner, lead);
  if (lead == inner.size() || inner.find('"') != std::string::npos) return false;
  // Blanks behind the text, where the report shows them (a machine name before its value).
  size_t text_end = lead;
  for (size_t i = lead; i < inner.size(); i += width_at(inner, i)) {
    if (!is_blank_at(inner, i)) text_end = i + width_at(inner, i);
  }
  const size_t at = lead > 0 ? inner_at : inner_at + text_end;
  const size_t length = lead > 0 ? lead : inner.size() - text_end;
  if (length == 0) return false;
  std::string edited = sheet_.bytes();
  edited.erase(sheet_.begin(p) + at, length);
  if (report_projection(edited, "RSK01.TXT") == report_projection(sheet_.bytes(), "RSK01.TXT")) {
    return false;
  }
  replace(p, at, length, "", RuleCode::kQuote,
          lead > 0 ? tr_format("blanks stand inside the opening double quote of {1} on the {2} "
                               "「{3}」: tova keeps them and shows them before the text; write the "
                               "text right after the quote",
                               {term(value.label), term(layout.role), to_display(core)})
                   : tr_format("blanks stand inside the closing double quote of {1} on the {2} "
                               "「{3}」: tova keeps them and shows them behind the text; write the "
                               "quote right after the text",
                               {term(value.label), term(layout.role), to_display(core)}));
  return true;
}

// The double quotes of a text value written as escapes (\"男\", copied from program text or a
// mail): tova knows no escapes, so a backslash before the opening quote is a value of its own
// and one before the closing quote is read into the text. A backslash byte that is the second
// byte of a character (ソ, 表) is no escape.
bool Mender::value_escape(size_t p, const LineLayout& layout, const ValueLayout& value,
                          const Token& t, const std::string& core) {
  if (core.size() < 3) return false;
  const bool lead = core[0] == '\\' && core[1] == '"';
  const bool trail = core.back() == '"' && core[core.size() - 2] == '\\' &&
                     is_char_start_of(core, core.size() - 2);
  if (!lead && !trail) return false;
  const size_t from = lead ? 2 : core.front() == '"' ? 1 : 0;
  const size_t to = trail ? core.size() - 2 : ends_in_quote(core) ? core.size() - 1 : core.size();
  if (to <= from) return false;
  const std::string inner = core.substr(from, to - from);
  const std::string fixed = "\"" + inner + "\"";
  const std::string message =
      tr_format("the double quotes of {1} on the {2} 「{3}」 are written as \\\" escapes: tova "
                "knows no escapes and reads the backslashes into the values; write 「{4}」",
                {term(value.label), term(layout.role), to_display(core), to_display(fixed)});
  const size_t at = t.begin + line_.substr(t.begin, t.end - t.begin).find(core);
  if (inner.find('"') != std::string::npos) {
    replace(p, at, core.size(), "", RuleCode::kQuoteEscape, message,
            tr("a double quote cannot stand within a value: write the name without it, or "
               "with a full-width quote"));
  } else {
    replace(p, at, core.size(), fixed, RuleCode::kQuoteEscape, message,
            takes_in_a_quote_after(inner) ? tr(kQuoteTakenIn) : "");
  }
  return true;
}

// The closing quote of a quoted value typed behind the comma after it ("小型エンジン,"190), the
// comma at byte comma: no value holds a comma, so the quote was meant before it. Where tova
// reads the line's values as with the quote there (the next value is cut at quotes too), the
// report is the one meant: quiet.
void Mender::quote_behind_comma(size_t p, const LineLayout& layout, const ValueLayout& value,
                                const std::string& core, size_t comma) {
  std::string meant = sheet_.bytes();
  const size_t at = sheet_.begin(p) + comma;
  std::swap(meant[at], meant[at + 1]);
  if (report_projection(meant, "RSK01.TXT") == report_projection(sheet_.bytes(), "RSK01.TXT")) {
    return;
  }
  replace(p, comma, 2, "\",", RuleCode::kQuote,
          tr_format("the closing double quote of {1} on the {2} 「{3}」 stands behind its comma: "
                    "tova takes the comma or the quote into a value; write the quote before the "
                    "comma",
                    {term(value.label), term(layout.role), to_display(core)}));
  values_moved_ = true;
}

// The rules of a text's inner part (its quotes taken away), which stands at byte inner_at:
// hidden markers, a name that begins with 0, a / where another separator belongs.
void Mender::inner_text(size_t p, const LineLayout& layout, const ValueLayout& value,
                        const Token& t, const std::string& raw, const std::string& inner,
                        size_t inner_at) {
  if (value.kind == ValueKind::kMarker) hidden_marker(p, t, raw, inner);
  const std::string name = trimmed(inner);
  // A 0 with a remark behind it (0(空き), 0 なし) names no item as meant.
  if (value.zero_rule && name.size() > 1 && name[0] == '0' &&
      name.find_first_not_of("0 ") != std::string::npos && !zero_means_none(name)) {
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
  // blank between the letters leaves what was meant open. Either quote may be a look-alike
  // ('WC', ”WC”, `WC`), which tova reads as part of the type.
  std::string inner = core;
  const size_t open = !inner.empty() && inner.front() == '"' ? 1 : lookalike_open(inner);
  inner.erase(0, open);
  const size_t close = !inner.empty() && inner.back() == '"' ? 1 : lookalike_close(inner);
  inner.erase(inner.size() - close);
  inner = trimmed(to_ascii(inner));
  if (inner.find_first_of("\" ") != std::string::npos) return;
  // A comma typed within the quotes ("LC,"), which tova reads into the type: the type is
  // plain, but whether the comma parts it from a value meant behind it is not.
  const bool comma = inner.find(',') != std::string::npos;
  if (comma) inner.erase(std::remove(inner.begin(), inner.end(), ','), inner.end());
  std::string letters;
  for (char c : inner) letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  if (letters != "LC" && letters != "WC") return;
  const std::string fixed = "\"" + letters + "\"";
  if (raw == fixed) return;
  replace(p, t.begin, raw.size(), fixed, RuleCode::kSensorType,
          tr_format("the sensor type 「{1}」 is not recognised: only {2}, in double quotes and "
                    "upper case, gives the sensor attack 10; write {2}",
                    {to_display(raw), fixed}),
          comma ? tr("the comma may belong to the text") : "");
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
