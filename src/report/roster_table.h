// The roster: one table with a row per entry (number, owner, pilot, battle record, machine
// value, emblem), written once before the first pilot sheet. It reads the entry files by
// itself and only their logical lines 0, 1, 4 and 6, with a tokenizing of its own that is
// simpler than the entry parsers: it uses neither the line table nor the entry record.

#ifndef TOVA_REPORT_ROSTER_TABLE_H_
#define TOVA_REPORT_ROSTER_TABLE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/report_file.h"

namespace tova {

// The values of one roster row.
struct RosterRow {
  std::string owner;  // 14 bytes
  std::string pilot;  // 16 bytes
  int16_t n6 = 0;     // tokens 6 to 9 of line 4: 脱, 勝, 戦, 壊 for the usual quoting
  int16_t n7 = 0;
  int16_t n8 = 0;
  int16_t n9 = 0;
  int32_t draws = 0;
  int32_t kills = 0;
  int32_t machine_value = 0;
  std::string emblem;
};

// Reads the row of one entry file; *err is set when the file could not be opened or read
// (the row then holds what was read: blank cells and zeros when nothing was).
RosterRow read_roster_row(const std::string& name, std::string* err);

// Appends the head, one row per entry (each row after the one before it is in the report, and
// before the next entry file is read), then the foot with an empty line.
void write_roster_table(const std::vector<std::string>& entry_names, ReportSink& report,
                        Diagnostics& diagnostics);

}  // namespace tova

#endif  // TOVA_REPORT_ROSTER_TABLE_H_
