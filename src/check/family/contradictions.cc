#include "check/family/contradictions.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "check/comparison.h"
#include "check/display.h"
#include "check/line_memo.h"
#include "check/terms.h"
#include "check/tokens.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

class Contradictions {
 public:
  Contradictions(CheckSession& session, const Sheet& sheet, const std::vector<int>& physical)
      : session_(session),
        sheet_(sheet),
        physical_(physical),
        never_(tr("the sheet says so; only the game master knows what was meant")),
        lines_(kEntryLineCount),
        line_tokens_(kEntryLineCount),
        cut_(kEntryLineCount, false) {}

  int unshown() const { return unshown_; }

  std::vector<Finding> found(const EntryRecord& entry) {
    values();
    stance();
    record(entry);
    empty_items();
    empty_slots();
    armour();
    designations(entry);
    return std::move(found_);
  }

 private:
  bool token_at(int entry_line, size_t j, std::string* core, size_t* column);
  bool token_at(const ValuePlace& place, std::string* core, size_t* column) {
    return token_at(place.line, place.index, core, column);
  }
  // The value labelled label of entry line entry_line, as token_at.
  bool labelled(int entry_line, const char* label, std::string* core, size_t* column);
  // Whether tova's report changes once the figure core, at column of entry line entry_line,
  // is written 0: a figure of an empty item that the report leaves out either way (an empty
  // slot's TR, an amplifier's minutes) changes nothing that the player sees, and is quiet.
  bool shows(int entry_line, size_t column, const std::string& core);
  // A finding at two places: (line a, column ca) and (line b, column cb), entry lines.
  void both(int a, size_t ca, int b, size_t cb, RuleCode code, const std::string& message);
  // The items a name beginning with 0 names as none, and what they still carry.
  void empty_items();
  // The figures of an empty weapon slot and its TR.
  void empty_slots();
  // The armour's name and its six parts.
  void armour();
  // The enemy designation against the alliance, friend and team designations.
  void designations(const EntryRecord& entry);
  void values();
  bool reads_as_short(size_t p, size_t column, const std::string& core, int capacity);
  // The stance split: 防御, 移動 and 静止 in percent.
  void stance();
  // The record: wins, draws and battles.
  void record(const EntryRecord& entry);

  CheckSession& session_;
  const Sheet& sheet_;
  const std::vector<int>& physical_;
  const std::string never_;
  std::vector<Finding> found_;
  std::string as_is_;  // tova's report of the sheet, made when first asked for
  int unshown_ = 0;    // items named as none whose figures the report leaves out
  std::vector<std::string> lines_;
  std::vector<std::vector<Token>> line_tokens_;
  std::vector<bool> cut_;
};

// The value j of entry line entry_line as the player wrote it, without blanks, and its
// column: false when the line is not read whole or the value is empty. Each line is cut once.
bool Contradictions::token_at(int entry_line, size_t j, std::string* core, size_t* column) {
  const int pl = physical_[static_cast<size_t>(entry_line)];
  if (pl < 0) return false;
  if (!cut_[entry_line]) {
    lines_[entry_line] = sheet_.text(static_cast<size_t>(pl));
    const LineLayout* layout = layout_of_line(entry_line);
    if (layout != nullptr) quotes_before_commas(&lines_[entry_line], *layout);
    line_tokens_[entry_line] = tokens_of(lines_[entry_line]);
    // Tabs before the first value indent the line; they separate no values.
    std::vector<Token>& cut = line_tokens_[entry_line];
    while (cut.size() > 1 && cut[0].separator_after == "\t" &&
           trimmed(lines_[entry_line].substr(0, cut[0].end)).empty()) {
      cut.erase(cut.begin());
      cut[0].begin = 0;
    }
    if (layout != nullptr) drop_doubled_commas(lines_[entry_line], *layout, &cut);
    cut_[entry_line] = true;
  }
  const std::string& line = lines_[entry_line];
  const std::vector<Token>& tokens = line_tokens_[entry_line];
  if (j >= tokens.size()) return false;
  const std::string raw = line.substr(tokens[j].begin, tokens[j].end - tokens[j].begin);
  // Blanks and the tabs that indent a line are read past before a number.
  std::string text = raw;
  while (!text.empty() && text[0] == '\t') text.erase(0, 1);
  *core = trimmed(text);
  *column = tokens[j].begin + raw.find(*core);
  return !core->empty();
}

