// The roster: one table with a row per entry (number, owner, pilot, battle record, machine
// value, emblem), written after the banner and before the first pilot sheet. Its rows come
// from the roster's own reading of the entry files (entry/roster_row.h).

#ifndef TOVA_REPORT_ROSTER_TABLE_H_
#define TOVA_REPORT_ROSTER_TABLE_H_

#include <string>

#include "entry/roster_row.h"
#include "report/format.h"

namespace tova {

// Appends to *out the roster's head: a border line, the column heads, a border line.
void write_roster_head(std::string* out);

// Appends to *out the row of entry number k.
void write_roster_row(int k, const RosterRow& row, std::string* out);

// Appends to *out the roster's foot: a border line and an empty line.
void write_roster_foot(std::string* out);

// The same three in line end E.
template <LineEnd E>
void write_roster_head(TextBuffer& out);
template <LineEnd E>
void write_roster_row(int k, const RosterRow& row, TextBuffer& out);
template <LineEnd E>
void write_roster_foot(TextBuffer& out);

}  // namespace tova

#endif  // TOVA_REPORT_ROSTER_TABLE_H_
