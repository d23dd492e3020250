// What tova's report shows of an entry sheet, to compare the sheet as it stands with the
// sheet as the player meant it: a finding is real only where the two reports differ.

#ifndef TOVA_CHECK_COMPARISON_H_
#define TOVA_CHECK_COMPARISON_H_

#include <cstddef>
#include <string>

#include "entry/entry_file.h"

namespace tova {

// The roster row and the block (pilot sheet and both weapon tables) that tova writes for an
// entry file with these bytes, labelled label, as its entry number 1 (Shift-JIS, "\n" line
// ends).
std::string report_projection(const std::string& bytes, const std::string& label);

class CheckSession;

// A report kept by a check session, under the written key of all it depends on.
struct RememberedReport {
  bool made = false;
  size_t hash = 0;  // of key
  std::string key;
  std::string report;
  size_t size() const { return key.size() + report.size(); }
};

// report_projection, remembered by the session for the last sheets asked about: the stages of a
// check ask for a sheet's report more than once, and each round of --fix checks a sheet whose
// report the round before has made. The reference holds until the next report is asked for.
const std::string& remembered_projection(CheckSession& session, const std::string& bytes,
                                         const std::string& label);

// The bytes of the keys and reports that the session holds for remembered_projection: at most
// 16 MB and one sheet with its report more.
size_t remembered_bytes(CheckSession& session);

// The first line where two projections differ, as 「shown」 (UTF-8, trailing blanks dropped),
// with the line the other one has: "the report shows 「…」 instead of 「…」". Empty when they
// are the same.
std::string first_difference(const std::string& shown, const std::string& meant);

}  // namespace tova

#endif  // TOVA_CHECK_COMPARISON_H_
