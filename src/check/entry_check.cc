#include "check/entry_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <tuple>

#include "check/display.h"
#include "entry/designation_line.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/parse_entry.h"
#include "rating/rate_entry.h"
#include "rating/sheet_figures.h"
#include "report/format.h"
#include "text/decimal.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// How the parser takes one value of a line.
enum class Kind { kQuoteComma, kComma, kQuote, kNewline, kRest };

struct ValueLayout {
  Kind kind;
  const char* label;
};

const char* delimiters_of(Kind kind) {
  switch (kind) {
    case Kind::kQuoteComma:
      return kQuoteComma;
    case Kind::kComma:
      return kComma;
    case Kind::kQuote:
      return kQuote;
    case Kind::kNewline:
      return kNewline;
    case Kind::kRest:
      return kRestOfLine;
  }
  return kComma;
}

using Values = std::vector<std::optional<std::string>>;

// The values the parser takes from line with the given layouts, none where it finds none.
Values split_as_parser(std::string line, const std::vector<ValueLayout>& layouts) {
  FieldSplitter splitter;
  Values values;
  for (size_t i = 0; i < layouts.size(); ++i) {
    const char* field =
        splitter.split_field(i == 0 ? &line[0] : nullptr, delimiters_of(layouts[i].kind));
    values.push_back(field != nullptr ? std::optional<std::string>(field) : std::nullopt);
  }
  return values;
}

// The line cut at every comma, its newline dropped. A comma is never the second byte of a
// double-byte character, so a byte-wise cut is safe.
std::vector<std::string> comma_tokens(std::string line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  std::vector<std::string> tokens;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
    tokens.push_back(line.substr(start, comma - start));
  }
  tokens.push_back(line.substr(start));
  return tokens;
}

std::string in_brackets(const std::string& sjis) { return "「" + to_display(sjis) + "」"; }

