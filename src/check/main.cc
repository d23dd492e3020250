// tova-check FILE...: says, per entry file, every problem that changes what tova reports.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/display.h"
#include "check/entry_check.h"
#include "check/json_report.h"
#include "report/banner.h"

namespace {

constexpr char kUsage[] =
    "Usage: tova-check [OPTION]... FILE...\n"
    "Check TOVA entry sheets: load and parse each FILE exactly as tova does and report, one\n"
    "finding per line as FILE:LINE: message, everything that makes tova show something other\n"
    "than the sheet seems to say (shifted or missing values, cut names, unread digits, lines\n"
    "pushed down, unrecognised markers).\n"
    "\n"
    "      --json     print one JSON object per file instead (JSON Lines): the findings, every\n"
    "                 field of the parsed entry and the figures tova derives from them\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "Exit status: 0 if no file has findings, 1 if some do, 2 for a usage error or a file that\n"
    "cannot be read.\n";

int usage_error(const char* message, const char* argument) {
  std::fprintf(stderr, "tova-check: %s '%s'\nTry 'tova-check --help' for more information.\n",
               message, argument);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool json = false;
  bool options_done = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!options_done && arg == "--version") {
      const std::string version = tova::version_text();
      std::printf(
          "tova-check (TOVA) %s\nChecks entry sheets with the loader and parsers of tova %s.\n",
          version.c_str(), version.c_str());
      return 0;
    } else if (!options_done && arg == "--json") {
      json = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return usage_error("unrecognized option", argv[i]);
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fputs("tova-check: missing file operand\nTry 'tova-check --help' for more information.\n",
               stderr);
    return 2;
  }

  bool any_findings = false;
  bool unreadable = false;
  for (const std::string& file : files) {
    const tova::EntryCheck check = tova::check_entry(file);
    if (!check.readable) {
      unreadable = true;
      std::fprintf(stderr, "tova-check: cannot read entry file '%s': %s\n", file.c_str(),
                   check.error.c_str());
    }
    any_findings = any_findings || !check.findings.empty();
    if (json) {
      std::printf("%s\n", tova::entry_json(file, check).c_str());
      continue;
    }
    const std::string shown = tova::to_display(file);
    for (const tova::Finding& f : check.findings) {
      std::printf("%s:%d: %s\n", shown.c_str(), f.line, f.message.c_str());
    }
  }
  if (unreadable) return 2;
  return any_findings ? 1 : 0;
}