bool Contradictions::labelled(int entry_line, const char* label, std::string* core,
                              size_t* column) {
  const LineLayout* layout = layout_of_line(entry_line);
  if (layout == nullptr) return false;
  const ValuePlace place = value_place(label, layout->slot);
  return place.line == entry_line && token_at(place, core, column);
}

bool Contradictions::shows(int entry_line, size_t column, const std::string& core) {
  static const std::string kLabel = "RSK01.TXT";
  const size_t p = static_cast<size_t>(physical_[static_cast<size_t>(entry_line)]);
  if (as_is_.empty()) as_is_ = remembered_projection(session_, sheet_.bytes(), kLabel);
  std::string cleared = sheet_.bytes();
  cleared.replace(sheet_.begin(p) + column, core.size(), "0");
  return remembered_projection(session_, cleared, kLabel) != as_is_;
}

void Contradictions::both(int a, size_t ca, int b, size_t cb, RuleCode code,
                          const std::string& message) {
  Finding f = note(sheet_, static_cast<size_t>(physical_[static_cast<size_t>(a)]), ca, code,
                   message, never_);
  f.other_line = physical_[static_cast<size_t>(b)] + 1;
  f.other_column = static_cast<int>(cb) + 1;
  found_.push_back(std::move(f));
}

namespace {

// A name as the player wrote it, without its double quotes.
std::string unquoted(const std::string& core) {
  std::string name = core;
  if (!name.empty() && name.front() == '"') name.erase(0, 1);
  if (!name.empty() && ends_in_quote(name)) name.pop_back();
  return trimmed(name);
}

// Whether a figure as written reads as a number other than 0.
bool counts(const std::string& core) { return read_decimal16(core.c_str()) != 0; }

// Words a player writes for "none" where a name or designation stands.
bool says_none(const std::string& name) {
  static const char* const kNone[] = {"",
                                      "-",
                                      SJIS_CHAR_UFF0D,
                                      SJIS_CHAR_U30FC,
                                      SJIS_CHAR_U2015,
                                      SJIS_CHAR_U00D7,  // － ー ― ×
                                      SJIS_WORD_U306A_U3057,
                                      SJIS_WORD_U7121_U3057,
                                      SJIS_CHAR_U7121,  // なし 無し 無
                                      SJIS_WORD_U7279_U306B_U306A_U3057,
                                      "0",
                                      SJIS_FULLWIDTH_ZERO,  // 特になし 0 ０
                                      "none",
                                      "None",
                                      "NONE"};
  for (const char* none : kNone) {
    if (name == none) return true;
  }
  return false;
}

// An item that a name beginning with 0 names as none, and the figures of its line that tova
// still uses: they enter the totals of attack, evasion and escape, or, for the amplifier,
// the sheet drops them. The frame and the COM keep a name 0 as their name, but a 0 names no
// item there either.
struct EmptyItem {
  const char* name;
  std::vector<const char*> figures;
};

const std::vector<EmptyItem>& empty_item_table() {
  static const std::vector<EmptyItem> items = {
      {"frame", {"frame evasion"}},
      {"COM", {"COM level"}},
      {"MD", {"MD attack", "MD evasion"}},
      {"sensor", {"sensor attack", "sensor evasion"}},
      {"auxiliary movement", {"its attack", "its evasion"}},
      {"escape device", {"bonus"}},
      {"amplifier", {"percentage", "minutes"}},
  };
  return items;
}

}  // namespace

