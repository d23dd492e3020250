// The report's first lines: the program's name and version, then an empty line.

#ifndef TOVA_REPORT_BANNER_H_
#define TOVA_REPORT_BANNER_H_

#include <string>

#include "report/format.h"

namespace tova {

// The version that the banner shows (as "Ver1.33") and that the programs name.
constexpr double kVersion = 1.33;

// The version as text, "1.33".
std::string version_text();

// Appends to *out the banner "T O V A Ver1.33" and an empty line.
void write_banner(std::string* out);

// The same in line end E.
template <LineEnd E>
void write_banner(TextBuffer& out);

}  // namespace tova

#endif  // TOVA_REPORT_BANNER_H_
