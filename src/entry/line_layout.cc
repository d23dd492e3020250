/*
 * Builds the table of the entry sheet's lines on first use and answers lookups in it by line
 * number, by way of reading and by label. make_layouts() puts it together from small helpers, one
 * for each common shape of value, and line_layouts() keeps the one copy. layout_of_line() and
 * value_place() build indexes over that copy and hand out pointers into it, so the table must stay
 * unchanged once built. A lookup that finds nothing gives nullptr or a place with line -1, which
 * callers have to check for.
 */
#include "entry/line_layout.h"

#include <array>
#include <unordered_map>

#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "process/translation.h"
#include "text/sjis_literals.h"

namespace tova {

// Indexed by a line's place within its slot, 0 to 3. make_layouts() fills in {1}, so the third
// line of slot 2 becomes "weapon slot 2 (third line)".
const char* const kSlotLineRoles[kWeaponSlotLines] = {
    N_("weapon slot {1} (first line)"),
    N_("weapon slot {1} (second line)"),
    N_("weapon slot {1} (third line)"),
    N_("weapon slot {1} (fourth line)"),
};

namespace {

using C = ValueCut;
using K = ValueKind;

// The common shapes of a value.
ValueLayout name(const char* label, int width, C cut = C::kQuoteComma) {
  // The width belongs to the report and is no limit on the sheet: capacity stays 0, so a longer
  // name is still within the format.
  return {cut, K::kQuotedText, label, width, 0, true, true};
}
// The reverse of a name: a limit in bytes, and report width 0, so the report prints it as it
// stands.
ValueLayout text(const char* label, int capacity) {
  return {C::kQuoteComma, K::kQuotedText, label, 0, capacity, true, true};
}
// A value that no reader uses still gets an entry, because a value's index is its place on the
// line. On the pilot line the two unused values keep "attack modifier" at index 3.
ValueLayout unused(const char* label, K kind = K::kBareText, C cut = C::kComma) {
  return {cut, kind, label, 0, 0, false, true};
}
// A figure that may be negative (a modifier), and a count or share that may not.
ValueLayout figure(const char* label, C cut = C::kComma) {
  return {cut, K::kDecimal, label, 0, 0, true, true};
}
ValueLayout count(const char* label, int capacity = 0, C cut = C::kComma) {
  return {cut, K::kDecimal, label, 0, capacity, true, false};
}

// A name whose first byte "0" names no such item.
ValueLayout zero(ValueLayout value) {
  value.zero_rule = true;
  return value;
}

// An armour part's value: two characters at most, a sign included (-1 lowers the part).
ValueLayout part(const char* label) { return {C::kComma, K::kDecimal, label, 0, 2, true, true}; }

std::vector<ValueLayout> slot_first_line() {
  std::vector<ValueLayout> values = {
      zero(name(N_("weapon name"), kWeaponNameWidth)),
      text("装備", 4),
      {C::kQuoteComma, K::kMarker, N_("attribute"), kAttributeWidth, 30, true, true},
      count(N_("attack"), 3),
      count(N_("simultaneous"), 3)};
  // The labels are literals because ValueLayout stores only the pointer; text composed here would
  // be gone once the function returns. Behind the five values above, "hit value 1" has index 5 and
  // "hit value 9" index 13.
  static const char* const kHits[] = {N_("hit value 1"), N_("hit value 2"), N_("hit value 3"),
                                      N_("hit value 4"), N_("hit value 5"), N_("hit value 6"),
                                      N_("hit value 7"), N_("hit value 8"), N_("hit value 9")};
  for (const char* label : kHits) values.push_back(count(label, 2));
  return values;
}

std::vector<ValueLayout> slot_second_line() {
  static const char* const kPowers[] = {N_("power 1"), N_("power 2"), N_("power 3"),
                                        N_("power 4"), N_("power 5"), N_("power 6"),
                                        N_("power 7"), N_("power 8"), N_("power 9")};
  std::vector<ValueLayout> values;
  for (const char* label : kPowers) values.push_back(count(label, 2));
  // The tenth and last value takes what is left of the line, so it is cut with kRest and not at a
  // comma.
  values.push_back(count("破壊", 0, C::kRest));
  return values;
}

// Line 6: a value between an opening and a closing bracket, each looked for from the start of
// the line.
ValueLayout bracketed(const char* label, const char* open, const char* close, K kind,
                      int read_bytes) {
  ValueLayout value{C::kRest, kind, label, 0, 0, true, false};
  value.open = open;
  value.close = close;
  // The emblem passes 2, which keeps one full-width Shift-JIS character: "１２" between the brackets
  // reads as "１". The figures pass 0 and keep the whole text.
  value.read_bytes = read_bytes;
  return value;
}

// Line 7: a designation behind its marker, read in the window of bytes behind the marker up
// to "］".
ValueLayout designation(const char* label, const char* written, const char* marker, int window) {
  ValueLayout value{C::kRest, K::kBareText, label, 0, 0, true, true};
  value.open = marker;
  value.close = SJIS_DESIGNATION_CLOSE;
  value.written = written;
  // The window has to hold the closing bracket too, which is two bytes in Shift-JIS, so the
  // longest designation read whole is window - 2 bytes.
  value.window = window;
  return value;
}

std::vector<LineLayout> make_layouts() {
  using R = LineReading;
  // Lines are added in rising order, as line_layouts() promises, and values in the order the sheet
  // has them. A line that names no slot or reading gets slot 0 and kValues. Each other reading may
  // stand on one line only, since line_read_as() stops at the first match.
  std::vector<LineLayout> layouts = {
      {kMoneyLine,
       N_("money line"),
       {figure(N_("machine value")), figure(N_("cash"))},
       0,
       R::kScan},
      {kOwnerLine,
       N_("owner line"),
       {name(N_("owner"), kNameWidth, C::kQuoteParen)},
       0,
       R::kFirstValue},
      {kPilotLine,
       N_("pilot line"),
       {name(N_("pilot name"), kNameWidth), unused(N_("value 2"), K::kBareText, C::kQuoteComma),
        unused(N_("value 3"), K::kQuotedText, C::kQuoteComma), figure(N_("attack modifier")),
        figure(N_("evasion modifier")), figure(N_("escape modifier")), count(N_("wins")),
        count(N_("battles")), count(N_("machines destroyed"), 0, C::kNewline)}},
      {kEmblemLine,
       N_("emblem line"),
       {bracketed(N_("emblem"), SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, K::kBracketed, 2),
        bracketed(N_("kills"), SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, K::kFullwidthNumber, 0),
        bracketed(N_("draws"), SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, K::kFullwidthNumber, 0),
        bracketed(N_("debt"), SJIS_DEBT_OPEN, SJIS_DEBT_CLOSE, K::kFullwidthNumber, 0)},
       0,
       R::kBrackets},
      {kDesignationLine,
       N_("designation line"),
       {designation(N_("appearance position"), SJIS_LABEL_APPEAR, SJIS_MARK_APPEAR, kAppearWindow),
        designation(N_("enemy designation"), SJIS_LABEL_ENEMY, SJIS_MARK_ENEMY, kDesignationWindow),
        designation(N_("alliance designation"), SJIS_LABEL_ALLIANCE, SJIS_MARK_ALLIANCE,
                    kDesignationWindow),
        designation(N_("friend designation"), SJIS_LABEL_FRIEND, SJIS_MARK_FRIEND,
                    kDesignationWindow),
        designation(N_("team designation"), SJIS_LABEL_TEAM, SJIS_MARK_TEAM, kDesignationWindow)},
       0,
       R::kMarkers},
      {kFrameLine, N_("frame line"), {name(N_("frame"), kNameWidth), figure(N_("frame evasion"))}},
      {kComLine,
       N_("COM line"),
       {name(N_("COM"), kNameWidth),
        figure(N_("COM level")),
        unused(N_("value 3")),
        unused(N_("value 4"), K::kQuotedText, C::kQuoteComma),
        {C::kQuoteComma, K::kQuotedText, "プロコマ", 0, 0, true, true, SJIS_PROCOM_SEPARATOR,
         false},
        zero(name(N_("MD"), kNameWidth)),
        unused(N_("value 7")),
        figure(N_("MD attack")),
        figure(N_("MD evasion"))}},
      {kEngineLine, N_("engine line"), {text(N_("engine"), 25)}},
      {kArmourLine,
       N_("armour line"),
       {zero(text(N_("armour"), 25)), part(N_("head")), part(N_("body")), part(N_("right arm")),
        part(N_("left arm")), part(N_("right leg")), part(N_("left leg"))}},
      {kSensorLine,
       N_("sensor line"),
       {zero(name(N_("sensor"), kNameWidth)),
        unused(N_("value 2")),
        unused(N_("value 3")),
        figure(N_("sensor attack")),
        figure(N_("sensor evasion")),
        {C::kQuote, K::kCode, N_("sensor type"), 0, 0, true, true}}},
      {kAuxMoveLine,
       N_("auxiliary movement line"),
       {zero(name(N_("auxiliary movement"), kNameWidth)), unused(N_("value 2")),
        figure(N_("its attack")), figure(N_("its evasion"))}},
      {kEscapeDeviceLine,
       N_("escape device line"),
       {zero(name(N_("escape device"), kNameWidth)), figure(N_("bonus"))}},
  };
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const std::string number = std::to_string(k);
    auto role = [&](int i) { return substitute(kSlotLineRoles[i], {number}); };
    const int first = weapon_slot_first_line(k);
    // The labels are the same for every slot; the k stored with each line is what lets
    // value_place() tell them apart.
    layouts.push_back({first, role(0), slot_first_line(), k});
    layouts.push_back({first + 1, role(1), slot_second_line(), k});
    layouts.push_back(
        {first + 2,
         role(2),
         {figure(N_("Att")), figure(N_("Eva")), figure(N_("Mov")), count(N_("AP"), 2),
          count("誘爆", 3), figure(N_("guard value")), count(N_("BC"), 2), count("重量", 3),
          count(N_("Credit"), 5), figure(N_("hit bonus flag"), C::kRest)},
         k});
    layouts.push_back(
        {first + 3, role(3), {count("武装", 3), count(N_("Com"), 2), count(N_("Sns"), 2)}, k});
  }
  layouts.push_back({kStanceLine,
                     N_("stance line"),
                     {count("防御", 2), count("移動", 2), count("静止", 2, C::kNewline)}});
  std::vector<ValueLayout> tr;
  static const char* const kTr[] = {N_("TR of slot 1"), N_("TR of slot 2"), N_("TR of slot 3"),
                                    N_("TR of slot 4"), N_("TR of slot 5"), N_("TR of slot 6")};
  // One line holds the figures of all the slots, so it keeps slot 0 and the slot number is part of
  // the label: "TR of slot 3" is at index 2. kTr needs a label for each slot, and the last figure
  // ends at the newline, not at a comma.
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    tr.push_back(count(kTr[k], 1, k + 1 < kWeaponSlotCount ? C::kComma : C::kNewline));
  }
  layouts.push_back({kTrLine, N_("TR line"), tr});
  layouts.push_back(
      {kAmplifierLine,
       N_("amplifier line"),
       {zero(name(N_("amplifier"), kAmplifierNameWidth)), count(N_("percentage"), 3),
        unused(N_("value 3")), unused(N_("value 4")), count(N_("minutes"), 3, C::kNewline)}});
  layouts.push_back({kMachineNameLine,
                     N_("machine name line"),
                     {{C::kQuote, K::kQuotedText, N_("machine name"), 0, 39}}});
  layouts.push_back({kReactionLine,
                     N_("reaction line"),
                     {count(N_("reaction")), count(N_("mobility"), 0, C::kNewline)}});
  layouts.push_back({kMechanicLine,
                     N_("mechanic line"),
                     {unused(N_("value 1"), K::kQuotedText, C::kQuoteComma),
                      name(N_("mechanic"), kNameWidth), figure("ＭＴＬ", C::kQuoteComma)}});
  return layouts;
}

}  // namespace

