#include "entry/line_layout.h"

#include "entry/entry_format.h"
#include "entry/field_value.h"

namespace tova {

namespace {

using C = ValueCut;
using T = ValueType;

std::vector<ValueLayout> slot_first_line() {
  std::vector<ValueLayout> values = {{C::kQuoteComma, T::kQuotedText, "weapon name"},
                                     {C::kQuoteComma, T::kQuotedText, "装備"},
                                     {C::kQuoteComma, T::kQuotedText, "attribute"},
                                     {C::kComma, T::kNumber, "attack"},
                                     {C::kComma, T::kNumber, "simultaneous"}};
  static const char* const kHits[] = {"hit value 1", "hit value 2", "hit value 3",
                                      "hit value 4", "hit value 5", "hit value 6",
                                      "hit value 7", "hit value 8", "hit value 9"};
  for (const char* label : kHits) values.push_back({C::kComma, T::kNumber, label});
  return values;
}

std::vector<ValueLayout> slot_second_line() {
  static const char* const kPowers[] = {"power 1", "power 2", "power 3", "power 4", "power 5",
                                        "power 6", "power 7", "power 8", "power 9"};
  std::vector<ValueLayout> values;
  for (const char* label : kPowers) values.push_back({C::kComma, T::kNumber, label});
  values.push_back({C::kRest, T::kNumber, "破壊"});
  return values;
}

std::vector<LineLayout> make_layouts() {
  std::vector<LineLayout> layouts = {
      {4,
       "pilot line",
       {{C::kQuoteComma, T::kQuotedText, "pilot name"},
        {C::kQuoteComma, T::kBare, "value 2"},
        {C::kQuoteComma, T::kQuotedText, "value 3"},
        {C::kComma, T::kNumber, "attack modifier"},
        {C::kComma, T::kNumber, "evasion modifier"},
        {C::kComma, T::kNumber, "escape modifier"},
        {C::kComma, T::kNumber, "wins"},
        {C::kComma, T::kNumber, "battles"},
        {C::kNewline, T::kNumber, "machines destroyed"}}},
      {8,
       "frame line",
       {{C::kQuoteComma, T::kQuotedText, "frame"}, {C::kComma, T::kNumber, "frame evasion"}}},
      {10,
       "COM line",
       {{C::kQuoteComma, T::kQuotedText, "COM"},
        {C::kComma, T::kNumber, "COM level"},
        {C::kComma, T::kBare, "value 3"},
        {C::kQuoteComma, T::kQuotedText, "value 4"},
        {C::kQuoteComma, T::kQuotedText, "プロコマ"},
        {C::kQuoteComma, T::kQuotedText, "MD"},
        {C::kComma, T::kBare, "value 7"},
        {C::kComma, T::kNumber, "MD attack"},
        {C::kComma, T::kNumber, "MD evasion"}}},
      {12, "engine line", {{C::kQuoteComma, T::kQuotedText, "engine"}}},
      {13,
       "armour line",
       {{C::kQuoteComma, T::kQuotedText, "armour"},
        {C::kComma, T::kNumber, "head"},
        {C::kComma, T::kNumber, "body"},
        {C::kComma, T::kNumber, "right arm"},
        {C::kComma, T::kNumber, "left arm"},
        {C::kComma, T::kNumber, "right leg"},
        {C::kComma, T::kNumber, "left leg"}}},
      {14,
       "sensor line",
       {{C::kQuoteComma, T::kQuotedText, "sensor"},
        {C::kComma, T::kBare, "value 2"},
        {C::kComma, T::kBare, "value 3"},
        {C::kComma, T::kNumber, "sensor attack"},
        {C::kComma, T::kNumber, "sensor evasion"},
        {C::kQuote, T::kQuotedText, "sensor type"}}},
      {15,
       "auxiliary movement line",
       {{C::kQuoteComma, T::kQuotedText, "auxiliary movement"},
        {C::kComma, T::kBare, "value 2"},
        {C::kComma, T::kNumber, "its attack"},
        {C::kComma, T::kNumber, "its evasion"}}},
      {16,
       "escape device line",
       {{C::kQuoteComma, T::kQuotedText, "escape device"}, {C::kComma, T::kNumber, "bonus"}}},
  };
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const std::string slot = "weapon slot " + std::to_string(k);
    const int first = weapon_slot_first_line(k);
    layouts.push_back({first, slot + " (first line)", slot_first_line(), k});
    layouts.push_back({first + 1, slot + " (second line)", slot_second_line(), k});
    layouts.push_back({first + 2,
                       slot + " (third line)",
                       {{C::kComma, T::kNumber, "Att"},
                        {C::kComma, T::kNumber, "Eva"},
                        {C::kComma, T::kNumber, "Mov"},
                        {C::kComma, T::kNumber, "AP"},
                        {C::kComma, T::kNumber, "誘爆"},
                        {C::kComma, T::kNumber, "guard value"},
                        {C::kComma, T::kNumber, "BC"},
                        {C::kComma, T::kNumber, "重量"},
                        {C::kComma, T::kNumber, "Credit"},
                        {C::kRest, T::kNumber, "hit bonus flag"}},
                       k});
    layouts.push_back({first + 3,
                       slot + " (fourth line)",
                       {{C::kComma, T::kNumber, "武装"},
                        {C::kComma, T::kNumber, "Com"},
                        {C::kComma, T::kNumber, "Sns"}},
                       k});
  }
  layouts.push_back({46,
                     "stance line",
                     {{C::kComma, T::kNumber, "防御"},
                      {C::kComma, T::kNumber, "移動"},
                      {C::kNewline, T::kNumber, "静止"}}});
  std::vector<ValueLayout> tr;
  static const char* const kTr[] = {"TR of slot 1", "TR of slot 2", "TR of slot 3",
                                    "TR of slot 4", "TR of slot 5", "TR of slot 6"};
  for (int k = 0; k < kWeaponSlotCount; ++k) {
    tr.push_back({k + 1 < kWeaponSlotCount ? C::kComma : C::kNewline, T::kNumber, kTr[k]});
  }
  layouts.push_back({47, "TR line", tr});
  layouts.push_back({48,
                     "amplifier line",
                     {{C::kQuoteComma, T::kQuotedText, "amplifier"},
                      {C::kComma, T::kNumber, "percentage"},
                      {C::kComma, T::kBare, "value 3"},
                      {C::kComma, T::kBare, "value 4"},
                      {C::kNewline, T::kNumber, "minutes"}}});
  layouts.push_back({49, "machine name line", {{C::kQuote, T::kQuotedText, "machine name"}}});
  layouts.push_back({51,
                     "reaction line",
                     {{C::kComma, T::kNumber, "reaction"}, {C::kNewline, T::kNumber, "mobility"}}});
  layouts.push_back({58,
                     "mechanic line",
                     {{C::kQuoteComma, T::kQuotedText, "value 1"},
                      {C::kQuoteComma, T::kQuotedText, "mechanic"},
                      {C::kQuoteComma, T::kNumber, "ＭＴＬ"}}});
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
  }
  return kComma;
}

const std::vector<LineLayout>& line_layouts() {
  static const std::vector<LineLayout> layouts = make_layouts();  // a constant table
  return layouts;
}

const LineLayout* layout_of_line(int line) {
  for (const LineLayout& layout : line_layouts()) {
    if (layout.line == line) return &layout;
  }
  return nullptr;
}

}  // namespace tova
