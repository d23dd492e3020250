// The quoted names of lines 1 (the owner) and 49 (the machine name): a name that must stand
// in double quotes, or it takes the line end with it.

#include <algorithm>
#include <string>

#include "check/display.h"
#include "check/family/value_mender.h"
#include "check/terms.h"
#include "check/value_text.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "entry/field_value.h"
#include "process/translation.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

void Mender::quoted_name(size_t p, bool owner) {
  const std::string line = sheet_.text(p);
  if (line.empty()) return;
  size_t end = line.size();
  if (owner) {  // the owner's reading in parentheses stays behind the name
    end = std::min(line.find('('), find_char(line, SJIS_PAREN_OPEN));
    if (end == std::string::npos) end = line.size();
  }
  const std::string name = line.substr(0, end);
  std::string core = trimmed(name);
  if (core.empty()) return;
  const std::string what = owner ? term("owner") : term("machine name");
  // Blanks or tabs before the opening quote indent the line: tova takes them for the name.
  size_t at = 0;
  while (at < name.size() && (name[at] == '\t' || is_blank_at(name, at)))
    at += name[at] == '\t' ? 1 : blank_width(name, at);
  if (at > 0 && at < name.size() && name[at] == '"' && name.find('"', at + 1) != std::string::npos) {
    const std::string quoted = trimmed(name.substr(at));
    replace(p, 0, at, "", RuleCode::kIndentedLine,
            owner ? tr_format("blanks stand before the owner 「{1}」: tova reads them as the name; "
                              "write the name from the line's start",
                              {to_display(quoted)})
                  : tr_format("blanks stand before the machine name 「{1}」: tova reads them as "
                              "the name; write the name from the line's start",
                              {to_display(quoted)}));
    return;
  }
  if (quoted_name_control(p, name, what) || quoted_name_escape(p, line, name, core, owner, what))
    return;
  if (quoted_name_lookalikes(p, name, core, owner)) return;
  const bool opens = !name.empty() && name.front() == '"';
  if (opens && name.find('"', 1) != std::string::npos) {
    // Blanks inside the opening quote, which the report shows before the name.
    const size_t close = name.find('"', 1);
    const LineLayout& layout = *layout_of_line(owner ? kOwnerLine : kMachineNameLine);
    if (blank_inside(p, layout, layout.values[0], name.substr(0, close + 1),
                     name.substr(1, close - 1), 1)) {
      return;
    }
    quoted_name_inner_quote(p, line, name, owner, what);
    return;
  }
  if (quoted_name_one_lookalike(p, name, core, opens, owner)) return;
  quoted_name_unclosed(p, name, opens, owner);
}

// Both ends look-alike quotes (“…”, ＂…＂): the name goes between ASCII double quotes.
bool Mender::quoted_name_lookalikes(size_t p, const std::string& name, const std::string& core,
                                    bool owner) {
  const size_t open_mark = core.front() == '"' ? 0 : lookalike_open(core);
  const size_t close_mark = core.back() == '"' ? 0 : lookalike_close(core);
  if (open_mark > 0 && close_mark > 0 && core.size() > open_mark + close_mark) {
    const std::string inner = core.substr(open_mark, core.size() - open_mark - close_mark);
    if (inner.find('"') != std::string::npos) return true;
    const std::string fixed = "\"" + inner + "\"";
    replace(p, name.find(core), core.size(), fixed, RuleCode::kQuote,
            owner ? tr_format("the owner 「{1}」 stands in look-alike quotes, which tova reads as "
                              "part of the name; write 「{2}」",
                              {to_display(core), to_display(fixed)})
                  : tr_format("the machine name 「{1}」 stands in look-alike quotes, which tova "
                              "reads as part of the name; write 「{2}」",
                              {to_display(core), to_display(fixed)}));
    return true;
  }
  return false;
}

