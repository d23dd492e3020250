// The pilot sheet of one entry: 19 lines with the entry's number and file label, owner and
// pilot, money, record, modifiers, mechanic, win rate and bounty, then the machine with its
// figures, its equipment and the pilot's designations.

#ifndef TOVA_REPORT_PILOT_SHEET_H_
#define TOVA_REPORT_PILOT_SHEET_H_

#include <cstdint>
#include <string>

#include "entry/entry_record.h"
#include "report/format.h"

namespace tova {

// The entry file name without its directory part: the last run of characters that holds
// neither a backslash nor a slash, read as Shift-JIS (the second byte 0x5C of 表 or ソ is part
// of its character, not a separator); separators at the end are passed over; empty for a
// name of separators only.
std::string file_label(const std::string& entry_name);

// Whether the sheet of an entry with this file label shows the pilot's class: the label holds
// "RSK" as three characters of its own (not begun by the second byte R of コ).
bool label_shows_class(const std::string& label);

// The figures the sheet forms from the record on the way, worked out once for the text sheet
// and the page: what the sheet shows beside the record's own values.
struct PilotFigures {
  std::string label;         // the entry file's label
  bool shows_class = false;  // the record line shows the class rank
  int32_t money = 0;         // holdings
  int32_t losses = 0;
  std::string win_rate;  // in percent, two decimals
  int16_t mtl_bonus = 0;
  std::string bounty;  // no decimals
  int16_t move_pct = 0;
  int16_t still_pct = 0;
  int16_t defend_pct = 0;
  int16_t escape_total = 0;
  bool no_armor = false;
  bool no_amplifier = false;
  int16_t amplifier_pct = 0;
  int16_t amplifier_minutes = 0;
};

PilotFigures pilot_figures(const std::string& entry_name, const EntryRecord& entry);

// Appends to *out the sheet of entry number k, read from the file entry_name.
void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out);

// The same in line end E.
template <LineEnd E>
void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry,
                       TextBuffer& out);

}  // namespace tova

#endif  // TOVA_REPORT_PILOT_SHEET_H_