std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Position of the first character equal to the double-byte character ch in text, scanning
// character by character; npos when there is none.
size_t find_char(const std::string& text, const char* ch, size_t from = 0) {
  for (size_t i = from; i < text.size();) {
    if (text.compare(i, std::strlen(ch), ch) == 0) return i;
    i += is_lead_byte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return std::string::npos;
}

// The weapon slot lines' values.
std::vector<ValueLayout> slot_first_line() {
  std::vector<ValueLayout> layouts = {{Kind::kQuoteComma, "weapon name"},
                                      {Kind::kQuoteComma, "装備"},
                                      {Kind::kQuoteComma, "attribute"},
                                      {Kind::kComma, "attack"},
                                      {Kind::kComma, "simultaneous"}};
  static const char* const kHits[] = {"hit value 1", "hit value 2", "hit value 3",
                                      "hit value 4", "hit value 5", "hit value 6",
                                      "hit value 7", "hit value 8", "hit value 9"};
  for (const char* label : kHits) layouts.push_back({Kind::kComma, label});
  return layouts;
}

std::vector<ValueLayout> slot_second_line() {
  static const char* const kPowers[] = {"power 1", "power 2", "power 3", "power 4", "power 5",
                                        "power 6", "power 7", "power 8", "power 9"};
  std::vector<ValueLayout> layouts;
  for (const char* label : kPowers) layouts.push_back({Kind::kComma, label});
  layouts.push_back({Kind::kRest, "破壊"});
  return layouts;
}

const std::vector<ValueLayout> kSlotThirdLine = {
    {Kind::kComma, "Att"},          {Kind::kComma, "Eva"},  {Kind::kComma, "Mov"},
    {Kind::kComma, "AP"},           {Kind::kComma, "誘爆"}, {Kind::kComma, "guard value"},
    {Kind::kComma, "BC"},           {Kind::kComma, "重量"}, {Kind::kComma, "Credit"},
    {Kind::kRest, "hit bonus flag"}};
const std::vector<ValueLayout> kSlotFourthLine = {
    {Kind::kComma, "武装"}, {Kind::kComma, "Com"}, {Kind::kComma, "Sns"}};

struct LineLayout {
  int line;
  std::string role;
  std::vector<ValueLayout> values;
  int slot = 0;  // for the first, second and fourth line of a weapon slot, its number
};

std::vector<LineLayout> line_layouts() {
  std::vector<LineLayout> layouts = {
      {4,
       "pilot line",
       {{Kind::kQuoteComma, "pilot name"},
        {Kind::kQuoteComma, "value 2"},
        {Kind::kQuoteComma, "value 3"},
        {Kind::kComma, "attack modifier"},
        {Kind::kComma, "evasion modifier"},
        {Kind::kComma, "escape modifier"},
        {Kind::kComma, "wins"},
        {Kind::kComma, "battles"},
        {Kind::kNewline, "machines destroyed"}}},
      {8, "frame line", {{Kind::kQuoteComma, "frame"}, {Kind::kComma, "frame evasion"}}},
      {10,
       "COM line",
       {{Kind::kQuoteComma, "COM"},
        {Kind::kComma, "COM level"},
        {Kind::kComma, "value 3"},
        {Kind::kQuoteComma, "value 4"},
        {Kind::kQuoteComma, "プロコマ"},
        {Kind::kQuoteComma, "MD"},
        {Kind::kComma, "value 7"},
        {Kind::kComma, "MD attack"},
        {Kind::kComma, "MD evasion"}}},
      {13,
       "armour line",
       {{Kind::kQuoteComma, "armour"},
        {Kind::kComma, "head"},
        {Kind::kComma, "body"},
        {Kind::kComma, "right arm"},
        {Kind::kComma, "left arm"},
        {Kind::kComma, "right leg"},
        {Kind::kComma, "left leg"}}},
      {14,
       "sensor line",
       {{Kind::kQuoteComma, "sensor"},
        {Kind::kComma, "value 2"},
        {Kind::kComma, "value 3"},
        {Kind::kComma, "sensor attack"},
        {Kind::kComma, "sensor evasion"},
        {Kind::kQuote, "sensor type"}}},
      {15,
       "auxiliary movement line",
       {{Kind::kQuoteComma, "auxiliary movement"},
        {Kind::kComma, "value 2"},
        {Kind::kComma, "its attack"},
        {Kind::kComma, "its evasion"}}},
      {16, "escape device line", {{Kind::kQuoteComma, "escape device"}, {Kind::kComma, "bonus"}}},
  };
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const std::string slot = "weapon slot " + std::to_string(k);
    layouts.push_back({weapon_slot_first_line(k), slot + " (first line)", slot_first_line(), k});
    layouts.push_back({14 + 4 * k, slot + " (second line)", slot_second_line(), k});
    // The guard value on the third line counts even for an empty slot.
    layouts.push_back({15 + 4 * k, slot + " (third line)", kSlotThirdLine, 0});
    layouts.push_back({16 + 4 * k, slot + " (fourth line)", kSlotFourthLine, k});
  }
  layouts.push_back({46,
                     "stance line",
                     {{Kind::kComma, "防御"}, {Kind::kComma, "移動"}, {Kind::kNewline, "静止"}}});
  layouts.push_back({47,
                     "TR line",
                     {{Kind::kComma, "TR of slot 1"},
                      {Kind::kComma, "TR of slot 2"},
                      {Kind::kComma, "TR of slot 3"},
                      {Kind::kComma, "TR of slot 4"},
                      {Kind::kComma, "TR of slot 5"},
                      {Kind::kNewline, "TR of slot 6"}}});
  layouts.push_back({48,
                     "amplifier line",
                     {{Kind::kQuoteComma, "amplifier"},
                      {Kind::kComma, "percentage"},
                      {Kind::kComma, "value 3"},
                      {Kind::kComma, "value 4"},
                      {Kind::kNewline, "minutes"}}});
  layouts.push_back(
      {51, "reaction line", {{Kind::kComma, "reaction"}, {Kind::kNewline, "mobility"}}});
  layouts.push_back({58,
                     "mechanic line",
                     {{Kind::kQuoteComma, "value 1"},
                      {Kind::kQuoteComma, "mechanic"},
                      {Kind::kQuoteComma, "ＭＴＬ"}}});
  return layouts;
}

