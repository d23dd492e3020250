// Helpers of tova-check's tests: the session the in-process tests share, tova's report of a
// sheet, and findings written out for comparison and for failure messages.

#ifndef TOVA_TESTS_CHECK_UTIL_H_
#define TOVA_TESTS_CHECK_UTIL_H_

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/finding.h"

namespace tova {
namespace test {

// One session for the in-process tests, as one run of tova-check keeps one for all its sheets.
CheckSession& Session();

// tova's report of a sheet labelled RSK01.TXT, as the checker compares it.
std::string Report(const std::string& bytes);

// The findings, one a line: "LINE:COLUMN: CODE [fixable]  MESSAGE".
std::string Places(const std::vector<Finding>& findings);

// tova's report of the sheet as the real tova writes it, what the game master gets: START.txt
// of `tova RSK01.TXT /w` in a directory of its own.
std::string ReportOf(const std::string& bytes);

// Each finding that tova-check printed in out for file, without its message:
// "LINE:COLUMN: CODE".
std::vector<std::string> PlacesIn(const std::string& out, const std::string& file);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_CHECK_UTIL_H_
