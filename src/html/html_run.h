// tova-html's run: reads the entry sheets as tova reads them and writes START.html, the report
// as one self-contained web page, with tova-check's findings of each sheet under its entry.
// Each sheet is read once (at most what tova reads of it and a margin, as tova-check reads
// it); its roster row, its entry and its findings are all made from those bytes. The page is
// written whole at the end, replacing the page of an earlier run only when it is complete.

#ifndef TOVA_HTML_HTML_RUN_H_
#define TOVA_HTML_HTML_RUN_H_

#include <string>
#include <vector>

#include "check/check_run.h"
#include "process/check_files.h"
#include "process/command_words.h"

namespace tova {

// The page's name, in the current folder (beside the first sheet when Explorer started the
// program).
constexpr char kPagePath[] = "START.html";

// Runs tova-html on the words of its command line (after the program's name), reading the
// sheets through files, writing the page to page_path and messages to output. Returns the
// exit status as tova-check's: 0 when no sheet has findings, 1 when some do, 2 for a usage
// error, a sheet that cannot be read or a page that cannot be written. *page_written, when
// given, tells whether the page was written.
int run_html(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output,
             const std::string& page_path, bool* page_written = nullptr);

// run_html on argv in the user's locale, with the system's files, standard output and
// standard error.
int run_html(int argc, char** argv);

}  // namespace tova

#endif  // TOVA_HTML_HTML_RUN_H_
