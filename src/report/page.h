// START.html, the report as a web page: one more writer of the report, fed the same entry
// record and ratings as the text writers and showing every figure as START.txt shows it (the
// cells of report/weapon_tables.h, the figures of report/pilot_sheet.h), in UTF-8 and escaped.
// Besides the report it shows, per sheet, what tova-check finds in it and tova's message for a
// sheet it reads as an empty entry. The page's layout is report/page_template.cc's.

#ifndef TOVA_REPORT_PAGE_H_
#define TOVA_REPORT_PAGE_H_

#include <string>
#include <vector>

#include "entry/entry_record.h"
#include "entry/roster_row.h"

namespace tova {

// One finding as the page shows it: place, rule code and message (UTF-8).
struct PageFinding {
  int line = 0;
  int column = 0;
  std::string code;
  std::string message;
};

// What the page shows of a sheet besides its entry: its name as given (Shift-JIS), tova's
// message (UTF-8) when tova reads it as an empty entry, and its findings.
struct PageSheet {
  std::string name;
  std::string unreadable;
  std::vector<PageFinding> findings;
};

// Appends to *out the page's head and banner.
void write_page_head(std::string* out);

// Appends to *out the roster's head, the row of entry k, and the roster's foot.
void write_page_roster_head(std::string* out);
void write_page_roster_row(int k, const RosterRow& row, const PageSheet& sheet, std::string* out);
void write_page_roster_foot(std::string* out);

// Appends to *out the section of entry k, a rated entry: its title with the owner and pilot
// of its roster row (as the roster shows them), tova's note, its pilot sheet, its two weapon
// tables, the charts of its grades, its findings and the link back to the roster.
void write_page_entry(int k, const PageSheet& sheet, const RosterRow& row,
                      const EntryRecord& entry, std::string* out);

// Appends to *out the page's end.
void write_page_end(std::string* out);

}  // namespace tova

#endif  // TOVA_REPORT_PAGE_H_