const char* delimiters_of(ValueCut cut) {
  // There is no default case, so a compiler that checks switches over enums can point out a new
  // cut that has no delimiters yet.
  switch (cut) {
    case ValueCut::kQuoteComma:
      return kQuoteComma;
    case ValueCut::kComma:
      return kComma;
    case ValueCut::kQuote:
      return kQuote;
    case ValueCut::kNewline:
      return kNewline;
    case ValueCut::kRest:
      return kRestOfLine;
    case ValueCut::kQuoteParen:
      return kQuoteParen;
  }
  // Reached only by a value outside the enum.
  return kComma;
}

const std::vector<LineLayout>& line_layouts() {
  // Built on the first call, so the initialiser of another static object can use it whatever the
  // order in which files are initialised.
  static const std::vector<LineLayout> layouts = make_layouts();  // a constant table
  return layouts;
}

const LineLayout* layout_of_line(int line) {
  static const std::vector<const LineLayout*> by_line = [] {
    std::vector<const LineLayout*> table(kEntryLineCount, nullptr);
    // Lines without a layout keep nullptr. The index is not checked here, so each layout's line
    // has to be below kEntryLineCount.
    for (const LineLayout& layout : line_layouts()) table[layout.line] = &layout;
    return table;
  }();
  return line >= 0 && line < kEntryLineCount ? by_line[line] : nullptr;
}