void Contradictions::empty_items() {
  for (const EmptyItem& item : empty_item_table()) {
    const int line = value_place(item.name).line;
    const bool sensor = std::strcmp(item.name, "sensor") == 0;
    const bool amplifier = std::strcmp(item.name, "amplifier") == 0;
    std::string name;
    size_t name_at = 0;
    if (line < 0 || !labelled(line, item.name, &name, &name_at) || unquoted(name).empty() ||
        unquoted(name)[0] != '0')
      continue;
    name_at += name.find(unquoted(name));
    std::string type;
    size_t type_at = 0;
    bool left = false;
    if (sensor && labelled(line, "sensor type", &type, &type_at)) {
      // As tova compares it: LC or WC exactly, in double quotes.
      const std::string code = unquoted(type);
      left = (code == "LC" || code == "WC") && type.front() == '"';
      if (left) {
        both(line, name_at, line, type_at + 1, RuleCode::kSensorTypeLeft,
             tr_format("the sensor is named 「{1}」, which names none, but its type 「{2}」 is "
                       "left: tova still gives the sensor attack 10",
                       {to_display(unquoted(name)), to_display(code)}));
      }
    }
    bool unshown = false;
    for (const char* figure : item.figures) {
      std::string value;
      size_t at = 0;
      if (left && std::strcmp(figure, "sensor attack") == 0) continue;  // the type's doing
      if (!labelled(line, figure, &value, &at) || !counts(value)) continue;
      if (!shows(line, at, value)) {
        unshown = true;
        continue;
      }
      unshown = false;
      both(line, name_at, line, at, RuleCode::kEmptyItemFigures,
           amplifier
               ? tr_format("the {1} is named 「{2}」, which names none, but the {3} on the {5} "
                           "is {4}: the sheet shows no {1} and drops the figure",
                           {term(item.name), to_display(unquoted(name)), term(figure), value,
                            term(line_role(line))})
               : tr_format("the {1} is named 「{2}」, which names none, but the {3} on the {5} "
                           "is {4}: tova still counts it in the totals",
                           {term(item.name), to_display(unquoted(name)), term(figure), value,
                            term(line_role(line))}));
      break;
    }
    if (unshown) ++unshown_;
  }
}

// An empty weapon slot (its name begins with 0): the weapon tables show no figure of it, and
// its TR is not shown either; only its guard value counts, in the totals, as the format says.
void Contradictions::empty_slots() {
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const int first = weapon_slot_first_line(k);
    std::string name;
    size_t name_at = 0;
    if (!labelled(first, "weapon name", &name, &name_at) || unquoted(name).empty() ||
        unquoted(name)[0] != '0')
      continue;
    name_at += name.find(unquoted(name));
    int at_line = -1;
    size_t at = 0;
    std::string label;
    std::string value;
    // The first figure of the slot that changes the report: a figure the weapon tables leave
    // out changes nothing. A guard value counts in the totals for an empty slot too, as the
    // format says, so it is a contradiction only beside other figures left in the slot (a
    // weapon's lines left when its name was put to 0), or where the attribute still marks
    // the slot as a shield or a guard, which says the slot is not empty.
    bool left = false;  // some figure other than the guard value is there
    int guard_line = -1;
    size_t guard_at = 0;
    std::string guard;
    for (int line = first; line < first + kWeaponSlotLines && at_line < 0; ++line) {
      const LineLayout* layout = layout_of_line(line);
      for (size_t j = 0; layout != nullptr && j < layout->values.size(); ++j) {
        const ValueLayout& v = layout->values[j];
        if (v.kind != ValueKind::kDecimal || !v.read || !token_at(line, j, &value, &at) ||
            !counts(value))
          continue;
        if (std::strcmp(v.label, "guard value") == 0) {
          guard_line = line;
          guard_at = at;
          guard = value;
          continue;
        }
        left = true;
        if (shows(line, at, value)) {
          at_line = line;
          label = v.label;
          break;
        }
      }
    }
    std::string attribute;
    size_t attribute_at = 0;
    const bool guard_marked =
        labelled(first, "attribute", &attribute, &attribute_at) &&
        (find_char(attribute, SJIS_GUARD_CATCH) != std::string::npos ||
         find_char(attribute, SJIS_GUARD_SHIELD) != std::string::npos);
    if (at_line < 0 && guard_line >= 0 && (left || guard_marked) &&
        shows(guard_line, guard_at, guard)) {
      at_line = guard_line;
      at = guard_at;
      value = guard;
      label = "guard value";
    }
    const std::string tr_label = "TR of slot " + std::to_string(k);
    const int tr_line = value_place(tr_label).line;
    const bool tr = at_line < 0 && tr_line >= 0 &&
                    labelled(tr_line, tr_label.c_str(), &value, &at) && counts(value);
    if (tr && shows(tr_line, at, value)) {
      at_line = tr_line;
      label = tr_label;
    }
    if (at_line < 0) {
      if (left || tr) ++unshown_;
      continue;
    }
    if (label == "guard value" && !guard_marked) {
      both(first, name_at, at_line, at, RuleCode::kEmptyItemFigures,
           tr_format("weapon slot {1} is named 「{2}」, which makes it empty, but its guard value "
                     "on the {3} is {4}: tova still counts it in the totals",
                     {std::to_string(k), to_display(unquoted(name)), term(line_role(at_line)),
                      value}));
      continue;
    }
    if (label == "guard value") {
      both(first, name_at, at_line, at, RuleCode::kEmptyItemFigures,
           tr_format("weapon slot {1} is named 「{2}」, which makes it empty, but its attribute "
                     "「{3}」 marks a guard and its guard value is {4}: tova still counts it in "
                     "the totals",
                     {std::to_string(k), to_display(unquoted(name)),
                      to_display(unquoted(attribute)), value}));
      continue;
    }
    both(first, name_at, at_line, at, RuleCode::kEmptyItemFigures,
         tr_format("weapon slot {1} is named 「{2}」, which makes it empty, but {3} on the {4} is "
                   "{5}: the weapon tables show none of it",
                   {std::to_string(k), to_display(unquoted(name)), term(label.c_str()),
                    term(line_role(at_line)), value}));
  }
}

