// The forgiving reader: reads an entry sheet as the player meant it (full-width or half-width
// digits wherever a number stands, blanks, tabs and full-width commas around values, missing or
// extra quotes, thousands separators and units in the money line, brackets written with
// look-alikes or blanks inside, misspelt designation labels, sensor types in any case) and
// proposes, for each place where that reading differs from tova's, the sheet mended there.

#ifndef TOVA_CHECK_FORGIVING_READER_H_
#define TOVA_CHECK_FORGIVING_READER_H_

#include <vector>

#include "check/mend.h"
#include "check/sheet.h"

namespace tova {

// Mends of the whole file: a byte order mark, a sheet saved as UTF-8, NUL bytes, an early
// 0x1A, lone first bytes of double-byte characters.
std::vector<Mend> file_mends(const Sheet& sheet, int first_line, int last_line);

// Mends of the values of the entry lines; physical[i] is the physical line (from 0) that tova
// reads as entry line i, or -1 when it reads none whole there.
std::vector<Mend> value_mends(const Sheet& sheet, const std::vector<int>& physical);

}  // namespace tova

#endif  // TOVA_CHECK_FORGIVING_READER_H_
