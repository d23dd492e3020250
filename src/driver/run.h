// The run: the command line, the report's banner, the console messages, then the two passes
// over the entry files: the roster reads its rows from all of them, then every entry in
// command-line order is loaded, parsed, rated and written as its block.

#ifndef TOVA_DRIVER_RUN_H_
#define TOVA_DRIVER_RUN_H_

#include <cstdio>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/report_file.h"
#include "process/command_words.h"
#include "process/console.h"

namespace tova {

// Writes the whole report for the entry files named in entry_names to report: the banner, the
// roster, then every entry's block, and flushes it. Echoes the names and their count to
// console.
void write_report(const std::vector<EntryName>& entry_names, ReportSink& report, Console& console,
                  Diagnostics& diagnostics);

// Runs tova on the words of its command line, writing the report to START.txt where place says
// (the current folder, or the folder of the first entry file, which the console then names),
// the console messages to console and failures to diagnostics. Returns the exit status: 0, 1
// when an entry file or the report failed, 2 without entry files.
int run(std::vector<EntryName> words, const ReportPlace& place, Console& console,
        Diagnostics& diagnostics);

// run on argv (argv[0] the program name) in the user's locale, with standard output and
// standard error. Started from Explorer (a window of its own) it writes the report beside the
// first entry file and waits for Enter at the end.
int run(int argc, char** argv);

}  // namespace tova

#endif  // TOVA_DRIVER_RUN_H_
