#include "check/forgiving_reader.h"

#include <cstring>
#include <string>

#include "check/display.h"
#include "check/terms.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "text/encoding.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

using Byte = unsigned char;

size_t width_at(const std::string& text, size_t i) {
  return is_lead_byte(static_cast<Byte>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

bool char_is(const std::string& text, size_t i, const char* ch) {
  return text.compare(i, std::strlen(ch), ch) == 0;
}

// Position of the first character ch at or after from, character by character, or npos.
size_t find_char(const std::string& text, const char* ch, size_t from = 0) {
  for (size_t i = from; i < text.size(); i += width_at(text, i)) {
    if (char_is(text, i, ch)) return i;
  }
  return std::string::npos;
}

std::string quoted(const std::string& sjis) { return "「" + to_display(sjis) + "」"; }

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
  std::string out = text.substr(begin);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  while (out.size() >= 2 && char_is(out, out.size() - 2, "\x81\x40")) out.resize(out.size() - 2);
  return out;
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
  std::string separator_after;  // "," "，" "\t" or "" for the last
};

std::vector<Token> tokens_of(const std::string& line, bool quotes_group = true) {
  std::vector<Token> tokens;
  bool in_quotes = false;
  size_t begin = 0;
  for (size_t i = 0; i < line.size();) {
    const size_t w = width_at(line, i);
    if (line[i] == '"' && quotes_group) in_quotes = !in_quotes;
    std::string separator;
    if (!in_quotes && (line[i] == ',' || line[i] == '\t')) separator = line.substr(i, 1);
    if (!in_quotes && char_is(line, i, "\x81\x43")) separator = "\x81\x43";  // ，
    if (!separator.empty()) {
      tokens.push_back({begin, i, separator});
      begin = i + w;
    }
    i += w;
  }
  tokens.push_back({begin, line.size(), ""});
  // A quote left open swallows the rest of the line: then the player's commas count.
  if (in_quotes) return tokens_of(line, false);
  return tokens;
}

// Collects the mends of one sheet.
class Mender {
 public:
  explicit Mender(const Sheet& sheet) : sheet_(sheet) {}

  std::vector<Mend>& mends() { return mends_; }

  // A mend that replaces length bytes at byte offset of physical line p by text.
  void replace(size_t p, size_t offset, size_t length, const std::string& text, const char* rule,
               const std::string& message, const std::string& uncertain = "") {
    mends_.push_back({static_cast<int>(p) + 1, static_cast<int>(offset) + 1, rule, message,
                      sheet_.begin(p) + offset, length, text, uncertain});
  }

  void values(size_t p, const LineLayout& layout) {
    const std::string line = sheet_.text(p);
    const std::vector<Token> tokens = tokens_of(line);
    for (size_t j = 0; j < tokens.size(); ++j) {
      const Token& t = tokens[j];
      const char* label = j < layout.values.size() ? layout.values[j].label : "a value";
      if (t.separator_after == "\t" || t.separator_after == "\x81\x43") {
        const char* what = t.separator_after == "\t" ? N_("a tab") : N_("a full-width comma 「，」");
        replace(p, t.end, t.separator_after.size(), ",", "separator",
                tr_format("{1} stands where a comma belongs after {2} {3} on the {4}: tova reads "
                          "it and the value after it as one; write a comma",
                          {tr(what), term(label), quoted(line.substr(t.begin, t.end - t.begin)),
                           term(layout.role)}));
      }
      if (j >= layout.values.size()) continue;
      const ValueLayout& value = layout.values[j];
      const std::string raw = line.substr(t.begin, t.end - t.begin);
      const std::string core = trimmed(raw);
      const bool interior = j + 1 < tokens.size();
      if (value.type == ValueType::kNumber) {
        number(p, layout, value, t, raw, core, interior);
      } else if (value.type == ValueType::kQuotedText) {
        text_value(p, layout, j, t, raw, core, interior);
      } else if (core.size() >= 2 && core.front() == '"' && core.back() == '"') {
        // A value written without quotes, quoted: the roster, which reads line 4 by its quotes,
        // then takes other values for its figures.
        const std::string bare = core.substr(1, core.size() - 2);
        replace(p, t.begin, raw.size(), bare, "quote",
                tr_format("{1} on the {2} {3} stands in double quotes where the sheet has none; "
                          "write {4}",
                          {term(value.label), term(layout.role), quoted(core), quoted(bare)}));
      }
    }
  }

  void number(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
              const std::string& raw, const std::string& core, bool interior) {
    const std::string where =
        tr_format("{1} on the {2}", {term(value.label), term(layout.role)});
    if (core.empty()) {
      if (interior && raw.empty()) {
        replace(p, t.begin, 0, "0", "empty-value",
                tr_format("{1} is empty: tova skips empty values, so the values after it move "
                          "one place forward; write 0",
                          {where}),
                tr("what the empty value should have been is not known"));
      }
      return;
    }
    const std::string ascii = to_ascii(core);
    if (ascii != core && is_ascii_number(ascii)) {
      replace(p, t.begin, raw.size(), ascii, "fullwidth-digits",
              tr_format("{1} {2} is in full-width digits, which tova reads as 0; write {3}",
                        {where, quoted(core), ascii}));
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
      if (digit < rest.size() && rest[digit] >= '0' && rest[digit] <= '9') {
        const size_t offset = t.begin + raw.find(core) + at;
        replace(p, offset, end - at, ",", "separator",
                tr_format("blanks stand where a comma belongs in {1} ({2}): tova reads {3} and "
                          "swallows {4}, so the later values move one place forward",
                          {quoted(core), where, quoted(core.substr(0, at)),
                           quoted(core.substr(end))}));
      }
    }
  }

  void text_value(size_t p, const LineLayout& layout, size_t j, const Token& t,
                  const std::string& raw, const std::string& core, bool interior) {
    const ValueLayout& value = layout.values[j];
    const std::string where =
        tr_format("{1} on the {2}", {term(value.label), term(layout.role)});
    const std::string label = value.label;
    if (label == "sensor type") return sensor_type(p, t, raw, core);
    if (core.empty() || core == "\"\"") {
      if ((interior || core == "\"\"") && value.cut == ValueCut::kQuoteComma) {
        replace(p, t.begin, raw.size(), "\" \"", "empty-value",
                tr_format("{1} is empty: tova skips empty values, so the values after it move "
                          "one place forward; write a space between the quotes",
                          {where}),
                tr("what the empty value should have been is not known"));
      }
      return;
    }
    const bool opens = core.front() == '"';
    const bool closes = core.size() > 1 && core.back() == '"';
    std::string inner = core.substr(opens ? 1 : 0);
    if (closes) inner.pop_back();
    if (layout.slot != 0 && j == 0 && trimmed(inner) == "\x82\x4f") {  // ０
      replace(
          p, t.begin, raw.size(), "\"0\"", "empty-slot",
          tr_format("weapon slot {1} is named with a full-width ０: only the digit 0 marks an "
                    "empty slot; write \"0\"",
                    {std::to_string(layout.slot)}));
      return;
    }
    if (inner.find('"') != std::string::npos || inner.find(',') != std::string::npos) {
      // A comma inside the quotes cuts the value for tova; a quote inside ends it.
      const size_t comma = inner.find(',');
      if (comma != std::string::npos) {
        const size_t offset = t.begin + raw.find(core) + (opens ? 1 : 0) + comma;
        replace(p, offset, 1, "\x81\x41", "quote",  // 、
                tr_format("a comma inside the double quotes of {1} {2}: tova cuts the value "
                          "there, so the later values move one place; write the text without a "
                          "comma (for example with 、)",
                          {where, quoted(core)}),
                tr("the comma may belong to the text"));
      }
      return;
    }
    if (!opens || !closes) {
      const std::string fixed = "\"" + inner + "\"";
      const char* what = !opens && !closes ? N_("{1} {2} is not in double quotes; write {3}")
                         : !opens          ? N_("{1} {2} has no opening double quote; write {3}")
                                           : N_("{1} {2} has no closing double quote; write {3}");
      replace(p, t.begin, raw.size(), fixed, "quote",
              substitute(tr(what), {where, quoted(core), quoted(fixed)}));
    }
    if (label == "attribute") hidden_marker(p, t, raw, inner);
  }

  void sensor_type(size_t p, const Token& t, const std::string& raw, const std::string& core) {
    std::string letters;
    for (char c : to_ascii(core)) {
      if (c != '"' && c != ' ') letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    if (letters != "LC" && letters != "WC") return;
    const std::string fixed = "\"" + letters + "\"";
    if (raw == fixed) return;
    replace(p, t.begin, raw.size(), fixed, "sensor-type",
            tr_format("the sensor type {1} is not recognised: only {2}, in double quotes and "
                      "upper case, gives the sensor attack 10; write {2}",
                      {quoted(raw), fixed}));
  }

  void hidden_marker(size_t p, const Token& t, const std::string& raw, const std::string& inner) {
    static const char* const kMarkers[] = {SJIS_GUARD_CATCH,  SJIS_GUARD_SHIELD, SJIS_MELEE_BLADE,
                                           SJIS_MELEE_SWORD,  SJIS_MELEE_CUT,    SJIS_MELEE_STRIKE,
                                           SJIS_MELEE_HIT,    SJIS_MELEE_THROW,  SJIS_MELEE_THRUST,
                                           SJIS_MELEE_STOP_B, SJIS_MELEE_STOP_E, SJIS_MELEE_STOP_G};
    const std::string text = inner.substr(0, 18);  // the attribute is read in 18 bytes
    for (size_t i = 0; i < text.size(); i += width_at(text, i)) {
      if (i % 2 == 0) continue;
      for (const char* marker : kMarkers) {
        if (!char_is(text, i, marker)) continue;
        const size_t offset = t.begin + raw.find(inner);
        replace(p, offset, 0, " ", "hidden-marker",
                tr_format("{1} in the attribute {2} stands at an odd byte, so tova, which reads "
                          "the attribute in byte pairs, does not see it; write the attribute "
                          "without single-byte characters before it (or with an even number of "
                          "them)",
                          {quoted(marker), quoted(inner)}),
                tr("where the marker should stand is not known"));
        return;
      }
    }
  }

  // Line 0: machine value and cash, "%ld,%ld".
  void money(size_t p) {
    const std::string line = sheet_.text(p);
    std::vector<std::string> numbers;
    bool unit = false;
    for (const Token& t : tokens_of(to_ascii(line))) {
      std::string core = trimmed(to_ascii(line).substr(t.begin, t.end - t.begin));
      std::string digits;
      for (char c : core) {
        if ((c >= '0' && c <= '9') || (digits.empty() && c == '-')) {
          digits += c;
        } else if (c != ' ') {
          unit = true;
        }
      }
      if (!digits.empty()) numbers.push_back(digits);
    }
    if (numbers.empty()) return;
    // Thousands separators: groups of three digits belong to the number before them; the last
    // group alone is the cash when nothing else is left for it.
    std::string value = numbers[0];
    size_t k = 1;
    while (k < numbers.size() && numbers[k].size() == 3 && k + 1 < numbers.size()) {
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
    const char* rule =
        !separators && !unit && to_ascii(line) != line ? "fullwidth-digits" : "money-format";
    const char* what = separators ? N_("a thousands separator")
                       : unit     ? N_("a unit or other text")
                                  : N_("full-width digits or blanks");
    replace(p, 0, line.size(), fixed, rule,
            tr_format("{1} in the money line {2}: tova reads machine value {3} and cash {4}; "
                      "write {5}",
                      {tr(what), quoted(line), std::to_string(read_value),
                       std::to_string(read_cash), fixed}));
  }

  // Lines 1 and 49: a name that must stand in double quotes, or it takes the line end with it.
  void quoted_name(size_t p, const char* role, bool reading_after) {
    const std::string line = sheet_.text(p);
    if (line.empty()) return;
    size_t end = line.size();
    if (reading_after) {  // the owner's reading in parentheses stays behind the name
      end = std::min(line.find('('), find_char(line, "\x81\x69"));  // （
      if (end == std::string::npos) end = line.size();
    }
    const std::string name = line.substr(0, end);
    const bool opens = !name.empty() && name.front() == '"';
    const size_t close = name.find('"', 1);
    if (opens && close != std::string::npos) return;
    const std::string core = trimmed(opens ? name.substr(1) : name);
    if (core.empty()) return;
    const std::string fixed = "\"" + core + "\"";
    replace(p, 0, name.size(), fixed, "quote",
            tr_format(opens ? N_("the {1} {2} has no closing double quote: tova takes the line "
                                 "end into it; write {3}")
                            : N_("the {1} {2} is not in double quotes: tova takes the line end "
                                 "into it; write {3}"),
                      {term(role), quoted(name), quoted(fixed)}));
  }

  // Line 6: emblem 《》, kills 〔〕, draws ［］ and debt ：…Ｃ, numbers in full-width digits.
  void brackets(size_t p) {
    const std::string line = sheet_.text(p);
    struct Pair {
      const char* open;
      const char* close;
      const char* what;
      bool digits;
      std::vector<const char*> open_alikes;
      std::vector<const char*> close_alikes;
    };
    const Pair pairs[] = {
        {SJIS_EMBLEM_OPEN,
         SJIS_EMBLEM_CLOSE,
         "emblem",
         false,
         {"<<", "\x81\x83\x81\x83", "\x81\xe1", "<", "\x81\x83"},  // ＜＜ ≪ < ＜
         {">>", "\x81\x84\x81\x84", "\x81\xe2", ">", "\x81\x84"}},
        {SJIS_KILLS_OPEN,
         SJIS_KILLS_CLOSE,
         "kills",
         true,
         {"(", "\x81\x69", "\x81\x79", "\x81\x6f"},  // ( （ 【 ｛
         {")", "\x81\x6a", "\x81\x7a", "\x81\x70"}},
        {SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, "draws", true, {"[", "\x81\x75"}, {"]", "\x81\x76"}},
    };
    for (const Pair& pair : pairs) {
      const size_t open = find_char(line, pair.open);
      if (open == std::string::npos) {
        lookalike(p, line, pair.open, pair.close, pair.what, pair.open_alikes, pair.close_alikes);
        continue;
      }
      if (open == 0) {
        replace(p, 0, 0, "\x96\xe4\x8f\xcd", "bracket",  // 紋章
                tr_format("line 6 begins with {1}: tova skips a bracket at the very start of "
                          "the line, so the {2} is not read; write a label before it (紋章{1}…{3})",
                          {to_display(pair.open), term(pair.what), to_display(pair.close)}));
        continue;
      }
      const size_t close = find_char(line, pair.close, open + 2);
      const size_t close_before = find_char(line, pair.close);
      if (close_before != std::string::npos && close_before < open && close == std::string::npos) {
        std::string fixed = line;
        fixed.replace(open, 2, pair.close);
        fixed.replace(close_before, 2, pair.open);
        replace(p, close_before, line.size() - close_before, fixed.substr(close_before), "bracket",
                tr_format("the brackets of the {1} are swapped: write {2}…{3}",
                          {term(pair.what), to_display(pair.open), to_display(pair.close)}));
        continue;
      }
      if (pair.digits) digits_in(p, line, open + 2, pair.what);
    }
    const size_t debt = find_char(line, SJIS_DEBT_OPEN);
    if (debt != std::string::npos && debt > 0) digits_in(p, line, debt + 2, "debt");
  }

  void lookalike(size_t p, const std::string& line, const char* open, const char* close,
                 const char* what, const std::vector<const char*>& opens,
                 const std::vector<const char*>& closes) {
    for (const char* o : opens) {
      const size_t at = line.find(o);
      if (at == std::string::npos || at == 0) continue;
      for (const char* c : closes) {
        const size_t end = line.find(c, at + std::strlen(o));
        if (end == std::string::npos) continue;
        const std::string inside = line.substr(at + std::strlen(o), end - at - std::strlen(o));
        if (inside.empty() || inside.size() > 12) continue;
        const std::string fixed = std::string(open) + inside + close;
        replace(p, at, end + std::strlen(c) - at, fixed, "bracket",
                tr_format("the {1} {2} is not in {3}, so tova does not read it; write {4}",
                          {term(what), quoted(line.substr(at, end + std::strlen(c) - at)),
                           to_display(std::string(open) + close), quoted(fixed)}));
        return;
      }
    }
  }

  // The full-width number that begins at byte from: blanks before it or half-width digits.
  void digits_in(size_t p, const std::string& line, size_t from, const char* what) {
    size_t i = from;
    while (i < line.size() && is_blank_at(line, i)) i += blank_width(line, i);
    size_t end = i;
    while (end < line.size() &&
           ((line[end] >= '0' && line[end] <= '9') || is_fullwidth_digit(line, end))) {
      end += is_fullwidth_digit(line, end) ? 2 : 1;
    }
    if (end == i) return;
    std::string fixed;
    bool half = false;
    for (size_t k = i; k < end;) {
      if (is_fullwidth_digit(line, k)) {
        fixed.append(line, k, 2);
        k += 2;
      } else {
        fixed += fullwidth_digit(line[k]);
        half = true;
        ++k;
      }
    }
    if (half) {
      replace(p, from, end - from, fixed, "halfwidth-digits",
              tr_format("the {1} {2} are in half-width digits, which tova reads as 0; write "
                        "them in full-width digits, {3}",
                        {term(what), quoted(line.substr(i, end - i)), quoted(fixed)}));
    } else if (i > from) {
      replace(p, from, i - from, "", "bracket",
              tr_format("blanks before the {1} {2}: tova reads the digits from the bracket on "
                        "and reads 0; write them without blanks",
                        {term(what), quoted(line.substr(i, end - i))}));
    }
  }

  // Line 7: five designations, each behind the last character of its label and ［.
  void designations(size_t p) {
    const std::string line = sheet_.text(p);
    struct Label {
      const char* label;   // UTF-8
      const char* marker;  // Shift-JIS
      const char* what;
    };
    const Label labels[] = {{"出現位置", SJIS_MARK_APPEAR, "appearance position"},
                            {"敵", SJIS_MARK_ENEMY, "enemy designation"},
                            {"同盟", SJIS_MARK_ALLIANCE, "alliance designation"},
                            {"味方", SJIS_MARK_FRIEND, "friend designation"},
                            {"チーム", SJIS_MARK_TEAM, "team designation"}};
    for (const Label& l : labels) {
      const std::string label = to_sjis(l.label);
      if (label.empty()) continue;  // without a converter no label can be looked for
      const size_t marker = line.find(l.marker);
      if (marker == std::string::npos) {
        const size_t at = line.find(label);
        if (at == std::string::npos) continue;
        size_t i = at + label.size();
        if (line.compare(i, 4, to_sjis("指定")) == 0) i += 4;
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
                  "designation-label",
                  tr_format("{1} is not read: tova finds the {2} behind {3}［ and up to ］; "
                            "write {3}［…］",
                            {quoted(found), term(l.what), l.label}));
          continue;
        }
        replace(p, from, i + bracket - from, SJIS_DRAWS_OPEN, "designation-label",
                tr_format("{1} is not read: tova finds the {2} behind {3}［; write {3}［…］",
                          {quoted(found), term(l.what), l.label}));
        continue;
      }
      // The designation runs to its ］; without one before the next label it takes that label.
      const size_t value = marker + std::strlen(l.marker);
      const size_t close = find_char(line, SJIS_DESIGNATION_CLOSE, value);
      size_t next = std::string::npos;
      for (const Label& other : labels) {
        const size_t o = line.find(other.marker, value);
        if (o != std::string::npos && o < next) next = o;
      }
      if (next == std::string::npos || (close != std::string::npos && close < next)) continue;
      // The next label starts with its own first character before the marker's last one.
      size_t label_start = next;
      for (const Label& other : labels) {
        if (line.compare(next, std::strlen(other.marker), other.marker) != 0) continue;
        const std::string other_label = to_sjis(other.label);
        const size_t back = other_label.size() - 2;
        if (next >= back && line.compare(next - back, back, other_label, 0, back) == 0) {
          label_start = next - back;
        }
      }
      replace(p, label_start, 0, SJIS_DESIGNATION_CLOSE, "designation-unclosed",
              tr_format("the {1} has no closing ］ before the next label: tova reads {2} and "
                        "the label after it as the designation; write ］ after it",
                        {term(l.what), quoted(line.substr(value, label_start - value))}));
    }
  }

 private:
  const Sheet& sheet_;
  std::vector<Mend> mends_;
};

}  // namespace

