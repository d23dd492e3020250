// The edits of a sheet's line structure that could stand for a mend of its lines: what the
// judge of mends weighs a mend against, each with how a game master is told of it.

#ifndef TOVA_CHECK_LINE_EDITS_H_
#define TOVA_CHECK_LINE_EDITS_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/sheet.h"

namespace tova {

// An edit of the line structure that could stand for a mend, and how a game master is told
// of it.
struct Alternative {
  Finding edit;
  std::string what;
  int slack = 0;  // how much worse than the mend it may fit and still count as fitting as well
};

// The edits of the line structure near physical line p of sheet: k lines (and one line)
// removed, k empty lines (and one) put in, two lines joined, two lines exchanged, a line
// broken in two before a quoted value that follows another value with no comma between
// (5000,500"鈴木翔": two lines that arrived joined).
std::vector<Alternative> alternatives_near(const Sheet& sheet, size_t p, size_t k);

// The blocks of k lines with text anywhere in sheet that it holds twice: a block pasted a
// second time may stand far from the lines a mend removes.
std::vector<Alternative> repeated_blocks(const Sheet& sheet, size_t k);

}  // namespace tova

#endif  // TOVA_CHECK_LINE_EDITS_H_