// The layouts, built once.
const std::vector<LineLayout>& all_layouts() {
  static const std::vector<LineLayout> layouts = line_layouts();
  return layouts;
}

// The values of entry line `line` as the parser takes them.
const std::vector<ValueLayout>& values_of_line(int line) {
  for (const LineLayout& layout : all_layouts()) {
    if (layout.line == line) return layout.values;
  }
  static const std::vector<ValueLayout> none;
  return none;
}

class Checker {
 public:
  Checker(const std::string& name, EntryCheck& out) : name_(name), out_(out) {}

  void run() {
    std::string err;
    if (!load_entry(name_, pristine_, &err, &out_.trace)) {
      out_.readable = false;
      out_.error = err;
      return;
    }
    LineTable cut = pristine_;
    parse_entry(cut, out_.entry);
    rate_entry(out_.entry);
    std::string roster_err;
    out_.roster = read_roster_row(name_, &roster_err);
    count_lines();
    check_header();
    check_line_count();
    check_long_lines();
    check_bytes();
    check_money();
    for (const LineLayout& layout : all_layouts()) check_values(layout);
    check_line6();
    check_line7();
    check_names();
    check_sensor();
    check_slots();
    check_stance();
    check_record();
  }

 private:
  const LoadTrace& trace() const { return out_.trace; }

  // The file line where entry line i starts.
  int physical(int i) const { return trace().slots[i].physical_line; }

  void add(int entry_line, const std::string& message) { add_at(physical(entry_line), message); }
  void add_at(int line, const std::string& message) { out_.findings.push_back({line, message}); }

  std::string raw(int i) const { return pristine_.lines[i]; }

  void count_lines() {
    lines_ = 0;
    while (lines_ < kEntryLineCount && trace().slots[lines_].length > 0) ++lines_;
  }

  void check_header() {
    const int dropped = trace().header_lines_dropped;
    if (dropped == 0) return;
    add_at(1, "header found (機体返却): the first " + std::to_string(dropped) +
                  " lines are dropped and the entry begins at line " + std::to_string(dropped + 1));
  }

  void check_line_count() {
    if (lines_ < kEntryLineCount) {
      add_at(physical(lines_), "the entry has " + std::to_string(lines_) +
                                   " lines, 59 expected: its lines from " +
                                   std::to_string(lines_ + 1) + " on read as empty");
    }
    if (trace().more_text) {
      add_at(physical(kEntryLineCount - 1) + 1,
             "the file goes on after the entry's 59 lines: the rest is not read");
    }
  }

  void check_long_lines() {
    for (int i = 1; i < kEntryLineCount; ++i) {
      if (!trace().slots[i].starts_mid_line || trace().slots[i - 1].starts_mid_line) continue;
      int bytes = trace().slots[i - 1].length;
      int pieces = 1;
      int last = i - 1;
      for (int j = i; j < kEntryLineCount && trace().slots[j].physical_line == physical(i - 1);
           ++j) {
        bytes += trace().slots[j].length;
        ++pieces;
        last = j;
      }
      const int stored = trace().slots[last].length;
      if (stored > 0 && pristine_.lines[last][stored - 1] == '\n') --bytes;  // not the line end
      add(i - 1, "line is " + std::to_string(bytes) +
                     " bytes long, more than 268: tova reads it as " + std::to_string(pieces) +
                     " entry lines, so every later line moves down by " +
                     std::to_string(pieces - 1));
    }
  }