// A name that opens with a double quote and has another inside: quiet where tova reads the
// name as meant, else the quote that ends tova's reading, named for what it is.
void Mender::quoted_name_inner_quote(size_t p, const std::string& line, const std::string& name,
                                     bool owner, const std::string& what) {
  // tova reads the name up to its first quote (quotes at its start skipped). Quiet where that
  // is the name as meant, without any of its quotes (a doubled opening or closing quote is
  // one to tova). Else another quote behind the first means the name went on: the first was
  // an escape or a quote inside the name. Text behind it without one is not read.
  {
    std::string meant;
    for (size_t i = 0; i < name.size(); i += width_at(name, i)) {
      if (name[i] == '"') continue;
      if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == '"') continue;
      meant.append(name, i, width_at(name, i));
    }
    FieldSplitter splitter;
    if (std::string(splitter.first(line.c_str(), owner ? kQuoteParenSet : kQuoteSet)) ==
        trimmed(meant)) {
      return;
    }
  }
  size_t lead = 0;
  while (lead < name.size() && name[lead] == '"') ++lead;
  const size_t first_close = name.find('"', lead);
  if (first_close == std::string::npos) return;
  const std::string after = name.substr(first_close + 1);
  std::string rest = after;
  rest.erase(std::remove(rest.begin(), rest.end(), '"'), rest.end());
  if (after.find('"') == std::string::npos || trimmed(rest).empty()) return;
  const bool backslash = first_close > 1 && name[first_close - 1] == '\\' &&
                         is_char_start_of(name, first_close - 1);
  const bool doubled = after[0] == '"';
  const std::string read = to_display(name.substr(lead, first_close - lead));
  if (backslash || doubled) {
    replace(p, first_close - (backslash ? 1 : 0), 0, "", RuleCode::kQuoteEscape,
            backslash ? tr_format("a double quote escaped as \\\" in the {1} 「{2}」: tova knows no "
                                  "escapes, so it reads 「{3}」 and nothing after the quote",
                                  {what, to_display(name), read})
                      : tr_format("a double quote doubled as \"\" in the {1} 「{2}」: tova knows no "
                                  "escapes, so it reads 「{3}」 and nothing after the quote",
                                  {what, to_display(name), read}),
            tr("a double quote cannot stand within a value: write the name without it, or "
               "with a full-width quote"));
  } else {
    replace(p, first_close, 0, "", RuleCode::kQuote,
            tr_format("a double quote inside the {1} 「{2}」: tova reads 「{3}」 and nothing after "
                      "the quote",
                      {what, to_display(name), read}),
            tr("what the quotes inside stand for is not known"));
  }
}

// One end an ASCII double quote, the other a look-alike: the look-alike becomes the quote.
bool Mender::quoted_name_one_lookalike(size_t p, const std::string& name, const std::string& core,
                                       bool opens, bool owner) {
  const size_t alike_close = opens ? lookalike_close(core) : 0;
  const size_t alike_open = !opens && ends_in_quote(core) ? lookalike_open(core) : 0;
  const size_t front = opens ? 1 : alike_open;
  const size_t back = opens ? alike_close : 1;
  if (alike_close + alike_open > 0 && core.size() > front + back) {
    const std::string body = core.substr(front, core.size() - front - back);
    if (body.find('"') == std::string::npos && !takes_in_a_quote_after(body)) {
      const std::string fixed = "\"" + body + "\"";
      replace(p, name.find(core), core.size(), fixed, RuleCode::kQuote,
              owner ? tr_format("the owner 「{1}」 has a look-alike quote at one end, which "
                                "tova reads as part of the name; write 「{2}」",
                                {to_display(core), to_display(fixed)})
                    : tr_format("the machine name 「{1}」 has a look-alike quote at one end, "
                                "which tova reads as part of the name; write 「{2}」",
                                {to_display(core), to_display(fixed)}));
      return true;
    }
  }
  return false;
}