void Contradictions::armour() {
  static const char* const kParts[] = {"head",     "body",      "right arm",
                                       "left arm", "right leg", "left leg"};
  std::string name;
  size_t name_at = 0;
  const int line = value_place("armour").line;
  if (line < 0) return;
  const bool named = labelled(line, "armour", &name, &name_at);
  const std::string shown = named ? unquoted(name) : std::string();
  if (named) name_at += name.find(shown);
  int16_t sum = 0;
  int first = -1;  // the first part that is not 0
  size_t first_at = 0;
  size_t head_at = 0;
  bool every_part = true;
  for (int k = 0; k < 6; ++k) {
    std::string part;
    size_t at = 0;
    if (!labelled(line, kParts[k], &part, &at)) {
      every_part = false;
      continue;
    }
    if (k == 0) head_at = at;
    sum = static_cast<int16_t>(sum + read_decimal16(part.c_str()));
    if (first < 0 && counts(part)) {
      first = k;
      first_at = at;
    }
  }
  if (!every_part) return;
  const bool none = shown.empty() || shown[0] == '0';
  if (!none && !says_none(shown) && sum == 0) {
    both(line, name_at, line, head_at, RuleCode::kArmourParts,
         tr_format("the armour 「{1}」 is named, but its six parts add up to 0: the sheet shows "
                   "no armour",
                   {to_display(shown)}));
  } else if ((none || says_none(shown)) && first >= 0 && sum != 0) {
    // The name's place, or the line's start when it is empty. Parts that add up to 0 show no
    // armour under any name, so leaving them is no contradiction.
    both(line, named ? name_at : 0, line, first_at, RuleCode::kArmourParts,
         shown.empty() ? tr_format("the armour has no name, but its {1} part is not 0: the "
                                   "sheet shows the parts under no name",
                                   {term(kParts[first])})
                       : tr_format("the armour is named 「{1}」, which names none, but its {2} "
                                   "part is not 0",
                                   {to_display(shown), term(kParts[first])}));
  }
}