  void check_bytes() {
    for (int i = 0; i < lines_; ++i) {
      const char* slot = pristine_.lines[i];
      const int length = trace().slots[i].length;
      const void* nul = std::memchr(slot, '\0', static_cast<size_t>(length));
      if (nul != nullptr) {
        add(i, "NUL byte at column " + std::to_string(static_cast<const char*>(nul) - slot + 1) +
                   ": tova reads the line only up to it");
      }
      const std::string text = slot;
      for (size_t c = 0; c < text.size(); ++c) {
        const unsigned char b = static_cast<unsigned char>(text[c]);
        if (!is_lead_byte(b)) continue;
        const unsigned char next =
            c + 1 < text.size() ? static_cast<unsigned char>(text[c + 1]) : 0;
        const std::string column = std::to_string(c + 1);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", b);
        if (next == 0) {
          add(i, "lone first byte " + std::string(hex) + " of a double-byte character at column " +
                     column + ", at the end of the line");
        } else if (next == '\n') {
          add(i, "lone first byte " + std::string(hex) + " of a double-byte character at column " +
                     column + ": it takes the newline with it, so the line's last value runs on");
        } else if (next < 0x40 || next == 0x7F || next > 0xFC) {
          char second[8];
          std::snprintf(second, sizeof second, "0x%02X", next);
          add(i, "first byte " + std::string(hex) + " at column " + column + " is followed by " +
                     second + ", which is no second byte: the two are read as one character");
        }
        ++c;
      }
    }
    if (trace().end_mark_offset >= 0) {
      std::error_code ec;
      const auto size = std::filesystem::file_size(std::filesystem::u8path(name_), ec);
      const long after = ec ? 0 : static_cast<long>(size) - trace().end_mark_offset - 1;
      if (after > 0) {
        add_at(physical(std::min(lines_, kEntryLineCount - 1)),
               "0x1A (end of file mark) at byte " + std::to_string(trace().end_mark_offset + 1) +
                   " ends the text: the " + std::to_string(after) + " bytes after it are not read");
      }
    }
  }

  void check_money() {
    int32_t machine_value = 0;
    int32_t cash = 0;
    const int read = scan_money_line(raw(0).c_str(), &machine_value, &cash);
    if (read == 0) {
      add(0, "the money line " + in_brackets(raw(0)) +
                 " does not begin with a number: machine value and cash read as 0 (write them as "
                 "5000,300)");
    } else if (read == 1) {
      add(0,
          "the money line holds one number only: cash reads as 0 (write machine value and cash as "
          "5000,300)");
    }
    if (out_.roster.machine_value != out_.entry.machine_value) {
      add(0, "the roster reads the machine value as " + std::to_string(out_.roster.machine_value) +
                 ", the sheet as " + std::to_string(out_.entry.machine_value));
    }
  }

  void check_values(const LineLayout& layout) {
    if (layout.line >= lines_) return;  // reported as missing lines
    // Nothing of an empty slot (name "0") is shown but its guard figures.
    if (layout.slot != 0 && is_empty_slot(out_.entry.weapon_slots[layout.slot - 1])) return;
    const std::vector<std::string> tokens = comma_tokens(raw(layout.line));
    const size_t expected = layout.values.size();
    size_t present = 0;
    for (size_t t = 0; t < tokens.size(); ++t) {
      const std::string& token = tokens[t];
      const ValueLayout* value = t < expected ? &layout.values[t] : nullptr;
      const bool text_value = value != nullptr && value->kind == Kind::kQuoteComma;
      const bool empty = token.empty() || (text_value && token == "\"\"");
      if (value != nullptr && text_value && token.size() > 1 && token.front() == '"' &&
          token.back() != '"') {
        add(layout.line, layout.role + ": a comma inside the double quotes of " + value->label +
                             " " + in_brackets(token) +
                             " splits it, so the later values move one place forward");
      }
      if (!empty) {
        ++present;
        continue;
      }
      if (present >= expected) continue;
      std::string message = layout.role + ": value " + std::to_string(t + 1) + " (" +
                            (value != nullptr ? value->label : "extra") +
                            ") is empty: tova skips empty values";
      if (t + 1 < tokens.size()) message += ", so the values after it move one place forward";
      add(layout.line, message);
    }
    if (present < expected) {
      std::string missing;
      for (size_t v = present; v < expected; ++v) {
        missing += (missing.empty() ? "" : ", ") + std::string(layout.values[v].label);
      }
      add(layout.line, layout.role + ": " + std::to_string(present) + " of its " +
                           std::to_string(expected) +
                           " values; missing (read as empty or 0): " + missing);
    }
  }