// A name without its closing quote, or without quotes: tova takes the line end into it.
void Mender::quoted_name_unclosed(size_t p, const std::string& name, bool opens, bool owner) {
  std::string core = trimmed(opens ? name.substr(1) : name);
  if (core.empty()) return;
  const std::string fixed = "\"" + core + "\"";
  std::string message;
  if (owner) {
    message = opens ? tr_format(
                          "the owner 「{1}」 has no closing double quote: tova takes the "
                          "line end into it; write 「{2}」",
                          {to_display(name), to_display(fixed)})
                    : tr_format(
                          "the owner 「{1}」 is not in double quotes: tova takes the line "
                          "end into it; write 「{2}」",
                          {to_display(name), to_display(fixed)});
  } else {
    message = opens ? tr_format(
                          "the machine name 「{1}」 has no closing double quote: tova "
                          "takes the line end into it; write 「{2}」",
                          {to_display(name), to_display(fixed)})
                    : tr_format(
                          "the machine name 「{1}」 is not in double quotes: tova takes the "
                          "line end into it; write 「{2}」",
                          {to_display(name), to_display(fixed)});
  }
  // A closing quote after half a character closes nothing: tova reads it into the character.
  replace(p, 0, name.size(), fixed, RuleCode::kQuote, message,
          takes_in_a_quote_after(core) ? tr(kQuoteTakenIn) : "");
}

// A control character (an escape and the like, pasted from a terminal or a mail) before the
// opening double quote of a quoted name, or just inside its quotes: tova reads it as the name,
// or into it. The first such run is taken out; no one types one into a name.
bool Mender::quoted_name_control(size_t p, const std::string& name, const std::string& what) {
  auto control = [&](size_t i) {
    const unsigned char u = static_cast<unsigned char>(name[i]);
    return (u < 0x20 && u != '\t' && u != '\r') || u == 0x7f;
  };
  for (size_t i = 0; i < name.size(); i += width_at(name, i)) {
    if (!control(i)) continue;
    size_t end = i;
    while (end < name.size() && control(end)) ++end;
    const bool before_quote = end < name.size() && name[end] == '"';
    const bool after_quote = i > 0 && name[i - 1] == '"' && is_char_start_of(name, i - 1);
    if (!before_quote && !after_quote) {
      i = end - 1;  // a control character inside the name: not this rule's
      continue;
    }
    const bool leading = before_quote && i == 0;
    const std::string bytes = name.substr(i, end - i);
    replace(p, i, end - i, "", RuleCode::kControlChar,
            leading ? tr_format("a control character {1} stands before the opening double quote "
                                "of the {2} 「{3}」: tova reads it as the name; take it out",
                                {to_display(bytes), what, to_display(name)})
                    : tr_format("a control character {1} stands beside a double quote of the {2} "
                                "「{3}」: tova reads it as part of the name; take it out",
                                {to_display(bytes), what, to_display(name)}));
    return true;
  }
  return false;
}

// The double quotes at a quoted name's ends written as escapes, \" (copied from program text or
// a mail): tova knows no escapes, so the backslash is the name (before the opening quote) or
// its last character (before the closing quote).
bool Mender::quoted_name_escape(size_t p, const std::string& line, const std::string& name,
                                const std::string& core, bool owner, const std::string& what) {
  if (core.size() < 3) return false;
  const bool lead = core[0] == '\\' && core[1] == '"';
  const bool trail = core.back() == '"' && core[core.size() - 2] == '\\' &&
                     is_char_start_of(core, core.size() - 2);
  if (!lead && !trail) return false;
  const size_t from = lead ? 2 : core.front() == '"' ? 1 : 0;
  const size_t to = trail ? core.size() - 2 : ends_in_quote(core) ? core.size() - 1 : core.size();
  if (to <= from) return false;
  const std::string inner = core.substr(from, to - from);
  FieldSplitter splitter;
  const std::string read(splitter.first(line.c_str(), owner ? kQuoteParenSet : kQuoteSet));
  const std::string fixed = "\"" + inner + "\"";
  const std::string message =
      tr_format("the double quotes of the {1} 「{2}」 are written as \\\" escapes: tova knows no "
                "escapes and reads 「{3}」; write 「{4}」",
                {what, to_display(core), to_display(read), to_display(fixed)});
  if (inner.find('"') != std::string::npos) {
    replace(p, name.find(core), core.size(), "", RuleCode::kQuoteEscape, message,
            tr("a double quote cannot stand within a value: write the name without it, or "
               "with a full-width quote"));
  } else {
    replace(p, name.find(core), core.size(), fixed, RuleCode::kQuoteEscape, message,
            takes_in_a_quote_after(inner) ? tr(kQuoteTakenIn) : "");
  }
  return true;
}

}  // namespace tova
