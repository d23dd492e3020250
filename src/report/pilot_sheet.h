// The pilot sheet of one entry: 19 lines with the entry's number and file label, owner and
// pilot, money, record, modifiers, mechanic, win rate and bounty, then the machine with its
// figures, its equipment and the pilot's designations.

#ifndef TOVA_REPORT_PILOT_SHEET_H_
#define TOVA_REPORT_PILOT_SHEET_H_

#include <cstdint>
#include <string>

#include "driver/report_file.h"
#include "entry/entry_record.h"

namespace tova {

// The entry file name without its directory part: the last run of bytes that holds neither
// a backslash nor a slash (byte-wise, so the second byte 0x5C of a double-byte character
// separates too); empty for a name of separators only.
std::string file_label(const std::string& entry_name);

// Figures the sheet forms while it writes: the holdings (machine value + cash, 32-bit, low
// bits kept), the losses (battles - wins - draws, 32-bit) and the escape total (escape
// modifier + escape device bonus, 16-bit).
int32_t holdings(const EntryRecord& entry);
int32_t losses(const EntryRecord& entry);
int16_t escape_total(const EntryRecord& entry);

// The sheet's text for entry number k read from the file entry_name.
std::string format_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry);

// Appends the sheet to report.
void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry,
                       ReportSink& report);

}  // namespace tova

#endif  // TOVA_REPORT_PILOT_SHEET_H_
