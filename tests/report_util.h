// Helpers of the end-to-end tests of tova: runs of the real binary, the expected files in
// tests/data, and reports cut into their parts and renumbered.

#ifndef TOVA_TESTS_REPORT_UTIL_H_
#define TOVA_TESTS_REPORT_UTIL_H_

#include <string>
#include <vector>

#include "test_util.h"

namespace tova {
namespace test {

// Runs tova in dir with args; see RunProgram for file_size_limit.
ProgramResult RunTova(const ScratchDir& dir, const std::vector<std::string>& args,
                      long file_size_limit = 0);

// The report text of a UTF-8 fixture as START.txt holds it: Shift-JIS with CR LF.
std::string ReportBytes(const std::string& utf8);

// The rule above and below the roster's head and rows.
inline constexpr char kRule[] =
    "+---+--------------+----------------+-------------------+-----+------+\r\n";

// The report of a run without entries: the banner, the roster's head and no row.
std::string EmptyRosterReport();

// tova's console line that counts the entries, for n of them.
std::string CountLine(int n);

// The locales the byte-for-byte tests run under: redirected output and ASCII names are the
// same bytes in both.
inline const char* const kLocales[] = {"C", "C.UTF-8"};

// A report cut into its parts: everything before the first roster row (banner and head),
// the roster rows, the foot, and the entry blocks, each starting with its sheet title.
struct ReportParts {
  std::string head;
  std::vector<std::string> rows;
  std::string foot;
  std::vector<std::string> blocks;
};

ReportParts SplitReport(const std::string& report);

// block (an entry block of the report) as entry number k read from a file labelled label.
std::string Renumbered(const std::string& block, int k, const std::string& label);

// row (a roster row of the report) as the row of entry number k.
std::string Renumbered(const std::string& row, int k);

// The report of one run of tova on the single file name in dir, made afresh.
std::string ReportOfOne(const ScratchDir& dir, const std::string& name);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_REPORT_UTIL_H_