namespace {

// The names of a designation: its text cut at 、 ， , ／ / ・ ； ; & and blanks of either
// width (the ways a list of names is written), each with its byte offset in text.
std::vector<std::pair<std::string, size_t>> names_in(const std::string& text) {
  std::vector<std::pair<std::string, size_t>> names;
  size_t begin = 0;
  auto cut_here = [&](size_t i) {
    return char_is(text, i, SJIS_IDEOGRAPHIC_COMMA) || char_is(text, i, SJIS_FULLWIDTH_COMMA) ||
           text[i] == ',' || char_is(text, i, SJIS_PROCOM_SEPARATOR) || text[i] == '/' ||
           char_is(text, i, SJIS_CHAR_U30FB) || char_is(text, i, SJIS_SEMICOLON) ||
           text[i] == ';' || text[i] == '&' || is_blank_at(text, i) || text[i] == '\n' ||
           text[i] == '\r';
  };
  for (size_t i = 0; i <= text.size();) {
    if (i == text.size() || cut_here(i)) {
      if (i > begin) names.emplace_back(text.substr(begin, i - begin), begin);
      if (i == text.size()) break;
      i += width_at(text, i);
      begin = i;
    } else {
      i += width_at(text, i);
    }
  }
  return names;
}

}  // namespace

void Contradictions::designations(const EntryRecord& entry) {
  const int pl = physical_[7];
  if (pl < 0) return;
  const std::string line = sheet_.text(static_cast<size_t>(pl));
  // Where each designation's text begins on the line, behind its marker; npos when none.
  auto begin_of = [&](const char* label) {
    const ValuePlace place = value_place(label);
    if (place.value == nullptr || place.value->open == nullptr) return std::string::npos;
    const size_t at = line.find(place.value->open);
    return at == std::string::npos ? at : at + std::strlen(place.value->open);
  };
  const struct {
    const char* what;
    const std::string& text;
  } kAll[] = {{"enemy designation", entry.enemy_designation},
              {"alliance designation", entry.alliance_designation},
              {"friend designation", entry.friend_designation},
              {"team designation", entry.team_designation}};
  // The enemy against each of the others, in the order of the line. A friend that is also the
  // alliance or the own team is said twice, not contradicted: all three are on the player's side.
  const int kPairs[][2] = {{0, 1}, {0, 2}, {0, 3}};
  for (const auto& pair : kPairs) {
    const auto& x = kAll[pair[0]];
    const auto& y = kAll[pair[1]];
    const size_t x_at = begin_of(x.what), y_at = begin_of(y.what);
    if (x_at == std::string::npos || y_at == std::string::npos) continue;
    for (const auto& one : names_in(x.text)) {
      if (says_none(one.first)) continue;
      for (const auto& name : names_in(y.text)) {
        if (name.first != one.first) continue;
        // The text tova reads begins behind the ］ that directly follow the marker, if any.
        const size_t a = line.find(one.first, x_at);
        const size_t b = line.find(name.first, y_at);
        if (a == std::string::npos || b == std::string::npos) continue;
        both(7, a, 7, b, RuleCode::kOpposedDesignations,
             tr_format("「{1}」 is named both in the {2} and in the {3}, which exclude each other",
                       {to_display(one.first), term(x.what), term(y.what)}));
        return;
      }
    }
  }
}

// Whether the value core at column of physical line p, longer than capacity, is a number that
// tova reads and shows as one of at most capacity characters (+0 for 0): the report is the
// same with that number written there.
bool Contradictions::reads_as_short(size_t p, size_t column, const std::string& core,
                                    int capacity) {
  const std::string number = std::to_string(read_decimal16(core.c_str()));
  if (static_cast<int>(number.size()) > capacity || core.find_first_of("0123456789") != 1 ||
      (core[0] != '+' && core[0] != '-') || core.find_first_not_of("0123456789", 1) !=
                                                std::string::npos) {
    return false;
  }
  std::string edited = sheet_.bytes();
  edited.replace(sheet_.begin(p) + column, core.size(), number);
  const std::string as_is = remembered_projection(session_, sheet_.bytes(), "RSK01.TXT");
  return report_projection(edited, "RSK01.TXT") == as_is;
}

