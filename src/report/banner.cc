/*
 * Formats the version with two decimals and appends the banner in either line end.
 */
#include "report/banner.h"

namespace tova {

std::string version_text() { return format_real(kVersion, 2); }

template <LineEnd E>
void write_banner(TextBuffer& out) {
  append_format<E>(out, REPORT_FORMAT("T O V A Ver%s\n\n"), version_text());
}

// The template's body is visible only here, so both line ends are instantiated here.
template void write_banner<LineEnd::kLf>(TextBuffer&);
template void write_banner<LineEnd::kCrLf>(TextBuffer&);

void write_banner(std::string* out) {
  TextBuffer text(out);
  write_banner<LineEnd::kLf>(text);
}

}  // namespace tova
