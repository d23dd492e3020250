/*
 * Finds where the report or the roster shows something other than what the sheet's line holds:
 * names cut to a column, an emblem cut to one character, designations cut to their window, hit
 * codes past Z. The passes compare the raw text of a line with the values already taken into the
 * entry record and the roster row, and append to one list, which is then thinned to one finding
 * per cause. The vector physical maps an entry line to its physical line; a negative number means
 * there is none, and has to be ruled out before the text is fetched.
 */
#include "check/family/report.h"

#include <cstring>
#include <string>
#include <tuple>

#include "check/display.h"
#include "check/terms.h"
#include "entry/designation_line.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Here p is already a physical line from 0, which the caller has checked not to be negative; k
// counts slots from 1.
void codes_past_z(int k, const WeaponSlot& slot, const Sheet& meant, int p,
                  std::vector<Finding>* found) {
  for (int j = 0; j < 9; ++j) {
    const std::string& code = slot.hit_rates[j];
    // Only the first byte is judged. An empty value, a lone "-", a digit or a capital letter is an
    // ordinary code; anything else is reported.
    if (code.empty() || code == "-" || (code[0] >= '0' && code[0] <= '9') ||
        (code[0] >= 'A' && code[0] <= 'Z')) {
      continue;
    }
    // Hit value j + 1 stands behind as many commas as values before it.
    static const int kFirstHit = static_cast<int>(value_place("hit value 1", 1).index);
    const std::string text = meant.text(static_cast<size_t>(p));
    size_t column = 0;
    // Steps from comma to comma. The first search starts at 0, so a comma opening the line counts;
    // later ones start one past the last hit. Were kFirstHit 4, the third hit value (j = 2) would
    // lie behind six commas.
    for (int commas = 0; commas < kFirstHit + j && column != std::string::npos; ++commas) {
      column = text.find(',', column == 0 && commas == 0 ? 0 : column + 1);
    }
    Finding f;
    f.line = p + 1;
    // The index is that of the comma, from 0; the value starts one later and columns count from 1,
    // hence 2: a comma at index 12 gives column 14. With too few commas the finding falls back to
    // column 1.
    f.column = column == std::string::npos ? 1 : static_cast<int>(column) + 2;
    f.code = RuleCode::kCodePastZ;
    f.message = tr_format(
        "hit value {1} of weapon slot {2} with its bonuses goes past Z: the "
        "table shows the sign 「{3}」 instead of a letter",
        {std::to_string(j + 1), std::to_string(k), to_display(code)});
    f.why_not = tr("which hit value was meant is not known");
    found->push_back(f);
  }
}

// Measures each designation in the line's text, then reads it again through designation_after with
// the layout's window; a difference between the two is the cut.
void designation_cuts(const Sheet& meant, const std::vector<int>& physical,
                      std::vector<Finding>* found) {
  static const LineLayout& designations = line_read_as(LineReading::kMarkers);
  if (physical[designations.line] < 0) return;
  const std::string line = meant.text(static_cast<size_t>(physical[designations.line]));
  for (const ValueLayout& d : designations.values) {
    const size_t at = line.find(d.open);
    if (at == std::string::npos) continue;
    const size_t begin = at + std::strlen(d.open);
    // Closing marks directly behind the opening one are stepped over, so an empty pair does not
    // end the designation before it starts.
    size_t start = begin;
    while (line.compare(start, 2, d.close) == 0) start += 2;
    size_t close = start;
    // Moves by whole characters, so that the second byte of a double-byte character is not taken
    // for the start of a closing mark. A lead byte at the very end carries close one past the
    // size, which the >= below covers.
    while (close < line.size() && line.compare(close, 2, d.close) != 0) {
      close += is_lead_byte(static_cast<unsigned char>(line[close])) ? 2 : 1;
    }
    if (close >= line.size()) continue;  // unclosed: a mend of its own
    const std::string full = line.substr(start, close - start);
    const std::string taken =
        designation_after((line + "\n").c_str(), d.open, static_cast<size_t>(d.window));
    if (taken == full) continue;
    Finding f;
    f.line = physical[designations.line] + 1;
    f.column = static_cast<int>(start) + 1;
    f.code = RuleCode::kDesignationCut;
    f.message = tr_format(
        "the {1} 「{2}」 is longer than the {3} bytes that tova reads: the sheet "
        "shows 「{4}」",
        {term(d.label), to_display(full), std::to_string(d.window - 2), to_display(taken)});
    f.why_not = tr("only a shorter designation fits");
    found->push_back(f);
  }
}

