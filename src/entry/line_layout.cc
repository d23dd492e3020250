#include "entry/line_layout.h"

#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

using C = ValueCut;
using K = ValueKind;

// The common shapes of a value.
ValueLayout name(const char* label, int width, C cut = C::kQuoteComma) {
  return {cut, K::kQuotedText, label, width, 0, true, true};
}
ValueLayout text(const char* label, int capacity) {
  return {C::kQuoteComma, K::kQuotedText, label, 0, capacity, true, true};
}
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
      zero(name("weapon name", kWeaponNameWidth)), text("装備", 4),
      {C::kQuoteComma, K::kMarker, "attribute", kAttributeWidth, 30, true, true},
      count("attack", 3), count("simultaneous", 3)};
  static const char* const kHits[] = {"hit value 1", "hit value 2", "hit value 3",
                                      "hit value 4", "hit value 5", "hit value 6",
                                      "hit value 7", "hit value 8", "hit value 9"};
  for (const char* label : kHits) values.push_back(count(label, 2));
  return values;
}

std::vector<ValueLayout> slot_second_line() {
  static const char* const kPowers[] = {"power 1", "power 2", "power 3", "power 4", "power 5",
                                        "power 6", "power 7", "power 8", "power 9"};
  std::vector<ValueLayout> values;
  for (const char* label : kPowers) values.push_back(count(label, 2));
  values.push_back(count("破壊", 0, C::kRest));
  return values;
}

std::vector<LineLayout> make_layouts() {
  std::vector<LineLayout> layouts = {
      {4,
       "pilot line",
       {name("pilot name", kNameWidth), unused("value 2", K::kBareText, C::kQuoteComma),
        unused("value 3", K::kQuotedText, C::kQuoteComma), figure("attack modifier"),
        figure("evasion modifier"), figure("escape modifier"), count("wins"), count("battles"),
        count("machines destroyed", 0, C::kNewline)}},
      {8, "frame line", {name("frame", kNameWidth), figure("frame evasion")}},
      {10,
       "COM line",
       {name("COM", kNameWidth), figure("COM level"), unused("value 3"),
        unused("value 4", K::kQuotedText, C::kQuoteComma),
        {C::kQuoteComma, K::kQuotedText, "プロコマ", 0, 0, true, true, SJIS_PROCOM_SEPARATOR, false},
        zero(name("MD", kNameWidth)), unused("value 7"), figure("MD attack"), figure("MD evasion")}},
      {12, "engine line", {text("engine", 25)}},
      {13,
       "armour line",
       {zero(text("armour", 25)), part("head"), part("body"), part("right arm"), part("left arm"),
        part("right leg"), part("left leg")}},
      {14,
       "sensor line",
       {zero(name("sensor", kNameWidth)), unused("value 2"), unused("value 3"), figure("sensor attack"),
        figure("sensor evasion"), {C::kQuote, K::kCode, "sensor type", 0, 0, true, true}}},
      {15,
       "auxiliary movement line",
       {zero(name("auxiliary movement", kNameWidth)), unused("value 2"), figure("its attack"),
        figure("its evasion")}},
      {16, "escape device line", {zero(name("escape device", kNameWidth)), figure("bonus")}},
  };
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const std::string slot = "weapon slot " + std::to_string(k);
    const int first = weapon_slot_first_line(k);
    layouts.push_back({first, slot + " (first line)", slot_first_line(), k});
    layouts.push_back({first + 1, slot + " (second line)", slot_second_line(), k});
    layouts.push_back({first + 2,
                       slot + " (third line)",
                       {figure("Att"), figure("Eva"), figure("Mov"), count("AP", 2),
                        count("誘爆", 3), figure("guard value"), count("BC", 2), count("重量", 3),
                        count("Credit", 5), figure("hit bonus flag", C::kRest)},
                       k});
    layouts.push_back(
        {first + 3, slot + " (fourth line)", {count("武装", 3), count("Com", 2), count("Sns", 2)}, k});
  }
  layouts.push_back(
      {46, "stance line", {count("防御", 2), count("移動", 2), count("静止", 2, C::kNewline)}});
  std::vector<ValueLayout> tr;
  static const char* const kTr[] = {"TR of slot 1", "TR of slot 2", "TR of slot 3",
                                    "TR of slot 4", "TR of slot 5", "TR of slot 6"};
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    tr.push_back(count(kTr[k], 1, k + 1 < kWeaponSlotCount ? C::kComma : C::kNewline));
  }
  layouts.push_back({47, "TR line", tr});
  layouts.push_back({48,
                     "amplifier line",
                     {zero(name("amplifier", kAmplifierNameWidth)), count("percentage", 3),
                      unused("value 3"), unused("value 4"), count("minutes", 3, C::kNewline)}});
  layouts.push_back({49, "machine name line", {{C::kQuote, K::kQuotedText, "machine name", 0, 39}}});
  layouts.push_back(
      {51, "reaction line", {count("reaction"), count("mobility", 0, C::kNewline)}});
  layouts.push_back({58,
                     "mechanic line",
                     {unused("value 1", K::kQuotedText, C::kQuoteComma),
                      name("mechanic", kNameWidth), figure("ＭＴＬ", C::kQuoteComma)}});
  return layouts;
}

}  // namespace

