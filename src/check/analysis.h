// The driver's one door to the analysis of a sheet (entry_check.h): what the driver prints
// and writes comes through these functions, so that the analysis can change behind them.

#ifndef TOVA_CHECK_ANALYSIS_H_
#define TOVA_CHECK_ANALYSIS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/entry_check.h"

namespace tova {

// A finding as the driver reports it, at its line and column in the file as it was read.
struct Reported {
  int line = 1;          // physical line, from 1
  int column = 1;        // byte of that line, from 1
  std::string code;      // the rule's stable name
  std::string message;   // UTF-8
  bool fixable = false;  // the mend is certain
  bool fixed = false;    // the file as written holds the mend
  std::string why_not;   // why it is not mended, when it is not
  size_t offset = 0;     // the mend: length bytes at offset become text
  size_t length = 0;
  std::string text;
};

struct Analysis {
  EntryCheck check;                // tova's reading of the sheet (its entry, roster, trace)
  std::vector<Reported> findings;  // in the order of their places in the file
  std::string mended;              // the bytes with every certain mend made
};

// The findings of the sheet's bytes, labelled label; mended is the bytes unchanged.
Analysis check_sheet(const std::string& bytes, const std::string& label);

// The findings of the sheet as it stands, each marked fixed when mended holds its mend, and
// the mended bytes, with check made of them.
Analysis fix_sheet(const std::string& bytes, const std::string& label);

// Line and column (from 1) of the byte at offset in bytes.
void place_of(const std::string& bytes, size_t offset, int* line, int* column);

}  // namespace tova

#endif  // TOVA_CHECK_ANALYSIS_H_
