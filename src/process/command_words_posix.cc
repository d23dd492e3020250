#include "process/command_words.h"

#include <utility>

#include "process/encoding.h"

namespace tova {

namespace {

bool has_non_ascii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The folder part of a path, up to its last slash. Valid for the Shift-JIS form too: no second
// byte of a double-byte character is a slash.
std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

EntryName report_file_name(const ReportPlace& report, const std::vector<EntryName>& entries) {
  if (!report.beside_first_entry || entries.empty()) return {report.name, report.name};
  return {folder_of(entries[0].path) + report.name, folder_of(entries[0].shown) + report.name};
}

// The shell has expanded the patterns: the report is named only where the user's pattern
// named it, and tova says so.
std::vector<EntryName> command_line_names(int argc, char** argv, bool utf8_locale,
                                          const ReportPlace&) {
  std::vector<EntryName> names;
  names.reserve(argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  for (int i = 1; i < argc; ++i) {
    names.push_back({argv[i], argv[i]});
    EntryName& name = names.back();
    std::string sjis;
    if (utf8_locale && has_non_ascii(name.path) && utf8_to_sjis(name.path, &sjis)) {
      name.shown = std::move(sjis);
    }
  }
  return names;
}

}  // namespace tova