// Holds references to its four inputs, so they must outlive it. The order of the passes matters,
// since the first of two findings with the same rule and place is the one kept.
class ReportCuts {
 public:
  ReportCuts(const Sheet& meant, const std::vector<int>& physical, const EntryRecord& entry,
             const RosterRow& roster)
      : meant_(meant), physical_(physical), entry_(entry), roster_(roster) {}

  // Moves the list out, so it is meant to be called once per object.
  std::vector<Finding> found() {
    names();
    weapons();
    emblem();
    designation_cuts(meant_, physical_, &found_);
    return std::move(found_);
  }

 private:
  std::string raw(int line) const;
  bool first_field(int line, const DelimiterSet& delimiters, std::string* value) const;
  void cut(int line, const std::string& what, const std::string& value, size_t width,
           const std::string& shown, bool roster_column);
  void names();
  void weapons();
  void emblem();

  const Sheet& meant_;
  const std::vector<int>& physical_;
  const EntryRecord& entry_;
  const RosterRow& roster_;
  std::vector<Finding> found_;
};

// Does not test for a missing line: callers must rule out a negative physical number first, as the
// cast would turn it into a huge index.
std::string ReportCuts::raw(int line) const {
  return meant_.text(static_cast<size_t>(physical_[line])) + "\n";
}

// The first value of a line as the parser cuts it with these delimiters.
bool ReportCuts::first_field(int line, const DelimiterSet& delimiters, std::string* value) const {
  if (physical_[line] < 0) return false;
  // The splitter takes a writable buffer, so it gets a copy, which lives until the field is stored
  // in *value. On false, *value keeps what it held before.
  std::string copy = raw(line);
  FieldSplitter splitter;
  const char* field = splitter.split_field(&copy[0], delimiters);
  if (field == nullptr) return false;
  *value = field;
  return true;
}

// A name longer than its column: value as written, shown as the report (or the roster,
// roster_column) shows it.
void ReportCuts::cut(int line, const std::string& what, const std::string& value, size_t width,
                     const std::string& shown, bool roster_column) {
  // Sizes are bytes, not characters, and an exact fit is no cut: with a width of 16, a value of 16
  // bytes passes and one of 17 is reported.
  if (value.size() <= width || physical_[line] < 0) return;
  const size_t column = meant_.text(static_cast<size_t>(physical_[line])).find(value);
  std::string shown_text = shown;
  while (!shown_text.empty() && shown_text.back() == ' ') shown_text.pop_back();
  Finding f;
  f.line = physical_[line] + 1;
  f.column = static_cast<int>(column == std::string::npos ? 1 : column + 1);
  f.code = RuleCode::kNameCut;
  f.message = roster_column
                  ? tr_format(
                        "{1} 「{2}」 is {3} bytes, longer than the {4} of its column: the roster "
                        "shows 「{5}」",
                        {what, to_display(value), std::to_string(value.size()),
                         std::to_string(width), to_display(shown_text)})
                  : tr_format(
                        "{1} 「{2}」 is {3} bytes, longer than the {4} of its column: the report "
                        "shows 「{5}」",
                        {what, to_display(value), std::to_string(value.size()),
                         std::to_string(width), to_display(shown_text)});
  f.why_not = tr("only a shorter name fits its column");
  found_.push_back(f);
}

// The owner, the pilot and the names of the frame and the devices.
void ReportCuts::names() {
  static const ValuePlace kOwner = value_place("owner");
  static const ValuePlace kPilot = value_place("pilot name");
  std::string value;
  // One value is held against two widths. An owner too long for both gives two findings with the
  // same rule and place, and report_cuts keeps the report's; the roster's survives only where the
  // report's column is wide enough.
  if (first_field(kOwner.line, kQuoteParenSet, &value)) {
    const size_t width = static_cast<size_t>(kOwner.value->report_width);
    cut(kOwner.line, tr("the owner"), value, width, entry_.owner_name, false);
    cut(kOwner.line, tr("the owner"), value, kRosterOwnerWidth, roster_.owner, true);
  }
  if (first_field(kPilot.line, kQuoteCommaSet, &value)) {
    const size_t width = static_cast<size_t>(kPilot.value->report_width);
    cut(kPilot.line, tr("the pilot"), value, width, entry_.pilot_name, false);
  }
  // Read again with another delimiter set than for the report, so the value held against the
  // roster's width may differ from the one above.
  if (first_field(kPilot.line, kQuoteSet, &value))
    cut(kPilot.line, tr("the pilot"), value, kRosterPilotWidth, roster_.pilot, true);
  for (const auto& [label, what, shown] :
       {std::tuple<const char*, const char*, const std::string*>{"frame", N_("the frame"),
                                                                 &entry_.frame_name},
        {"COM", N_("the COM"), &entry_.com_name},
        {"sensor", N_("the sensor"), &entry_.sensor_name},
        {"auxiliary movement", N_("the auxiliary movement device"), &entry_.aux_move_name},
        {"escape device", N_("the escape device"), &entry_.escape_device_name},
        {"amplifier", N_("the amplifier"), &entry_.amplifier_name}}) {
    const ValuePlace name = value_place(label);
    // The N_ texts are only marked in the table; tr translates them here, at use. A value that
    // stands for no item is not measured.
    if (first_field(name.line, kQuoteCommaSet, &value) && !names_no_item(value)) {
      cut(name.line, tr(what), value, static_cast<size_t>(name.value->report_width), *shown, false);
    }
  }
}