const char* delimiters_of(ValueCut cut) {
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
  return kComma;
}

const std::vector<LineLayout>& line_layouts() {
  static const std::vector<LineLayout> layouts = make_layouts();  // a constant table
  return layouts;
}

const LineLayout* layout_of_line(int line) {
  static const std::vector<const LineLayout*> by_line = [] {
    std::vector<const LineLayout*> table(kEntryLineCount, nullptr);
    for (const LineLayout& layout : line_layouts()) table[layout.line] = &layout;
    return table;
  }();
  return line >= 0 && line < kEntryLineCount ? by_line[line] : nullptr;
}

bool is_unread_line(int line) {
  return line == 2 || line == 3 || line == 5 || line == 9 || line == 11 ||
         (line >= 41 && line <= 45) || line == 50 || (line >= 52 && line <= 57);
}

std::string line_role(int line) {
  switch (line) {
    case 0:
      return "money line";
    case 1:
      return "owner line";
    case 6:
      return "emblem line";
    case 7:
      return "designation line";
    default: {
      const LineLayout* layout = layout_of_line(line);
      return layout != nullptr ? layout->role : "line that tova does not read";
    }
  }
}

const std::vector<ValueLayout>& money_layout() {
  static const std::vector<ValueLayout> values = {figure("machine value"), figure("cash")};
  return values;
}

const ValueLayout& owner_layout() {
  static const ValueLayout owner = name("owner", kNameWidth, C::kQuoteParen);
  return owner;
}

const std::vector<BracketLayout>& emblem_line_layout() {
  static const std::vector<BracketLayout> brackets = {
      {SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, K::kBracketed, "emblem", 2},
      {SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, K::kFullwidthNumber, "kills", 0},
      {SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, K::kFullwidthNumber, "draws", 0},
      {SJIS_DEBT_OPEN, SJIS_DEBT_CLOSE, K::kFullwidthNumber, "debt", 0},
  };
  return brackets;
}

const std::vector<DesignationLayout>& designation_layout() {
  static const std::vector<DesignationLayout> designations = {
      {SJIS_LABEL_APPEAR, SJIS_MARK_APPEAR, kAppearWindow, "appearance position"},
      {SJIS_LABEL_ENEMY, SJIS_MARK_ENEMY, kDesignationWindow, "enemy designation"},
      {SJIS_LABEL_ALLIANCE, SJIS_MARK_ALLIANCE, kDesignationWindow, "alliance designation"},
      {SJIS_LABEL_FRIEND, SJIS_MARK_FRIEND, kDesignationWindow, "friend designation"},
      {SJIS_LABEL_TEAM, SJIS_MARK_TEAM, kDesignationWindow, "team designation"},
  };
  return designations;
}

}  // namespace tova
