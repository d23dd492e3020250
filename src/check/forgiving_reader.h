// The forgiving reader: reads an entry sheet as the player meant it (full-width or half-width
// digits wherever a number stands, blanks, tabs and full-width commas around values, missing,
// extra or look-alike quotes, thousands separators and units in the money line, brackets
// written with look-alikes or blanks inside, misspelt designation labels, sensor types in any
// case) and proposes, for each place where that reading differs from tova's, the sheet mended
// there. Beside these recognised mistakes it judges every value by its kind (the generic value
// rule) and the figures against each other (the contradictions).

#ifndef TOVA_CHECK_FORGIVING_READER_H_
#define TOVA_CHECK_FORGIVING_READER_H_

#include <string>
#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "entry/entry_record.h"

namespace tova {

// Mends of the whole file's bytes in Shift-JIS: a byte order mark, NUL bytes, an early 0x1A,
// lone first bytes of double-byte characters, on physical lines first_line to last_line.
std::vector<Finding> file_mends(const Sheet& sheet, int first_line, int last_line);

// Mends of the values of the entry lines; physical[i] is the physical line (from 0) that tova
// reads as entry line i, or -1 when it reads none whole there.
std::vector<Finding> value_mends(const Sheet& sheet, const std::vector<int>& physical);

// The generic value rule: every value tova reads that is not of its kind, and no recognised
// mistake of `known` stands on, is a finding that says what tova reads; none has a mend.
std::vector<Finding> kind_findings(const Sheet& sheet, const std::vector<int>& physical,
                                   const std::vector<Finding>& known);

// What tova prints as written but the game cannot mean: values longer than the format allows,
// a stance split that is not 100, more wins (or wins and draws) than battles, negative figures
// where the format has none. entry is tova's reading of the sheet. Never mended.
std::vector<Finding> contradictions(const Sheet& sheet, const std::vector<int>& physical,
                                    const EntryRecord& entry);

// The value's meaning as a mend must keep it: its digits in order (of either width, without
// separators, blanks and units) when it holds digits, else its text without blanks and
// quoting (ASCII or look-alike quotes and brackets) at either end.
std::string value_meaning(const std::string& sjis);

// The meaning of a bracketed value: without the brackets, quotes and blanks (of any look)
// around it.
std::string bracketed_meaning(const std::string& sjis);

}  // namespace tova

#endif  // TOVA_CHECK_FORGIVING_READER_H_
