// tova-check FILE...: says, per entry file, every problem that changes what tova reports.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/display.h"
#include "check/entry_check.h"
#include "check/json_report.h"
#include "check/output.h"
#include "entry/entry_name.h"
#include "report/banner.h"

namespace {

constexpr char kUsage[] =
    "Usage: tova-check [OPTION]... FILE... [/w|/a]\n"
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

int usage_error(const char* message, const std::string& argument) {
  tova::write_utf8(stderr, std::string("tova-check: ") + message + " '" + argument +
                               "'\nTry 'tova-check --help' for more information.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool utf8_locale = tova::set_up_locale();
  bool json = false;
  bool options_done = false;
  std::vector<tova::EntryName> files;
  for (const tova::EntryName& word : tova::command_line_names(argc, argv, utf8_locale)) {
    const std::string& arg = word.path;
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && arg == "--help") {
      tova::write_utf8(stdout, kUsage);
      return 0;
    } else if (!options_done && arg == "--version") {
      const std::string version = tova::version_text();
      tova::write_utf8(stdout, "tova-check (TOVA) " + version +
                                   "\nChecks entry sheets with the loader and parsers of tova " +
                                   version + ".\n");
      return 0;
    } else if (!options_done && arg == "--json") {
      json = true;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return usage_error("unrecognized option", tova::to_display(word.shown));
    } else {
      files.push_back(word);
    }
  }
  // A last /w or /a is tova's option: the game master's tova command line checks as it is.
  if (!files.empty() && (files.back().path == "/w" || files.back().path == "/a")) files.pop_back();
  if (files.empty()) {
    tova::write_utf8(
        stderr,
        "tova-check: missing file operand\nTry 'tova-check --help' for more information.\n");
    return 2;
  }

  bool any_findings = false;
  bool unreadable = false;
  for (const tova::EntryName& file : files) {
    const tova::EntryCheck check = tova::check_entry(file.path);
    const std::string shown = tova::to_display(file.shown);
    if (!check.readable) {
      unreadable = true;
      tova::write_utf8(stderr,
                       "tova-check: cannot read entry file '" + shown + "': " + check.error + "\n");
    }
    any_findings = any_findings || !check.findings.empty();
    if (json) {
      tova::write_utf8(stdout, tova::entry_json(file.shown, check) + "\n");
      continue;
    }
    std::string text;
    for (const tova::Finding& f : check.findings) {
      text += shown + ":" + std::to_string(f.line) + ": " + f.message + "\n";
    }
    tova::write_utf8(stdout, text);
  }
  if (unreadable) return 2;
  return any_findings ? 1 : 0;
}
