// The fault tables' rows and what each is held to: a sheet that differs from the example
// RSK01.TXT by one fault, which changes tova's report of it. The checker finds it once, by its
// rule, at its line and column, in English and in Japanese; where the mend is certain --fix
// makes it, nothing else changes, tova's report is the example's again and the mended sheet
// has no finding left; where it is not, the sheet is left as it was and the reason is said.
// The tables stand by family of rules in check_faults_test.cc and check_faults_values_test.cc.

#ifndef TOVA_TESTS_CHECK_FAULTS_H_
#define TOVA_TESTS_CHECK_FAULTS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/rules.h"

namespace tova {
namespace faults {

// A sheet with one fault, and the place its finding points at.
struct Fixture {
  std::string bytes;
  int line = 0;     // of the file, from 1
  int column = 0;   // byte of the line, from 1
  int edited = -1;  // the entry line (0-based) the fault replaced, when it is an edit of one line
  std::string text = "";  // that line's new text, UTF-8
};

// The example with entry line `line` (0-based) replaced by the UTF-8 text; the finding points
// at the first `at` in the line.
Fixture Edit(int line, const std::string& text, const std::string& at);

// A sheet written out whole, its finding at line:column.
Fixture Bytes(const std::string& bytes, int line, int column);

// The example's lines with `remove` lines from `at` (0-based) replaced by `insert`.
std::string Edited(size_t at, size_t remove, const std::vector<std::string>& insert);

struct FaultRow {
  const char* what;
  Fixture sheet;
  RuleCode code;
  bool fixable;
  // Not fixable: words of the reason --fix gives for leaving the mend ("" where any reason does).
  std::string why = "";
  // Fixable: the bytes --fix makes of the sheet, where they are not known otherwise.
  std::string mended = "";
  // Fixable: the sheet whose report the mend gives, where it is not the example.
  std::string restores = "";
};

// The row's sheet through the checker and --fix, in English and in Japanese: its one finding,
// at its place and by its rule, mended where it is certain and left with its reason where not.
void ExpectFoundOnce(const FaultRow& row);

}  // namespace faults
}  // namespace tova

#endif  // TOVA_TESTS_CHECK_FAULTS_H_