  void check_line6() {
    if (6 >= lines_) return;
    const std::string line = raw(6);
    struct Pair {
      const char* open;
      const char* close;
      const char* what;
      bool full_width_digits;
      bool required;
    };
    const Pair pairs[] = {
        {SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, "the emblem", false, true},
        {SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, "the kills", true, true},
        {SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, "the draws", true, true},
        {SJIS_DEBT_OPEN, SJIS_DEBT_CLOSE, "the debt", true, false},
    };
    for (const Pair& p : pairs) {
      const std::string pair = to_display(std::string(p.open) + p.close);
      const size_t open = find_char(line, p.open);
      if (open == std::string::npos) {
        if (p.required)
          add(6, "no " + pair + " pair: " + p.what + " read as " +
                     (p.full_width_digits ? "0" : "empty"));
        continue;
      }
      if (open == 0) {
        add(6, "the line begins with " + to_display(p.open) + ": tova skips it and reads " +
                   p.what + " behind the next " + to_display(p.open));
      }
      if (find_char(line, p.close, open + 2) == std::string::npos) {
        add(6, to_display(p.open) + " without " + to_display(p.close) + " behind it: " + p.what +
                   " runs to the end of the line");
      }
      // The text tova takes, as the parser takes it.
      std::string copy;
      const char* value = bracketed(line.c_str(), p.open, p.close, &copy);
      if (value == nullptr) continue;
      if (p.full_width_digits && value[0] >= '0' && value[0] <= '9') {
        add(6, std::string(p.what) + " " + in_brackets(value) +
                   " are in half-width digits, which read as 0: write them in full-width digits "
                   "(０ to ９)");
      }
      if (!p.full_width_digits && std::strlen(value) > 2) {
        add(6, "the emblem " + in_brackets(value) +
                   " is longer than one character: the sheet shows " +
                   in_brackets(out_.entry.emblem) + ", the roster all of it");
      }
    }
  }

  void check_line7() {
    if (7 >= lines_) return;
    const std::string line = raw(7);
    struct Designation {
      const char* marker;
      size_t window;
      const char* label_utf8;
      const char* what;
    };
    const Designation designations[] = {
        {SJIS_MARK_APPEAR, 20, "出現位置", "appearance position"},
        {SJIS_MARK_ENEMY, 45, "敵", "enemy designation"},
        {SJIS_MARK_ALLIANCE, 45, "同盟", "alliance designation"},
        {SJIS_MARK_FRIEND, 45, "味方", "friend designation"},
        {SJIS_MARK_TEAM, 45, "チーム", "team designation"},
    };
    for (const Designation& d : designations) {
      const size_t at = line.find(d.marker);
      if (at == std::string::npos) {
        const std::string label = std::string(d.label_utf8) + "指定［";
        if (line.find(to_sjis(label)) != std::string::npos) {
          add(7, "「" + label + "」 is not read: the " + d.what + " is marked " + d.label_utf8 +
                     "［ (without 指定)");
        } else if (line.find(to_sjis(d.label_utf8)) != std::string::npos) {
          add(7, std::string("「") + d.label_utf8 + "」 is not followed by ［: the " + d.what +
                     " is not read (write " + d.label_utf8 + "［…］)");
        }
        continue;
      }
      const std::string rest = line.substr(at + std::strlen(d.marker));
      size_t start = 0;
      while (rest.compare(start, 2, SJIS_DESIGNATION_CLOSE) == 0) start += 2;
      const size_t close = find_char(rest, SJIS_DESIGNATION_CLOSE, start);
      const std::string full =
          rest.substr(start, close == std::string::npos ? std::string::npos : close - start);
      const std::string taken = designation_after(line.c_str(), d.marker, d.window);
      if (close == std::string::npos) {
        add(7, std::string("no ］ closes the ") + d.what + ": it runs to the end of the line");
      }
      if (taken != full) {
        add(7, std::string("the ") + d.what + " " + in_brackets(full) + " is longer than its " +
                   std::to_string(d.window - 2) + " bytes: tova takes " + in_brackets(taken));
      }
    }
  }

