#include "check/forgiving_reader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "check/display.h"
#include "check/line_shapes.h"
#include "check/terms.h"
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

namespace {

using Byte = unsigned char;

size_t width_at(const std::string& text, size_t i) {
  return is_lead_byte(static_cast<Byte>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Whether byte at of text begins a character, reading text from its start.
bool is_char_start_of(const std::string& text, size_t at) {
  size_t i = 0;
  while (i < at) i += width_at(text, i);
  return i == at;
}

bool char_is(const std::string& text, size_t i, const char* ch) {
  const size_t n = std::strlen(ch);
  return i <= text.size() && text.size() - i >= n && std::memcmp(text.data() + i, ch, n) == 0;
}

// Position of the first character ch at or after from, character by character, or npos.
size_t find_char(const std::string& text, const char* ch, size_t from = 0) {
  for (size_t i = from; i < text.size(); i += width_at(text, i)) {
    if (char_is(text, i, ch)) return i;
  }
  return std::string::npos;
}

// The full-width form (Shift-JIS 0x82 0x4F to 0x82 0x58) of an ASCII digit, and back.
std::string fullwidth_digit(char digit) {
  const char pair[] = {'\x82', static_cast<char>(0x4F + (digit - '0')), '\0'};
  return pair;
}

bool is_fullwidth_digit(const std::string& text, size_t i) {
  return i + 1 < text.size() && static_cast<Byte>(text[i]) == 0x82 &&
         static_cast<Byte>(text[i + 1]) >= 0x4F && static_cast<Byte>(text[i + 1]) <= 0x58;
}

bool is_blank_at(const std::string& text, size_t i) {
  return text[i] == ' ' || char_is(text, i, "\x81\x40");  // a space or a full-width space
}

size_t blank_width(const std::string& text, size_t i) { return text[i] == ' ' ? 1 : 2; }

// text with its full-width digits, signs and letters in ASCII; other characters kept.
std::string to_ascii(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const Byte a = static_cast<Byte>(text[i]);
    const Byte b = i + 1 < text.size() ? static_cast<Byte>(text[i + 1]) : 0;
    if (a == 0x82 && b >= 0x4F && b <= 0x58) {
      out += static_cast<char>('0' + (b - 0x4F));
    } else if (a == 0x82 && b >= 0x60 && b <= 0x79) {
      out += static_cast<char>('A' + (b - 0x60));
    } else if (a == 0x82 && b >= 0x81 && b <= 0x9A) {
      out += static_cast<char>('a' + (b - 0x81));
    } else if (a == 0x81 && b == 0x7C) {
      out += '-';
    } else if (a == 0x81 && b == 0x7B) {
      out += '+';
    } else {
      out.append(text, i, width_at(text, i));
      i += width_at(text, i);
      continue;
    }
    i += 2;
  }
  return out;
}

// text without blanks (spaces and full-width spaces) at either end.
std::string trimmed(const std::string& text) {
  size_t begin = 0;
  while (begin < text.size() && is_blank_at(text, begin)) begin += blank_width(text, begin);
  begin = std::min(begin, text.size());
  // Blanks at the end, then full-width spaces.
  size_t end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  while (end - begin >= 2 && char_is(text, end - 2, "\x81\x40")) end -= 2;
  return text.substr(begin, end - begin);
}

// text without one pair of ASCII double quotes around it.
std::string unquoted(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

bool is_ascii_number(const std::string& text) {
  size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
  if (i >= text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// One value of a line as the player meant it: cut at commas, full-width commas and tabs that
// stand outside double quotes. begin and end are byte offsets in the line.
struct Token {
  size_t begin;
  size_t end;
  std::string_view separator_after;  // "," "，" "\t" or "" for the last
};

// The values of line into *tokens, in place of what it held (its room kept for the next line).
void cut_tokens(const std::string& line, std::vector<Token>* tokens, bool quotes_group = true) {
  tokens->clear();
  bool in_quotes = false;
  size_t begin = 0;
  for (size_t i = 0; i < line.size();) {
    const size_t w = width_at(line, i);
    if (line[i] == '"' && quotes_group) in_quotes = !in_quotes;
    std::string_view separator;
    if (!in_quotes && line[i] == ',') separator = ",";
    if (!in_quotes && line[i] == '\t') separator = "\t";
    if (!in_quotes && w == 2 && line[i] == '\x81' && line[i + 1] == '\x43') separator = "\x81\x43";  // ，
    // 、 between two values (a digit or a quote on either side), typed for a comma.
    if (!in_quotes && w == 2 && line[i] == '\x81' && line[i + 1] == '\x41' && i > 0 &&
        i + 2 < line.size() && (std::isdigit(static_cast<unsigned char>(line[i - 1])) || line[i - 1] == '"') &&
        (std::isdigit(static_cast<unsigned char>(line[i + 2])) || line[i + 2] == '"' ||
         line[i + 2] == '-' || line[i + 2] == '+')) {
      separator = "\x81\x41";
    }
    if (!separator.empty()) {
      tokens->push_back({begin, i, separator});
      begin = i + w;
    }
    i += w;
  }
  tokens->push_back({begin, line.size(), ""});
  // A quote left open swallows the rest of the line: then the player's commas count.
  if (in_quotes) cut_tokens(line, tokens, false);
}

std::vector<Token> tokens_of(const std::string& line) {
  std::vector<Token> tokens;
  tokens.reserve(16);
  cut_tokens(line, &tokens);
  return tokens;
}

// Collects the mends of one sheet.
class Mender {
 public:
  explicit Mender(const Sheet& sheet) : sheet_(sheet) {}

  std::vector<Finding>& mends() { return mends_; }

  // A mend that replaces length bytes at byte offset of physical line p by text; uncertain
  // says why the edit may not be what was meant (empty when it is certain).
  void replace(size_t p, size_t offset, size_t length, const std::string& text, RuleCode rule,
               const std::string& message, const std::string& uncertain = "") {
    Finding f;
    f.line = static_cast<int>(p) + 1;
    f.column = static_cast<int>(offset) + 1;
    f.code = rule;
    f.message = message;
    f.why_not = uncertain;
    f.fixable = uncertain.empty();
    f.offset = sheet_.begin(p) + offset;
    f.length = length;
    f.text = text;
    mends_.push_back(std::move(f));
  }

  void values(size_t p, const LineLayout& layout) {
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
        return term(j < layout.values.size() ? layout.values[j].label : "a value");
      };
      if (t.separator_after == "\t" || t.separator_after == "\x81\x43" ||
          t.separator_after == "\x81\x41") {
        const std::string message =
            t.separator_after == "\t"
                ? tr_format("a tab stands where a comma belongs after {1} 「{2}」 on the {3}: tova "
                            "reads it and the value after it as one; write a comma",
                            {label(), to_display(line.substr(t.begin, t.end - t.begin)),
                             term(layout.role)})
                : tr_format("a full-width comma 「{4}」 stands where a comma belongs after {1} "
                            "「{2}」 on the {3}: tova reads it and the value after it as one; write "
                            "a comma",
                            {label(), to_display(line.substr(t.begin, t.end - t.begin)),
                             term(layout.role), to_display(std::string(t.separator_after))});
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
      } else if (core.size() > 2 && core.front() == '"' && core.back() == '"') {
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
  void thousands(size_t p, const LineLayout& layout) {
    if (tokens_.size() != layout.values.size() + 1) return;
    size_t found = 0;
    size_t at = 0;
    for (size_t j = 0; j + 1 < tokens_.size() && j + 1 < layout.values.size(); ++j) {
      if (layout.values[j].kind != ValueKind::kDecimal || tokens_[j].separator_after != ",") continue;
      const std::string a = line_.substr(tokens_[j].begin, tokens_[j].end - tokens_[j].begin);
      const std::string b =
          line_.substr(tokens_[j + 1].begin, tokens_[j + 1].end - tokens_[j + 1].begin);
      const bool digits_a = !a.empty() && a.size() <= 3 && a.find_first_not_of("0123456789") == std::string::npos && a[0] != '0';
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
  bool doubled_comma(const LineLayout& layout) const {
    size_t filled = 0;
    for (const Token& t : tokens_) filled += !trimmed(line_.substr(t.begin, t.end - t.begin)).empty();
    return filled >= layout.values.size();
  }

  void number(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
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
    const size_t wide_blank = find_char(core, "\x81\x40");
    const size_t at = std::min(blank, wide_blank);
    if (at != std::string::npos && is_ascii_number(to_ascii(core.substr(0, at)))) {
      size_t end = at;
      while (end < core.size() && is_blank_at(core, end)) end += blank_width(core, end);
      const std::string rest = to_ascii(trimmed(core.substr(end)));
      const size_t digit = !rest.empty() && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
      if (digit < rest.size() && rest[digit] >= '0' && rest[digit] <= '9' &&
          is_ascii_number(rest)) {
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
  static size_t lookalike_open(const std::string& core) {
    for (const char* mark : {"\x81\x75", "\x81\x67", "\x81\x68", "\x81\x77", "\x81\x8d",
                             "\x81\x65", "\xfa\x57", "\xfa\x56"}) {
      if (core.compare(0, 2, mark) == 0) return 2;  // 「 “ ” 『 ″ ‘ ＂ ＇
    }
    return !core.empty() && (core.front() == '\'' || core.front() == '`') ? 1 : 0;
  }
  static size_t lookalike_close(const std::string& core) {
    if (core.size() < 2) return 0;
    for (const char* mark : {"\x81\x76", "\x81\x68", "\x81\x67", "\x81\x78", "\x81\x8d",
                             "\x81\x66", "\xfa\x57", "\xfa\x56"}) {
      if (core.compare(core.size() - 2, 2, mark) == 0 && is_char_start_of(core, core.size() - 2)) {
        return 2;  // 」 ” “ 』 ″ ’ ＂ ＇
      }
    }
    // ASCII single quotes or backquotes, typed for double quotes.
    const char last = core.back();
    return (last == '\'' || last == '`') && is_char_start_of(core, core.size() - 1) ? 1 : 0;
  }

  void text_value(size_t p, const LineLayout& layout, size_t j, const Token& t,
                  const std::string& raw, const std::string& core, bool interior) {
    const ValueLayout& value = layout.values[j];
    if (value.kind == ValueKind::kCode) return sensor_type(p, t, raw, core);
    // The texts of an empty weapon slot are not shown.
    const bool empty_slot = layout.slot != 0 && !tokens_.empty() &&
                            names_no_item(unquoted(trimmed(line_.substr(tokens_[0].begin,
                                                                        tokens_[0].end))));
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
        replace(p, core_at, core.size(), "\"" + inner + "\"", RuleCode::kQuote,
                tr_format("{1} on the {2} 「{3}」 stands in look-alike quotes, which tova reads as "
                          "part of it; write it in ASCII double quotes, 「\"{4}\"」",
                          {term(value.label), term(layout.role), to_display(core), to_display(inner)}));
        return;
      }
    }
    const bool opens = core.front() == '"';
    const bool closes = core.size() > 1 && core.back() == '"';
    std::string inner = core.substr(opens ? 1 : 0);
    if (closes) inner.pop_back();
    if (layout.slot != 0 && j == 0 && trimmed(inner) == "\x82\x4f") {  // ０
      replace(p, t.begin, raw.size(), "\"0\"", RuleCode::kEmptySlot,
              tr_format("weapon slot {1} is named with a full-width ０: only the digit 0 marks an "
                        "empty slot; write \"0\"",
                        {std::to_string(layout.slot)}));
      return;
    }
    if (inner.find('"') != std::string::npos || inner.find(',') != std::string::npos) {
      // A comma inside the quotes cuts the value for tova; a quote inside ends it.
      const size_t comma = inner.find(',');
      if (value.read && inner.find('"') != std::string::npos && (comma == std::string::npos ||
                                                   inner.find('"') < comma)) {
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
        replace(p, offset, 1, "\x81\x41", RuleCode::kQuote,  // 、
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
          : !opens ? tr_format("{1} on the {2} 「{3}」 has no opening double quote; write 「{4}」",
                               {term(value.label), term(layout.role), to_display(core), to_display(fixed)})
                   : tr_format("{1} on the {2} 「{3}」 has no closing double quote; write 「{4}」",
                               {term(value.label), term(layout.role), to_display(core), to_display(fixed)});
      replace(p, core_at, core.size(), fixed, RuleCode::kQuote, message);
    }
    if (value.kind == ValueKind::kMarker) hidden_marker(p, t, raw, inner);
    const std::string name = trimmed(inner);
    if (value.zero_rule && name.size() > 1 && name[0] == '0' &&
        name.find_first_not_of("0 ") != std::string::npos) {
      replace(p, core_at + (opens ? 1 : 0), 0, "", RuleCode::kValueKind,
              tr_format("{1} on the {2} 「{3}」 begins with the digit 0, which tova reads as no such "
                        "item",
                        {term(value.label), term(layout.role), to_display(name)}),
              tr("only a name that does not begin with 0 is read as one"));
    }
    if (value.inner != nullptr && find_char(inner, value.inner) == std::string::npos &&
        inner.find('/') != std::string::npos && !(inner.size() > 0 && inner[0] == '0')) {
      const size_t slash = inner.find('/');
      replace(p, core_at + (opens ? 1 : 0) + slash, 1, value.inner, RuleCode::kSeparator,
              tr_format("a half-width / stands where {1} belongs in {2} on the {3} 「{4}」: tova "
                        "reads nothing behind it; write {1}",
                        {to_display(value.inner), term(value.label), term(layout.role), to_display(inner)}));
    }
  }

  void sensor_type(size_t p, const Token& t, const std::string& raw, const std::string& core) {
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

  void hidden_marker(size_t p, const Token& t, const std::string& raw, const std::string& inner) {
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

  // Line 0: machine value and cash, "%ld,%ld". A mend only where the digits leave no doubt:
  // full-width digits, a unit behind a number, thousands separators; a decimal point or digits
  // broken by other characters are left to the check of the values.
  void money(size_t p) {
    const std::string line = sheet_.text(p);
    const std::string ascii = to_ascii(line);
    std::vector<std::string> numbers;
    bool unit = false;
    for (const Token& t : tokens_of(ascii)) {
      const std::string core = trimmed(ascii.substr(t.begin, t.end - t.begin));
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
    const RuleCode rule = !separators && !unit && ascii != line ? RuleCode::kFullwidthDigits
                                                                 : RuleCode::kMoneyFormat;
    const std::string message =
        separators ? tr_format("a thousands separator in the money line 「{1}」: tova reads "
                               "machine value {2} and cash {3}; write {4}",
                               {to_display(line), std::to_string(read_value),
                                std::to_string(read_cash), fixed})
        : unit ? tr_format("a unit or other text in the money line 「{1}」: tova reads machine "
                           "value {2} and cash {3}; write {4}",
                           {to_display(line), std::to_string(read_value),
                            std::to_string(read_cash), fixed})
               : tr_format("full-width digits or blanks in the money line 「{1}」: tova reads "
                           "machine value {2} and cash {3}; write {4}",
                           {to_display(line), std::to_string(read_value),
                            std::to_string(read_cash), fixed});
    replace(p, 0, line.size(), fixed, rule, message);
  }

  static bool is_money_unit(const std::string& rest) {
    static const char* const kUnits[] = {"Cr", "cr", "CR", "C", "\x89\x7e"};  // 円
    for (const char* u : kUnits) {
      if (rest == u) return true;
    }
    return false;
  }

  // Lines 1 and 49: a name that must stand in double quotes, or it takes the line end with it.
  void quoted_name(size_t p, bool owner) {
    const std::string line = sheet_.text(p);
    if (line.empty()) return;
    size_t end = line.size();
    if (owner) {  // the owner's reading in parentheses stays behind the name
      end = std::min(line.find('('), find_char(line, "\x81\x69"));  // （
      if (end == std::string::npos) end = line.size();
    }
    const std::string name = line.substr(0, end);
    std::string core = trimmed(name);
    if (core.empty()) return;
    const size_t open_mark = core.front() == '"' ? 0 : lookalike_open(core);
    const size_t close_mark = core.back() == '"' ? 0 : lookalike_close(core);
    if (open_mark > 0 && close_mark > 0 && core.size() > open_mark + close_mark) {
      const std::string inner = core.substr(open_mark, core.size() - open_mark - close_mark);
      if (inner.find('"') != std::string::npos) return;
      const std::string fixed = "\"" + inner + "\"";
      replace(p, name.find(core), core.size(), fixed, RuleCode::kQuote,
              owner ? tr_format("the owner 「{1}」 stands in look-alike quotes, which tova reads as "
                                "part of the name; write 「{2}」",
                                {to_display(core), to_display(fixed)})
                    : tr_format("the machine name 「{1}」 stands in look-alike quotes, which tova "
                                "reads as part of the name; write 「{2}」",
                                {to_display(core), to_display(fixed)}));
      return;
    }
    const bool opens = !name.empty() && name.front() == '"';
    const size_t close = name.find('"', 1);
    if (opens && close != std::string::npos) return;
    if (!opens && core.size() >= 2 && core.front() == '"' && core.find('"', 1) != std::string::npos) {
      // Blanks before the opening quote: tova takes them for the name.
      const size_t at = name.find(core);
      replace(p, 0, at, "", RuleCode::kQuote,
              owner ? tr_format("blanks stand before the owner 「{1}」: tova reads them as the name; "
                                "write the name from the line's start",
                                {to_display(core)})
                    : tr_format("blanks stand before the machine name 「{1}」: tova reads them as "
                                "the name; write the name from the line's start",
                                {to_display(core)}));
      return;
    }
    core = trimmed(opens ? name.substr(1) : name);
    if (core.empty()) return;
    const std::string fixed = "\"" + core + "\"";
    std::string message;
    if (owner) {
      message = opens ? tr_format("the owner 「{1}」 has no closing double quote: tova takes the "
                                  "line end into it; write 「{2}」",
                                  {to_display(name), to_display(fixed)})
                      : tr_format("the owner 「{1}」 is not in double quotes: tova takes the line "
                                  "end into it; write 「{2}」",
                                  {to_display(name), to_display(fixed)});
    } else {
      message = opens ? tr_format("the machine name 「{1}」 has no closing double quote: tova "
                                  "takes the line end into it; write 「{2}」",
                                  {to_display(name), to_display(fixed)})
                      : tr_format("the machine name 「{1}」 is not in double quotes: tova takes the "
                                  "line end into it; write 「{2}」",
                                  {to_display(name), to_display(fixed)});
    }
    replace(p, 0, name.size(), fixed, RuleCode::kQuote, message);
  }

  // Line 6: emblem 《》, kills 〔〕, draws ［］ and debt ：…Ｃ, numbers in full-width digits.
  void brackets(size_t p) {
    const std::string line = sheet_.text(p);
    struct Alikes {
      std::vector<const char*> opens;
      std::vector<const char*> closes;
    };
    static const Alikes kAlikes[] = {
        {{"<<", "\x81\x83\x81\x83", "\x81\xe1", "<", "\x81\x83"},  // ＜＜ ≪ < ＜
         {">>", "\x81\x84\x81\x84", "\x81\xe2", ">", "\x81\x84"}},
        {{"(", "\x81\x69", "\x81\x79", "\x81\x6f"},  // ( （ 【 ｛
         {")", "\x81\x6a", "\x81\x7a", "\x81\x70"}},
        {{"[", "\x81\x75"}, {"]", "\x81\x76"}},
        {{":", "\x81\x47"}, {"\x82\x62", "C"}},  // : ； before Ｃ or C
    };
    const std::vector<BracketLayout>& layout = emblem_line_layout();
    for (size_t b = 0; b < layout.size(); ++b) {
      const BracketLayout& pair = layout[b];
      if (std::strcmp(pair.open, SJIS_DEBT_OPEN) == 0) {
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
        replace(p, 0, 0, "\x96\xe4\x8f\xcd", RuleCode::kBracket,  // 紋章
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
      if (digits) digits_in(p, line, open + 2, pair.label);
    }
    const size_t debt = find_char(line, SJIS_DEBT_OPEN);
    if (debt != std::string::npos && debt > 0) digits_in(p, line, debt + 2, "debt");
  }

  void lookalike(size_t p, const std::string& line, const BracketLayout& pair,
                 const std::vector<const char*>& opens, const std::vector<const char*>& closes) {
    for (const char* o : opens) {
      const size_t at = line.find(o);
      if (at == std::string::npos || at == 0 || !is_char_start_of(line, at)) continue;
      for (const char* c : closes) {
        const size_t end = line.find(c, at + std::strlen(o));
        // Both brackets whole characters, so that what stands between them stays as it is.
        if (end == std::string::npos || !is_char_start_of(line, end)) continue;
        const std::string inside = line.substr(at + std::strlen(o), end - at - std::strlen(o));
        if (inside.empty() || inside.size() > 12) continue;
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
  static std::string fullwidth_run(const std::string& text, size_t from, size_t* begin,
                                   size_t* end, bool* half) {
    size_t i = from;
    while (i < text.size() && is_blank_at(text, i)) i += blank_width(text, i);
    size_t e = i;
    std::string fixed;
    *half = false;
    while (e < text.size() && ((text[e] >= '0' && text[e] <= '9') || is_fullwidth_digit(text, e))) {
      if (is_fullwidth_digit(text, e)) {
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
  void digits_in(size_t p, const std::string& line, size_t from, const char* what) {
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

  // Line 7: five designations, each behind the last character of its label and ［.
  void designations(size_t p) {
    const std::string line = sheet_.text(p);
    const std::vector<DesignationLayout>& labels = designation_layout();
    for (const DesignationLayout& l : labels) {
      const std::string label = l.label;
      const std::string shown = to_display(label);
      const size_t marker = line.find(l.marker);
      if (marker == std::string::npos) {
        const size_t at = line.find(label);
        if (at == std::string::npos) continue;
        size_t i = at + label.size();
        if (line.compare(i, 4, "\x8e\x77\x92\xe8") == 0) i += 4;  // 指定
        while (i < line.size() && is_blank_at(line, i)) i += blank_width(line, i);
        size_t bracket = 0;
        for (const char* b : {"[", "\x81\x6d", "\x81\x75", "\x81\x79", "(", "\x81\x69"}) {
          if (line.compare(i, std::strlen(b), b) == 0) bracket = std::strlen(b);  // [ ［ 「 【 ( （
        }
        if (bracket == 0) continue;
        const size_t from = at + label.size();
        const std::string found = line.substr(at, i + bracket - at);
        const size_t ascii_close = line[i] == '[' ? line.find(']', i) : std::string::npos;
        if (ascii_close != std::string::npos) {
          replace(p, from, ascii_close + 1 - from,
                  SJIS_DRAWS_OPEN + line.substr(i + 1, ascii_close - i - 1) + SJIS_DRAWS_CLOSE,
                  RuleCode::kDesignationLabel,
                  tr_format("「{1}」 is not read: tova finds the {2} behind {3}［ and up to ］; "
                            "write {3}［…］",
                            {to_display(found), term(l.what), shown}));
          continue;
        }
        replace(p, from, i + bracket - from, SJIS_DRAWS_OPEN, RuleCode::kDesignationLabel,
                tr_format("「{1}」 is not read: tova finds the {2} behind {3}［; write {3}［…］",
                          {to_display(found), term(l.what), shown}));
        continue;
      }
      // The designation runs to its ］; without one before the next label it takes that label.
      const size_t value = marker + std::strlen(l.marker);
      const size_t close = find_char(line, SJIS_DESIGNATION_CLOSE, value);
      size_t next = std::string::npos;
      for (const DesignationLayout& other : labels) {
        const size_t o = line.find(other.marker, value);
        if (o != std::string::npos && o < next) next = o;
      }
      if (next == std::string::npos || (close != std::string::npos && close < next)) continue;
      // The next label starts with its own first character before the marker's last one.
      size_t label_start = next;
      for (const DesignationLayout& other : labels) {
        if (line.compare(next, std::strlen(other.marker), other.marker) != 0) continue;
        const std::string other_label = other.label;
        const size_t back = other_label.size() - 2;
        if (next >= back && line.compare(next - back, back, other_label, 0, back) == 0) {
          label_start = next - back;
        }
      }
      replace(p, label_start, 0, SJIS_DESIGNATION_CLOSE, RuleCode::kDesignationUnclosed,
              tr_format("the {1} has no closing ］ before the next label: tova reads 「{2}」 and "
                        "the label after it as the designation; write ］ after it",
                        {term(l.what), to_display(line.substr(value, label_start - value))}));
    }
  }

 private:
  const Sheet& sheet_;
  std::vector<Finding> mends_;
  std::string line_;           // the line values() works on
  std::vector<Token> tokens_;  // and its values
};

// A finding without a mend at byte column (from 0) of physical line p.
Finding note(const Sheet& sheet, size_t p, size_t column, RuleCode code, std::string message,
             std::string why_not) {
  Finding f;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(column) + 1;
  f.code = code;
  f.message = std::move(message);
  f.why_not = std::move(why_not);
  f.offset = sheet.begin(p) + column;
  return f;
}

// Whether text is of the decimal kind: blanks, an ASCII sign, ASCII digits, blanks.
bool is_decimal_kind(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == digits) return false;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i == text.size();
}

// The delimiter set of a cut, built once: building one fills a table of 256 bytes.
const DelimiterSet& delimiter_set_of(ValueCut cut) {
  static const DelimiterSet sets[] = {
      DelimiterSet(delimiters_of(ValueCut::kQuoteComma)), DelimiterSet(delimiters_of(ValueCut::kComma)),
      DelimiterSet(delimiters_of(ValueCut::kQuote)),      DelimiterSet(delimiters_of(ValueCut::kNewline)),
      DelimiterSet(delimiters_of(ValueCut::kRest)),       DelimiterSet(delimiters_of(ValueCut::kQuoteParen)),
  };
  return sets[static_cast<size_t>(cut)];
}

// The values of a line as tova's parser cuts them, without the line's newline.
std::vector<std::string> fields_as_read(const std::string& line, const LineLayout& layout) {
  std::string copy = line + "\n";
  FieldSplitter splitter;
  std::vector<std::string> fields;
  fields.reserve(layout.values.size());
  for (size_t j = 0; j < layout.values.size(); ++j) {
    const char* field = splitter.split_field(j == 0 ? &copy[0] : nullptr,
                                             delimiter_set_of(layout.values[j].cut));
    std::string value = field != nullptr ? field : "";
    if (!value.empty() && value.back() == '\n') value.pop_back();
    fields.push_back(std::move(value));
  }
  return fields;
}

// Whether the decimal number of text lies within what 16 bits hold, -32768 to 32767.
bool fits_16_bits(const std::string& text) {
  long value = 0;
  bool negative = false;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 40000) return false;
  }
  return negative ? value <= 32768 : value <= 32767;
}

bool covered(const std::vector<Finding>& known, size_t begin, size_t end, int line) {
  for (const Finding& f : known) {
    if (f.line != line) continue;
    const size_t a = f.offset;
    const size_t b = f.offset + std::max<size_t>(f.length, 1);
    if (a < end + 1 && begin < b + 1) return true;  // touching counts: a separator mend
  }
  return false;
}

// A finding of one line with the bytes it stands for: a mend found before that touches them
// makes it the mend's doing.
struct LineNote {
  Finding finding;
  size_t cover_begin = 0;
  size_t cover_end = 0;
};

// The findings of each line, kept by all they depend on: the pass that found them, the entry
// line, the language of their messages, whether Shift-JIS can be shown, and the line's bytes.
// --fix checks the mended sheet again and a run's sheets share most of their lines, so a line
// is judged once. They are kept as they stand on the line (offsets from its start) and placed
// at the line where they are used.
//
// The table is one block of kSlots slots of kSlotBytes bytes, made at once: each slot holds
// a line's key and its findings written out, and keeping a line writes over the one before,
// so the table allocates nothing more and its memory is fixed. A line whose key and findings
// take more than a slot holds is judged each time.
class LineMemo {
 public:
  LineMemo() : sizes_(kSlots, 0), room_(new char[kSlots * kSlotBytes]) {}

  // Gives use() each note of entry line entry_line for pass, where it stands in sheet (at
  // physical line physical[entry_line], none when that is -1); make(p) gives them so when they
  // are not kept.
  template <class Make, class Use>
  void each_note(char pass, int entry_line, const Sheet& sheet, const std::vector<int>& physical,
                 Make make, Use use) {
    const int pl = physical[static_cast<size_t>(entry_line)];
    if (pl < 0) return;
    const size_t p = static_cast<size_t>(pl);
    const std::string_view text = sheet.text_view(p);
    const size_t begin = sheet.begin(p);
    key_.clear();
    key_ += pass;
    key_ += static_cast<char>(entry_line);
    key_ += sjis_converter_available() ? '1' : '0';
    key_.append(current_language());
    key_ += '\0';
    key_.append(text);
    const size_t k = std::hash<std::string>()(key_) % kSlots;
    char* const room = room_.get() + k * kSlotBytes;
    const std::string_view slot(room, sizes_[k]);
    if (holds_key(slot)) {
      size_t at = sizeof(uint32_t) + key_.size();
      const uint32_t count = read_number<uint32_t>(slot, &at);
      for (uint32_t i = 0; i < count; ++i) {
        LineNote n = read_note(slot, &at);
        n.finding.line = static_cast<int>(p) + 1;
        n.finding.offset += begin;
        n.cover_begin += begin;
        n.cover_end += begin;
        use(std::move(n));
      }
      return;
    }
    std::vector<LineNote> notes = make(p);
    written_.clear();
    put_number(static_cast<uint32_t>(key_.size()), &written_);
    written_ += key_;
    put_number(static_cast<uint32_t>(notes.size()), &written_);
    for (const LineNote& n : notes) put_note(n, begin, &written_);
    if (written_.size() <= kSlotBytes) {
      std::memcpy(room, written_.data(), written_.size());
      sizes_[k] = static_cast<uint32_t>(written_.size());
    }
    for (LineNote& n : notes) use(std::move(n));
  }

 private:
  static constexpr size_t kSlots = 32768;
  static constexpr size_t kSlotBytes = 384;

  bool holds_key(std::string_view slot) const {
    if (slot.size() < sizeof(uint32_t) + key_.size()) return false;
    size_t at = 0;
    return read_number<uint32_t>(slot, &at) == key_.size() &&
           slot.compare(sizeof(uint32_t), key_.size(), key_) == 0;
  }

  template <class Number>
  static void put_number(Number n, std::string* out) {
    out->append(reinterpret_cast<const char*>(&n), sizeof n);
  }
  template <class Number>
  static Number read_number(std::string_view from, size_t* at) {
    Number n;
    std::memcpy(&n, from.data() + *at, sizeof n);
    *at += sizeof n;
    return n;
  }
  static void put_text(const std::string& text, std::string* out) {
    put_number(static_cast<uint32_t>(text.size()), out);
    *out += text;
  }
  static void read_text(std::string_view from, size_t* at, std::string* text) {
    const uint32_t size = read_number<uint32_t>(from, at);
    text->assign(from.data() + *at, size);
    *at += size;
  }

  // Every part of a finding but its line, which is where it is used, and .mended, which only
  // --fix sets; offsets from the line's first byte.
  static void put_note(const LineNote& n, size_t begin, std::string* out) {
    put_number(n.finding.column, out);
    put_number(n.finding.code, out);
    put_number(n.finding.fixable, out);
    put_number(n.finding.offset - begin, out);
    put_number(n.finding.length, out);
    put_number(n.cover_begin - begin, out);
    put_number(n.cover_end - begin, out);
    put_text(n.finding.message, out);
    put_text(n.finding.why_not, out);
    put_text(n.finding.text, out);
  }
  static LineNote read_note(std::string_view from, size_t* at) {
    LineNote n;
    n.finding.column = read_number<int>(from, at);
    n.finding.code = read_number<RuleCode>(from, at);
    n.finding.fixable = read_number<bool>(from, at);
    n.finding.offset = read_number<size_t>(from, at);
    n.finding.length = read_number<size_t>(from, at);
    n.cover_begin = read_number<size_t>(from, at);
    n.cover_end = read_number<size_t>(from, at);
    read_text(from, at, &n.finding.message);
    read_text(from, at, &n.finding.why_not);
    read_text(from, at, &n.finding.text);
    return n;
  }

  std::vector<uint32_t> sizes_;  // of what each slot holds; 0 for none
  std::unique_ptr<char[]> room_;
  std::string key_;
  std::string written_;
};

LineMemo& line_memo() {
  static LineMemo memo;
  return memo;
}

}  // namespace

std::vector<Finding> file_mends(const Sheet& sheet, int first_line, int last_line) {
  Mender mender(sheet);
  const std::string& bytes = sheet.bytes();
  if (bytes.compare(0, 3, "\xef\xbb\xbf") == 0) {
    Finding f = note(sheet, 0, 0, RuleCode::kByteOrderMark,
                     tr("the file begins with a byte order mark (EF BB BF), which tova reads as "
                        "part of the first line; save the sheet without it"),
                     "");
    f.length = 3;
    f.fixable = true;
    mender.mends().push_back(f);
  }
  for (int p = first_line; p <= last_line && p < static_cast<int>(sheet.line_count()); ++p) {
    const std::string_view line = sheet.text_view(static_cast<size_t>(p));
    for (size_t nul = line.find('\0'); nul != std::string::npos; nul = line.find('\0', nul + 1)) {
      mender.replace(static_cast<size_t>(p), nul, 1, "", RuleCode::kNulByte,
                     tr("a NUL byte at this column ends the line for tova, so the values after "
                        "it are not read; remove it"));
    }
    const size_t mark = line.find('\x1a');
    if (mark != std::string::npos) {
      mender.replace(static_cast<size_t>(p), mark, 1, "", RuleCode::kEndMark,
                     tr("a 0x1A byte (the end of file mark) ends the text here, so tova reads no "
                        "more of the sheet; remove it"));
    }
    for (size_t i = 0; i < line.size();) {
      const Byte b = static_cast<Byte>(line[i]);
      if (!is_lead_byte(b)) {
        ++i;
        continue;
      }
      const Byte next = i + 1 < line.size() ? static_cast<Byte>(line[i + 1]) : 0;
      if (i + 1 >= line.size() || next < 0x40 || next == 0x7F || next > 0xFC) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        mender.replace(static_cast<size_t>(p), i, 1, "", RuleCode::kLoneLeadByte,
                       tr_format("the byte {1} begins a double-byte character but has no second "
                                 "byte, so tova takes the byte after it (or the line end) as part "
                                 "of it; remove it",
                                 {hex}));
        break;
      }
      i += 2;
    }
  }
  return std::move(mender.mends());
}

std::vector<Finding> value_mends(const Sheet& sheet, const std::vector<int>& physical) {
  Mender mender(sheet);
  std::vector<Finding> mends;
  // The mends of entry line entry_line, judged by judge(p) on its physical line p when not kept.
  auto mend_line = [&](char pass, int entry_line, auto judge) {
    auto make = [&](size_t p) {
      judge(p);
      std::vector<LineNote> made;
      made.reserve(mender.mends().size());
      for (Finding& f : mender.mends()) made.push_back({std::move(f), sheet.begin(p), sheet.begin(p)});
      mender.mends().clear();
      return made;
    };
    line_memo().each_note(pass, entry_line, sheet, physical, make,
                          [&](LineNote&& n) { mends.push_back(std::move(n.finding)); });
  };
  mend_line('m', 0, [&](size_t p) { mender.money(p); });
  mend_line('o', 1, [&](size_t p) { mender.quoted_name(p, true); });
  mend_line('b', 6, [&](size_t p) { mender.brackets(p); });
  mend_line('d', 7, [&](size_t p) { mender.designations(p); });
  mend_line('n', 49, [&](size_t p) { mender.quoted_name(p, false); });
  for (const LineLayout& layout : line_layouts()) {
    if (layout.line == 49) continue;
    mend_line('v', layout.line, [&](size_t p) { mender.values(p, layout); });
  }
  return mends;
}

std::vector<Finding> kind_findings(const Sheet& sheet, const std::vector<int>& physical,
                                   const std::vector<Finding>& known) {
  std::vector<Finding> found;
  // Line 0: two decimal numbers, as "%ld,%ld" scans them.
  if (physical[0] >= 0) {
    const size_t p = static_cast<size_t>(physical[0]);
    const std::string line = sheet.text(p);
    const std::vector<Token> tokens = tokens_of(line);
    bool fits = !line.empty() && tokens.size() <= 2;
    for (const Token& t : tokens) fits = fits && is_decimal_kind(line.substr(t.begin, t.end - t.begin));
    if (!line.empty() && !fits && !covered(known, sheet.begin(p), sheet.end(p), static_cast<int>(p) + 1)) {
      int32_t value = 0;
      int32_t cash = 0;
      scan_money_line((line + "\n").c_str(), &value, &cash);
      found.push_back(note(sheet, p, 0, RuleCode::kValueKind,
                           tr_format("the money line 「{1}」 is not two plain numbers: tova reads "
                                     "machine value {2} and cash {3}",
                                     {to_display(line), std::to_string(value),
                                      std::to_string(cash)}),
                           tr("what the line means is not clear")));
    }
  }
  // One buffer for every line and its values.
  std::string line;
  std::vector<Token> tokens;
  for (const LineLayout& layout : line_layouts()) {
    // The line's findings whatever was found before; those whose bytes a mend touches are left
    // out below, as that mend's doing.
    auto make = [&](size_t p) {
      std::vector<LineNote> notes;
      line.assign(sheet.text_view(p));
      cut_tokens(line, &tokens);
      const std::vector<std::string> read = fields_as_read(line, layout);
      for (size_t j = 0; j < layout.values.size() && j < tokens.size(); ++j) {
        const ValueLayout& value = layout.values[j];
        if (!value.read || value.kind != ValueKind::kDecimal) continue;
        const Token& t = tokens[j];
        const std::string raw = line.substr(t.begin, t.end - t.begin);
        if (trimmed(raw).empty()) continue;
        if (j < read.size() && is_decimal_kind(read[j]) && fits_16_bits(read[j])) continue;
        // Only where tova cuts the same value as the player wrote: a value cut elsewhere is a
        // fault of the quotes or separators, which their own rules find.
        if (j >= read.size() || (unquoted(trimmed(raw)) != trimmed(read[j]) &&
                                 trimmed(raw) != trimmed(read[j]))) {
          continue;
        }
        const std::string as_read = read[j];
        const std::string core = trimmed(raw);
        notes.push_back(
            {note(sheet, p, t.begin + raw.find(core), RuleCode::kValueKind,
                  is_decimal_kind(as_read)
                      ? tr_format("{1} on the {2} is too large for tova, which keeps a "
                                  "number's low 16 bits: tova reads {3} from 「{4}」",
                                  {term(value.label), term(layout.role),
                                   std::to_string(read_decimal16(as_read.c_str())),
                                   to_display(core)})
                      : tr_format("{1} on the {2} is not a plain number in ASCII digits: tova "
                                  "reads {3} from 「{4}」",
                                  {term(value.label), term(layout.role),
                                   std::to_string(read_decimal16(as_read.c_str())),
                                   to_display(core)}),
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
        notes.push_back(
            {note(sheet, p, line.size(), RuleCode::kValueKind,
                  tr_format("the {1} holds {2} values where tova reads {3}: tova reads "
                            "{4} and what follows it as 0 or empty",
                            {term(layout.role), std::to_string(tokens.size()),
                             std::to_string(read_count), term(missing.label)}),
                  tr("which value is missing is not known")),
             sheet.begin(p), sheet.end(p)});
      }
      return notes;
    };
    line_memo().each_note('k', layout.line, sheet, physical, make, [&](LineNote&& n) {
      if (!covered(known, n.cover_begin, n.cover_end, n.finding.line)) {
        found.push_back(std::move(n.finding));
      }
    });
  }
  return found;
}

std::vector<Finding> contradictions(const Sheet& sheet, const std::vector<int>& physical,
                                    const EntryRecord& entry) {
  std::vector<Finding> found;
  const std::string never = tr("the sheet says so; only the game master knows what was meant");
  std::vector<std::string> lines(kEntryLineCount);
  std::vector<std::vector<Token>> line_tokens(kEntryLineCount);
  std::vector<bool> cut(kEntryLineCount, false);
  auto token_at = [&](int entry_line, size_t j, std::string* core, size_t* column) {
    const int pl = physical[static_cast<size_t>(entry_line)];
    if (pl < 0) return false;
    if (!cut[entry_line]) {
      lines[entry_line] = sheet.text(static_cast<size_t>(pl));
      line_tokens[entry_line] = tokens_of(lines[entry_line]);
      cut[entry_line] = true;
    }
    const std::string& line = lines[entry_line];
    const std::vector<Token>& tokens = line_tokens[entry_line];
    if (j >= tokens.size()) return false;
    const std::string raw = line.substr(tokens[j].begin, tokens[j].end - tokens[j].begin);
    *core = trimmed(raw);
    *column = tokens[j].begin + raw.find(*core);
    return !core->empty();
  };
  for (const LineLayout& layout : line_layouts()) {
    auto make = [&](size_t p) {
      std::vector<LineNote> notes;
      for (size_t j = 0; j < layout.values.size(); ++j) {
        const ValueLayout& value = layout.values[j];
        if (!value.read || value.kind != ValueKind::kDecimal) continue;
        std::string core;
        size_t column = 0;
        if (!token_at(layout.line, j, &core, &column) || !is_decimal_kind(core)) continue;
        if (!value.negative && core[0] == '-' && read_decimal16(core.c_str()) != 0) {
          notes.push_back({note(sheet, p, column, RuleCode::kNegativeValue,
                                tr_format("{1} on the {2} is negative ({3}), which the game does "
                                          "not know",
                                          {term(value.label), term(layout.role), core}),
                                never),
                           sheet.begin(p), sheet.begin(p)});
        } else if (value.capacity > 0 && static_cast<int>(core.size()) > value.capacity) {
          notes.push_back({note(sheet, p, column, RuleCode::kBeyondFormat,
                                tr_format("{1} on the {2} 「{3}」 is longer than the {4} characters "
                                          "the format allows; tova prints it as it stands",
                                          {term(value.label), term(layout.role), core,
                                           std::to_string(value.capacity)}),
                                never),
                           sheet.begin(p), sheet.begin(p)});
        }
      }
      return notes;
    };
    line_memo().each_note('c', layout.line, sheet, physical, make,
                          [&](LineNote&& n) { found.push_back(std::move(n.finding)); });
  }
  // The stance split: 防御, 移動 and 静止 in percent.
  {
    std::string a, b, c;
    size_t column = 0;
    size_t unused = 0;
    if (token_at(46, 0, &a, &column) && token_at(46, 1, &b, &unused) &&
        token_at(46, 2, &c, &unused) && is_decimal_kind(a) && is_decimal_kind(b) &&
        is_decimal_kind(c)) {
      const int sum = read_decimal16(a.c_str()) + read_decimal16(b.c_str()) + read_decimal16(c.c_str());
      if (sum != 100) {
        found.push_back(note(sheet, static_cast<size_t>(physical[46]), column, RuleCode::kStanceSum,
                             tr_format("the stance split {1} + {2} + {3} adds up to {4}, not 100",
                                       {a, b, c, std::to_string(sum)}),
                             never));
      }
    }
  }
  // The record: wins, draws and battles.
  if (physical[4] >= 0) {
    std::string wins;
    size_t column = 0;
    if (token_at(4, 6, &wins, &column) && is_decimal_kind(wins)) {
      const long battles = entry.battles;
      const long draws = entry.draws;
      const size_t p = static_cast<size_t>(physical[4]);
      if (entry.wins > battles) {
        found.push_back(note(sheet, p, column, RuleCode::kWinsAboveBattles,
                             tr_format("the pilot has {1} wins in {2} battles",
                                       {std::to_string(entry.wins), std::to_string(battles)}),
                             never));
      } else if (entry.wins + draws > battles) {
        // At the draws, which the wins alone do not exceed.
        size_t at_line = p;
        if (physical[6] >= 0) {
          at_line = static_cast<size_t>(physical[6]);
          const std::string six = sheet.text(at_line);
          const size_t open = find_char(six, SJIS_DRAWS_OPEN);
          column = open == std::string::npos ? 0 : open + 2;
        }
        found.push_back(note(sheet, at_line, column, RuleCode::kRecordAboveBattles,
                             tr_format("the pilot has {1} wins and {2} draws in {3} battles",
                                       {std::to_string(entry.wins), std::to_string(draws),
                                        std::to_string(battles)}),
                             never));
      }
    }
  }
  return found;
}

std::string value_meaning(const std::string& sjis) {
  const std::string ascii = to_ascii(sjis);
  // A number: its digits in order, with its sign and decimal points; separators, blanks and
  // units are not part of it.
  std::string digits;
  for (size_t i = 0; i < ascii.size(); ++i) {
    const char c = ascii[i];
    const bool digit_next = i + 1 < ascii.size() && ascii[i + 1] >= '0' && ascii[i + 1] <= '9';
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if ((c == '.' || c == '-') && digit_next) {
      digits += c;
    }
  }
  if (digits.find_first_of("0123456789") != std::string::npos) return digits;
  // A text: without blanks at either end and without its quoting, one pair of ASCII double
  // quotes or else one pair of look-alike quotes; letters in one case.
  std::string text = trimmed(ascii);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  } else {
    bool unquoted = false;
    for (const char* pair : {"\x81\x75\x81\x76", "\x81\x67\x81\x68", "\x81\x68\x81\x68",
                             "\x81\x77\x81\x78", "\x81\x8d\x81\x8d", "\x81\x65\x81\x66",
                             "\xfa\x57\xfa\x57", "\xfa\x56\xfa\x56"}) {
      if (text.size() >= 4 && text.compare(0, 2, pair, 2) == 0 &&
          text.compare(text.size() - 2, 2, pair + 2, 2) == 0 && is_char_start_of(text, text.size() - 2)) {
        text = text.substr(2, text.size() - 4);
        unquoted = true;
        break;
      }
    }
    if (!unquoted && text.size() >= 2 && (text.front() == '\'' || text.front() == '`') &&
        (text.back() == '\'' || text.back() == '`') && is_char_start_of(text, text.size() - 1)) {
      text = text.substr(1, text.size() - 2);
    }
  }
  // A quote left open, or one that closes nothing.
  if (!text.empty() && text.front() == '"') {
    text.erase(0, 1);
  } else if (!text.empty() && text.back() == '"') {
    text.pop_back();
  }
  text = trimmed(text);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

std::string bracketed_meaning(const std::string& sjis) {
  // Without blanks, commas, quotes and brackets (of any look) at either end.
  static const char* const kMarks[] = {
      "\"", ",", " ", "\t", "[", "]", "<", ">", "(", ")", "\x81\x40", "\x81\x75", "\x81\x76",
      "\x81\x67", "\x81\x68", "\x81\x77", "\x81\x78", "\x81\x6d", "\x81\x6e", "\x81\x73",
      "\x81\x74", "\x81\x6b", "\x81\x6c", "\x81\xe1", "\x81\xe2", "\x81\x83", "\x81\x84",
      "\x81\x69", "\x81\x6a", "\x81\x79", "\x81\x7a", "\x81\x6f", "\x81\x70", "\x81\x43"};
  std::string text = to_ascii(sjis);
  for (bool changed = true; changed;) {
    changed = false;
    for (const char* mark : kMarks) {
      const size_t n = std::strlen(mark);
      if (text.size() >= n && text.compare(0, n, mark) == 0) {
        text.erase(0, n);
        changed = true;
      }
      if (text.size() >= n && text.compare(text.size() - n, n, mark) == 0 &&
          is_char_start_of(text, text.size() - n)) {
        text.erase(text.size() - n);
        changed = true;
      }
    }
  }
  return value_meaning(text);
}

}  // namespace tova
