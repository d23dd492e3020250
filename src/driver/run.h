// The run: the command line, the report's banner, the console messages, the roster, and for
// every entry in command-line order its loading, parsing, ratings and report block.

#ifndef TOVA_DRIVER_RUN_H_
#define TOVA_DRIVER_RUN_H_

#include <cstdio>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/entry_file.h"
#include "driver/report_file.h"
#include "entry/entry_record.h"

namespace tova {

// Parses a loaded line table into entry and computes its ratings, in the fixed order pilot,
// machine, weapon slots, stance and TR, designations, class, figures. Every field of entry is
// written, so nothing of an entry parsed before into the same record remains (the record's
// storage is reused). The parsers cut the lines in place, so the table serves one call.
void parse_entry(LineTable& lines, EntryRecord& entry);

// parse_entry into a fresh record.
EntryRecord parse_entry(LineTable& lines);

// Appends the pilot sheet and both weapon tables of entry number k, read from entry_name.
void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       ReportSink& report);

// Writes the whole report for the entry files named in entry_names to report: the banner
// (emptying the report first when empty_report is set), the roster, then every entry's
// block. Echoes the names and their count to console.
void write_report(const std::vector<std::string>& entry_names, bool empty_report,
                  ReportSink& report, std::FILE* console, Diagnostics& diagnostics);

// Runs tova on argv (argv[0] the program name), writing the report to START.txt in the
// current directory, the console messages to console and failures to diagnostics. Returns
// the exit status: 0, 1 when an entry file or the report failed, 2 without entry files.
int run(int argc, char** argv, std::FILE* console, Diagnostics& diagnostics);

// run with standard output and standard error.
int run(int argc, char** argv);

}  // namespace tova

#endif  // TOVA_DRIVER_RUN_H_
