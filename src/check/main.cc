// tova-check FILE...: says, per entry file, every problem that changes what tova reports.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/display.h"
#include "check/entry_check.h"
#include "check/json_report.h"
#include "check/output.h"
#include "check/rules.h"
#include "entry/entry_name.h"
#include "report/banner.h"

namespace {

constexpr char kUsage[] =
    "Usage: tova-check [OPTION]... FILE... [/w|/a]\n"
    "Check TOVA entry sheets: read each FILE as tova reads it and as the player meant it, and\n"
    "report, as FILE:LINE:COLUMN: CODE message, every place where the two readings part and\n"
    "tova's report of the sheet differs from the report of the sheet as meant: one finding per\n"
    "cause, with what tova will show and how to write it. LINE counts the file's lines from 1,\n"
    "COLUMN its bytes from 1. A last /w or /a (tova's option) is ignored.\n"
    "\n"
    "Rule families: file (encoding, NUL and 0x1A bytes), lines (missing, extra, split and long\n"
    "lines, the header), values (digits, separators, quotes, brackets, labels, sensor types,\n"
    "markers), report (names and designations longer than their columns, codes past Z).\n"
    "\n"
    "      --json        print one JSON object per file instead (JSON Lines): the findings, every\n"
    "                    field of the parsed entry and the figures tova derives from them\n"
    "      --list-rules  list the rules with a line on each and exit\n"
    "      --help        display this help and exit\n"
    "      --version     output version information and exit\n"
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
    } else if (!options_done && arg == "--list-rules") {
      tova::write_utf8(stdout, tova::rule_list());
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
    const tova::EntryCheck check = tova::check_entry(file.path, file.shown);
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
      text += shown + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
              f.code + " " + f.message + "\n";
    }
    tova::write_utf8(stdout, text);
  }
  if (unreadable) return 2;
  return any_findings ? 1 : 0;
}
