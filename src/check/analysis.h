// The driver's one door to the analysis of a sheet (entry_check.h): what the driver prints
// and writes comes through these functions, so that the analysis can change behind them.

#ifndef TOVA_CHECK_ANALYSIS_H_
#define TOVA_CHECK_ANALYSIS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/entry_check.h"

namespace tova {

struct Analysis {
  EntryCheck check;                // tova's reading of the sheet (its entry, roster, trace)
  std::vector<Finding> findings;   // in the order of their places in the file
  std::string mended;              // the bytes with every certain mend made
};

// The findings of the sheet's bytes, labelled label; mended is the bytes unchanged.
Analysis check_sheet(CheckSession& session, const std::string& bytes, const std::string& label);

// The findings of the sheet as it stands, each marked fixed when mended holds its mend, and
// the mended bytes, with check made of them.
Analysis fix_sheet(CheckSession& session, const std::string& bytes, const std::string& label);

// Line and column (from 1) of the byte at offset in bytes.
void place_of(const std::string& bytes, size_t offset, int* line, int* column);

}  // namespace tova

#endif  // TOVA_CHECK_ANALYSIS_H_