// The names and attributes of the weapon slots, and their hit codes.
void ReportCuts::weapons() {
  // Slots count from 1 but the array from 0: slot 3 is weapon_slots[2].
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const WeaponSlot& slot = entry_.weapon_slots[k - 1];
    const int line = weapon_slot_first_line(k);
    if (is_empty_slot(slot) || physical_[line] < 0) continue;
    std::string copy = raw(line);
    FieldSplitter splitter;
    const char* name = splitter.split_field(&copy[0], kQuoteCommaSet);
    // The second value is split off and dropped; the splitter carries on from its last position,
    // so without this call the attribute would be read from the wrong value.
    splitter.split_field(nullptr, kQuoteCommaSet);
    const char* attribute = splitter.split_field(nullptr, kQuoteCommaSet);
    if (name != nullptr) {
      cut(line, tr_format("the name of weapon slot {1}", {std::to_string(k)}), name,
          kWeaponNameWidth, slot.name, false);
    }
    if (attribute != nullptr) {
      cut(line, tr_format("the attribute of weapon slot {1}", {std::to_string(k)}), attribute,
          kAttributeWidth, slot.attribute, false);
    }
    codes_past_z(k, slot, meant_, physical_[line], &found_);
  }
}

// An emblem of more than one character.
void ReportCuts::emblem() {
  static const ValuePlace kEmblem = value_place("emblem");
  const size_t read_bytes = static_cast<size_t>(kEmblem.value->read_bytes);
  // An emblem in the record shorter than read_bytes cannot have been cut, so only a full one is
  // compared with the line.
  if (physical_[kEmblem.line] >= 0 && entry_.emblem.size() == read_bytes) {
    std::string copy;
    // The string from raw() is gone after this statement, while copy stays alive for the uses of
    // emblem below.
    const char* emblem =
        bracketed(raw(kEmblem.line).c_str(), kEmblem.value->open, kEmblem.value->close, &copy);
    if (emblem != nullptr && std::strlen(emblem) > read_bytes) {
      std::string text = emblem;  // an emblem without its 》 runs to the line end
      if (!text.empty() && text.back() == '\n') text.pop_back();
      const size_t at = meant_.text(static_cast<size_t>(physical_[kEmblem.line])).find(text);
      Finding f;
      f.line = physical_[kEmblem.line] + 1;
      f.column = static_cast<int>((at == std::string::npos ? 0 : at) + 1);
      f.code = RuleCode::kEmblemCut;
      f.message = tr_format(
          "the emblem 「{1}」 is longer than one character: the sheet shows "
          "「{2}」, the roster all of it",
          {to_display(emblem), to_display(entry_.emblem)});
      f.why_not = tr("only one character fits the sheet");
      found_.push_back(f);
    }
  }
}

}  // namespace

std::vector<Finding> report_cuts(const Sheet& meant, const std::vector<int>& physical,
                                 const EntryRecord& entry, const RosterRow& roster) {
  std::vector<Finding> found = ReportCuts(meant, physical, entry, roster).found();
  // One finding per cause: the same rule at the same place is reported once.
  std::vector<Finding> once;
  once.reserve(found.size());
  // The first finding of a rule at a place wins and the order is kept. Message texts are not
  // compared, so two findings that differ only in wording count as one.
  for (Finding& f : found) {
    bool seen = false;
    for (const Finding& g : once) {
      seen = seen || (g.code == f.code && g.line == f.line && g.column == f.column);
    }
    if (!seen) once.push_back(std::move(f));
  }
  return once;
}

}  // namespace tova