// Negative figures where the format has none and values longer than it allows, line by line.
void Contradictions::values() {
  for (const LineLayout& layout : line_layouts()) {
    if (layout.reading != LineReading::kValues) continue;
    auto make = [&](size_t p) {
      std::vector<LineNote> notes;
      for (size_t j = 0; j < layout.values.size(); ++j) {
        const ValueLayout& value = layout.values[j];
        if (!value.read || value.kind != ValueKind::kDecimal) continue;
        std::string core;
        size_t column = 0;
        if (!token_at(layout.line, j, &core, &column) || !is_decimal_kind(core)) continue;
        if (!value.negative && core[0] == '-' && read_decimal16(core.c_str()) != 0) {
          notes.push_back({note(sheet_, p, column, RuleCode::kNegativeValue,
                                tr_format("{1} on the {2} is negative ({3}), which the game does "
                                          "not know",
                                          {term(value.label), term(layout.role), core}),
                                never_),
                           sheet_.begin(p), sheet_.begin(p)});
        } else if (value.capacity > 0 && static_cast<int>(core.size()) > value.capacity &&
                   !reads_as_short(p, column, core, value.capacity)) {
          notes.push_back(
              {note(sheet_, p, column, RuleCode::kBeyondFormat,
                    tr_format("{1} on the {2} 「{3}」 is longer than the {4} characters "
                              "the format allows; tova prints it as it stands",
                              {term(value.label), term(layout.role), core,
                               std::to_string(value.capacity)}),
                    never_),
               sheet_.begin(p), sheet_.begin(p)});
        }
      }
      return notes;
    };
    session_.line_memo().each_note('c', layout.line, sheet_, physical_, make,
                                   [&](LineNote&& n) { found_.push_back(std::move(n.finding)); });
  }
}

void Contradictions::stance() {
  static const ValuePlace kDefence = value_place("防御");
  static const ValuePlace kMoving = value_place("移動");
  static const ValuePlace kStill = value_place("静止");
  std::string a, b, c;
  size_t column = 0;
  size_t unused = 0;
  if (token_at(kDefence, &a, &column) && token_at(kMoving, &b, &unused) &&
      token_at(kStill, &c, &unused) && is_decimal_kind(a) && is_decimal_kind(b) &&
      is_decimal_kind(c)) {
    const int sum =
        read_decimal16(a.c_str()) + read_decimal16(b.c_str()) + read_decimal16(c.c_str());
    if (sum != 100) {
      found_.push_back(note(sheet_, static_cast<size_t>(physical_[kDefence.line]), column,
                            RuleCode::kStanceSum,
                            tr_format("the stance split {1} + {2} + {3} adds up to {4}, not 100",
                                      {a, b, c, std::to_string(sum)}),
                            never_));
    }
  }
}

void Contradictions::record(const EntryRecord& entry) {
  static const ValuePlace kWins = value_place("wins");
  static const ValuePlace kDraws = value_place("draws");
  if (physical_[kWins.line] >= 0) {
    std::string wins;
    size_t column = 0;
    if (token_at(kWins, &wins, &column) && is_decimal_kind(wins)) {
      const long battles = entry.battles;
      const long draws = entry.draws;
      const size_t p = static_cast<size_t>(physical_[kWins.line]);
      if (entry.wins > battles) {
        found_.push_back(note(sheet_, p, column, RuleCode::kWinsAboveBattles,
                              tr_format("the pilot has {1} wins in {2} battles",
                                        {std::to_string(entry.wins), std::to_string(battles)}),
                              never_));
      } else if (entry.wins + draws > battles) {
        // At the draws, which the wins alone do not exceed.
        size_t at_line = p;
        if (physical_[kDraws.line] >= 0) {
          at_line = static_cast<size_t>(physical_[kDraws.line]);
          const std::string text = sheet_.text(at_line);
          const size_t open = find_char(text, kDraws.value->open);
          column = open == std::string::npos ? 0 : open + std::strlen(kDraws.value->open);
        }
        found_.push_back(note(
            sheet_, at_line, column, RuleCode::kRecordAboveBattles,
            tr_format("the pilot has {1} wins and {2} draws in {3} battles",
                      {std::to_string(entry.wins), std::to_string(draws), std::to_string(battles)}),
            never_));
      }
    }
  }
}

}  // namespace

std::vector<Finding> contradictions(CheckSession& session, const Sheet& sheet,
                                    const std::vector<int>& physical, const EntryRecord& entry,
                                    int* unshown) {
  Contradictions c(session, sheet, physical);
  std::vector<Finding> found = c.found(entry);
  if (unshown != nullptr) *unshown = c.unshown();
  return found;
}

}  // namespace tova