std::vector<Mend> file_mends(const Sheet& sheet, int first_line, int last_line) {
  Mender mender(sheet);
  const std::string& bytes = sheet.bytes();
  if (bytes.compare(0, 3, "\xef\xbb\xbf") == 0) {
    mender.mends().push_back({1, 1, "byte-order-mark",
                              tr("the file begins with a byte order mark (EF BB BF), which tova "
                                 "reads as part of the first line; save the sheet without it"),
                              0, 3, "", ""});
  }
  std::string sjis;
  const std::string body = bytes.compare(0, 3, "\xef\xbb\xbf") == 0 ? bytes.substr(3) : bytes;
  bool non_ascii = false;
  for (char c : body) non_ascii = non_ascii || static_cast<Byte>(c) >= 0x80;
  if (non_ascii && is_valid_utf8(body) && utf8_to_sjis(body, &sjis)) {
    size_t at = 0;
    while (static_cast<Byte>(body[at]) < 0x80) ++at;
    size_t line = 1;
    size_t column = at + 1;
    for (size_t i = 0; i < at; ++i) {
      if (body[i] == '\n') {
        ++line;
        column = at - i;
      }
    }
    mender.mends().clear();  // converting the file drops a byte order mark too
    mender.mends().push_back({static_cast<int>(line), static_cast<int>(column), "utf8-sheet",
                              tr("the sheet is saved as UTF-8, but tova reads Shift-JIS, so "
                                 "every Japanese text and full-width figure is read wrong; save "
                                 "it as Shift-JIS"),
                              0, bytes.size(), sjis, ""});
    return mender.mends();
  }
  for (int p = first_line; p <= last_line && p < static_cast<int>(sheet.line_count()); ++p) {
    const std::string line = sheet.text(static_cast<size_t>(p));
    const size_t nul = line.find('\0');
    if (nul != std::string::npos) {
      std::string fixed;
      for (char c : line) {
        if (c != '\0') fixed += c;
      }
      mender.replace(static_cast<size_t>(p), 0, line.size(), fixed, "nul-byte",
                     tr("a NUL byte at this column ends the line for tova, so the values after "
                        "it are not read; remove it"));
    }
    const size_t mark = line.find('\x1a');
    if (mark != std::string::npos) {
      mender.replace(static_cast<size_t>(p), mark, 1, "", "end-mark",
                     tr("a 0x1A byte (the end of file mark) ends the text here, so tova reads "
                        "no more of the sheet; remove it"));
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
        mender.replace(static_cast<size_t>(p), i, 1, "", "lone-lead-byte",
                       tr_format("the byte {1} begins a double-byte character but has no second "
                                 "byte, so tova takes the byte after it (or the line end) as part "
                                 "of it; remove it",
                                 {hex}));
        break;
      }
      i += 2;
    }
  }
  return mender.mends();
}

std::vector<Mend> value_mends(const Sheet& sheet, const std::vector<int>& physical) {
  Mender mender(sheet);
  auto at = [&](int entry_line) { return physical[static_cast<size_t>(entry_line)]; };
  if (at(0) >= 0) mender.money(static_cast<size_t>(at(0)));
  if (at(1) >= 0) mender.quoted_name(static_cast<size_t>(at(1)), "owner", true);
  if (at(6) >= 0) mender.brackets(static_cast<size_t>(at(6)));
  if (at(7) >= 0) mender.designations(static_cast<size_t>(at(7)));
  if (at(49) >= 0) mender.quoted_name(static_cast<size_t>(at(49)), "machine name", false);
  for (const LineLayout& layout : line_layouts()) {
    if (layout.line == 49 || at(layout.line) < 0) continue;
    mender.values(static_cast<size_t>(at(layout.line)), layout);
  }
  return mender.mends();
}

}  // namespace tova