  // A name filled or cut to width; says so when the value is longer than the column.
  void check_width(int line, const std::string& what, const std::optional<std::string>& value,
                   size_t width, const std::string& shown, const char* where = "the sheet") {
    if (!value || value->size() <= width) return;
    std::string message = what + " " + in_brackets(*value) + " is " +
                          std::to_string(value->size()) + " bytes, longer than " +
                          std::to_string(width) + ": " + where + " shows " +
                          in_brackets(trim_right(shown));
    // A byte-wise cut that leaves a first byte at the end splits a character.
    std::string prefix = value->substr(0, width);
    std::string whole = prefix;
    sjis_cut(whole, static_cast<int>(width));
    if (whole.size() < prefix.size() && shown.compare(0, width, prefix) == 0) {
      message += " (the cut splits a double-byte character)";
    }
    add(line, message);
  }

  void check_names() {
    const EntryRecord& e = out_.entry;
    auto first = [this](int line, const char* delimiters) -> std::optional<std::string> {
      if (line >= lines_) return std::nullopt;
      std::string copy = raw(line);
      FieldSplitter splitter;
      const char* field = splitter.split_field(&copy[0], delimiters);
      return field != nullptr ? std::optional<std::string>(field) : std::nullopt;
    };
    const auto owner = first(1, "\"(");
    check_width(1, "the owner", owner, 24, e.owner_name);
    check_width(1, "the owner", owner, 14, out_.roster.owner, "the roster");
    const auto pilot = first(4, kQuoteComma);
    check_width(4, "the pilot", pilot, 24, e.pilot_name);
    check_width(4, "the pilot", first(4, kQuote), 16, out_.roster.pilot, "the roster");
    if (58 < lines_) {
      const Values mechanic =
          split_as_parser(raw(58), {{Kind::kQuoteComma, ""}, {Kind::kQuoteComma, ""}});
      check_width(58, "the mechanic", mechanic[1], 24, e.mechanic_name);
    }
    auto zero_rule = [](const std::optional<std::string>& v) { return v && names_no_item(*v); };
    check_width(8, "the frame", first(8, kQuoteComma), 24, e.frame_name);
    check_width(10, "the COM", first(10, kQuoteComma), 24, e.com_name);
    if (10 < lines_) {
      const Values v = split_as_parser(raw(10), values_of_line(10));
      if (!zero_rule(v[5])) check_width(10, "the MD", v[5], 24, e.md_name);
    }
    for (const auto& [line, what, shown] :
         {std::tuple<int, const char*, const std::string*>{14, "the sensor", &e.sensor_name},
          {15, "the auxiliary movement device", &e.aux_move_name},
          {16, "the escape device", &e.escape_device_name}}) {
      const auto value = first(line, kQuoteComma);
      if (!zero_rule(value)) check_width(line, what, value, 24, *shown);
    }
    check_width(48, "the amplifier", first(48, kQuoteComma), 16, e.amplifier_name);
    for (int k = 1; k <= kWeaponSlotCount; ++k) {
      const int line = weapon_slot_first_line(k);
      if (line >= lines_) break;
      const Values v = split_as_parser(raw(line), slot_first_line());
      const WeaponSlot& slot = e.weapon_slots[k - 1];
      check_width(line, "the name of weapon slot " + std::to_string(k), v[0], 30, slot.name);
      check_width(line, "the attribute of weapon slot " + std::to_string(k), v[2], 18,
                  slot.attribute);
    }
  }

