// The lines family: the lines of the sheet as a whole. Lines longer than tova reads as one,
// and the line structure: the alignment of least cost of the lines to the entry lines, each
// block of lines left out or extra, each line broken in two and each two lines exchanged one
// mend, a weapon slot's four lines in another order one mend for the slot (lines_slots.h), two
// lines joined into one, a header without its second line or with its marker misspelt, a
// second sheet (not a copy of the first: a sheet pasted twice is read as meant).

#ifndef TOVA_CHECK_FAMILY_LINES_H_
#define TOVA_CHECK_FAMILY_LINES_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/line_shapes.h"
#include "check/sheet.h"
#include "entry/entry_file.h"

namespace tova {

// Lines longer than tova reads in one (kLongestLineRead): each cut to its first bytes
// (never mended).
std::vector<Finding> long_line_mends(const std::string& base);

// A sheet with a blank line after each of its lines (saved double-spaced): the finding whose
// mend removes every second line, with the sheet it gives in *undoubled; false when sheet is
// not such a sheet.
bool double_spaced(const Sheet& sheet, Finding* found, std::string* undoubled);

struct LineFindings {
  std::vector<Finding> mends;  // in the order of their offsets, judged together
  bool second_sheet = false;   // and then the finding of a second sheet, reported as it is
  Finding second;
};

// The family's entry point for the line structure of sheet, whose shapes are shapes and of
// which tova drops the first `first` lines as a header; aligned is its alignment from there.
// file is the file as it stands: a block pasted twice is seen only on it.
LineFindings line_findings(CheckSession& session, const Sheet& sheet,
                           const std::vector<LineShape>& shapes, size_t first,
                           const Alignment& aligned, const std::string& file);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_LINES_H_
