// The file family: the file's bytes as a whole. An empty file, the encoding and line ends it
// is saved with, a file that fits the lines of an entry sheet nowhere, and the stray bytes of
// the lines that tova reads (a byte order mark, NUL bytes, an early 0x1A, lone first bytes of
// double-byte characters). One function per stage of the check that looks at the file.

#ifndef TOVA_CHECK_FAMILY_FILE_H_
#define TOVA_CHECK_FAMILY_FILE_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/file_encoding.h"
#include "check/finding.h"
#include "check/sheet.h"

namespace tova {

// The finding of an empty file, at its first line and column.
Finding empty_file_finding();

// The finding that names the encoding and line ends of original, detected as e, with the
// conversion to Shift-JIS and CR LF as its mend; *point is the byte it points at (the first
// CR alone for CR line ends, else the first byte).
Finding encoding_finding(const FileEncoding& e, const std::string& original, size_t* point);

// Where sheet index (from 1) of count of a saved message begins: its part, named.
Finding mail_sheet_place(const std::string& name, size_t index, size_t count);

// The finding of a file of which only `fitting` lines fit the lines of an entry.
Finding not_entry_sheet_finding(int fitting);

// Mends of the stray bytes of the sheet in Shift-JIS, on physical lines first_line to
// last_line, and a byte order mark at its start.
std::vector<Finding> file_mends(const Sheet& sheet, int first_line, int last_line);

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_FILE_H_