  void check_sensor() {
    if (14 >= lines_) return;
    const std::vector<std::string> tokens = comma_tokens(raw(14));
    if (tokens.size() < 6) return;
    std::string type;
    for (char c : tokens[5]) {
      if (c != '"' && c != ' ' && c != '\t')
        type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (type != "LC" && type != "WC") return;
    const Values v = split_as_parser(raw(14), values_of_line(14));
    if (v[5] && (*v[5] == "LC" || *v[5] == "WC")) return;
    add(14, "the sensor type " + in_brackets(tokens[5]) +
                " is not recognised: only \"LC\" or \"WC\", in double quotes and upper case, give "
                "the sensor attack 10 (it stays " +
                std::to_string(out_.entry.sensor_attack) + ")");
  }

  void check_slots() {
    for (int k = 1; k <= kWeaponSlotCount; ++k) {
      const int first = weapon_slot_first_line(k);
      const WeaponSlot& slot = out_.entry.weapon_slots[k - 1];
      for (int part = 0; part < 2; ++part) {
        const int line = first + part;
        if (line >= lines_) break;
        const Values v =
            split_as_parser(raw(line), part == 0 ? slot_first_line() : slot_second_line());
        for (int j = 0; j < 9; ++j) {
          const auto& value = v[part == 0 ? 5 + j : j];
          const int16_t number = number_of(value ? value->c_str() : nullptr);
          if (number >= 0 && number <= 35) continue;
          const std::string& code = part == 0 ? slot.hit_rates[j] : slot.powers[j];
          add(line, "weapon slot " + std::to_string(k) + ": " +
                        (part == 0 ? "hit value " : "power ") + std::to_string(j + 1) + " is " +
                        std::to_string(number) + ", outside 0 to 35: its code shows " +
                        in_brackets(code));
        }
      }
      if (47 < lines_ && slot.tr.size() > 1) {
        add(47, "the TR figure of weapon slot " + std::to_string(k) + ", " + in_brackets(slot.tr) +
                    ", has more than one digit");
      }
    }
  }

  void check_stance() {
    if (46 >= lines_) return;
    const EntryRecord& e = out_.entry;
    const int defend = read_decimal16(e.defend_pct.c_str());
    const int move = read_decimal16(e.move_pct.c_str());
    const int still = read_decimal16(e.still_pct.c_str());
    if (defend + move + still != 100) {
      add(46, "the stance percentages add up to " + std::to_string(defend + move + still) +
                  ", not 100 (防御 " + std::to_string(defend) + ", 移動 " + std::to_string(move) +
                  ", 静止 " + std::to_string(still) + ")");
    }
  }

  void check_record() {
    if (4 >= lines_) return;
    const EntryRecord& e = out_.entry;
    if (e.wins > e.battles) {
      add(4, "wins (" + std::to_string(e.wins) + ") are more than battles (" +
                 std::to_string(e.battles) + "): the sheet shows " + std::to_string(losses(e)) +
                 " losses and a win rate of " + format_real(e.win_rate, 2) + "%");
    }
    const RosterRow& r = out_.roster;
    if (r.battles != e.battles || r.wins != e.wins || r.escapes != e.escape_mod ||
        r.destroyed != e.destroyed) {
      add(4, "the roster reads this line by its double quotes and shows 戦 " +
                 std::to_string(r.battles) + ", 勝 " + std::to_string(r.wins) + ", 脱 " +
                 std::to_string(r.escapes) + ", 壊 " + std::to_string(r.destroyed) +
                 " where the sheet has " + std::to_string(e.battles) + ", " +
                 std::to_string(e.wins) + ", " + std::to_string(e.escape_mod) + ", " +
                 std::to_string(e.destroyed) +
                 ": put the pilot name and value 3 in double quotes and value 2 without them");
    }
  }

  const std::string& name_;
  EntryCheck& out_;
  LineTable pristine_;
  int lines_ = 0;
};

}  // namespace

EntryCheck check_entry(const std::string& name) {
  EntryCheck result;
  Checker(name, result).run();
  std::stable_sort(result.findings.begin(), result.findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return result;
}

}  // namespace tova