bool is_unread_line(int line) {
  // The range is checked here as well because layout_of_line() gives nullptr for a number off the
  // sheet too: -1 is no line at all, and so not an unread one.
  return line >= 0 && line < kEntryLineCount && layout_of_line(line) == nullptr;
}

std::string line_role(int line) {
  const LineLayout* layout = layout_of_line(line);
  // A number outside the sheet gets this text too.
  return layout != nullptr ? layout->role : N_("line that tova does not read");
}

const LineLayout& line_read_as(LineReading reading) {
  // Every reading but kValues is that of one line; kValues gives the first of its lines.
  for (const LineLayout& layout : line_layouts()) {
    if (layout.reading == reading) return layout;
  }
  return line_layouts().front();  // not reached: every reading has its line
}

namespace {

ValuePlace search_value_place(std::string_view label, int slot) {
  ValuePlace place;
  int found = 0;
  for (const LineLayout& layout : line_layouts()) {
    // Lines outside the slots are searched whatever the slot, so "wins" is found for slot 3 as
    // well. With slot 0 the weapon lines are all passed over, and "hit value 1" is not found.
    if (layout.slot != slot && layout.slot != 0) continue;
    for (size_t j = 0; j < layout.values.size(); ++j) {
      if (label != layout.values[j].label) continue;
      // The first match is kept and later ones are only counted, to show whether the label is
      // unique.
      if (found++ == 0) place = {layout.line, j, &layout.values[j]};
    }
  }
  // An ambiguous label gives no place rather than the first one: "value 2" stands on the pilot,
  // sensor and auxiliary movement lines and gives line -1. "value 7" stands on the COM line alone
  // and is found, at index 6.
  return found == 1 ? place : ValuePlace();
}

}  // namespace

ValuePlace value_place(std::string_view label, int slot) {
  // The checker asks for values by label for every sheet it judges: the places of every
  // label, for no slot and for each slot, are looked up once.
  using Places = std::array<ValuePlace, kWeaponSlotCount + 1>;
  // The keys are views of the label literals in the table, so they stay valid as long as the map
  // does.
  static const std::unordered_map<std::string_view, Places> kPlaces = [] {
    std::unordered_map<std::string_view, Places> places;
    for (const LineLayout& layout : line_layouts()) {
      for (const ValueLayout& value : layout.values) {
        const std::string_view name = value.label;
        // The first sight of a label already searches the whole table for every slot, so its later
        // appearances add nothing.
        if (places.count(name) != 0) continue;
        Places& of_slots = places[name];
        for (int s = 0; s <= kWeaponSlotCount; ++s) of_slots[s] = search_value_place(name, s);
      }
    }
    return places;
  }();
  // Checked before the lookup because the slot indexes the array directly, with 0 for no slot and
  // then one element per slot.
  if (slot < 0 || slot > kWeaponSlotCount) return ValuePlace();
  const auto it = kPlaces.find(label);
  return it == kPlaces.end() ? ValuePlace() : it->second[static_cast<size_t>(slot)];
}

}  // namespace tova
