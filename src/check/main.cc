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
#include "check/sheet_file.h"
#include "check/unified_diff.h"
#include "entry/entry_name.h"
#include "report/banner.h"
#include "report/pilot_sheet.h"

namespace {

// --help prints this text through write_utf8. The options and exit statuses it names are the ones
// main tests for and returns, so a change to main's option chain or return values needs the same
// change here.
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
    "      --fix         mend each FILE's findings whose mend is certain, in place: the file\n"
    "                    is rewritten through a temporary file, the original kept as FILE.orig;\n"
    "                    the findings left are printed with why they were not mended\n"
    "      --no-backup   with --fix, keep no FILE.orig\n"
    "      --diff        print, in UTF-8, the unified diff of what --fix would change\n"
    "      --list-rules  list the rules with a line on each and exit\n"
    "      --help        display this help and exit\n"
    "      --version     output version information and exit\n"
    "\n"
    "Exit status: 0 if no file has findings (after --fix: none left), 1 if some do, 2 for a\n"
    "usage error or a file that cannot be read or written.\n";

// Reports on stderr and returns the exit status 2 instead of exiting, so main must return its
// result. The argument goes into the message as given, so main passes it through to_display first.
int usage_error(const char* message, const std::string& argument) {
  tova::write_utf8(stderr, std::string("tova-check: ") + message + " '" + argument +
                               "'\nTry 'tova-check --help' for more information.\n");
  return 2;
}

}  // namespace

// "FILE:LINE:COLUMN: CODE message", with its line end.
std::string finding_line(const std::string& shown, const tova::Finding& f,
                         const std::string& tail) {
  // The tail goes between the message and the line end, so a caller that passes one begins it with
  // its own blank, as in " [fixed]".
  return shown + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + tova::rule_code_text(f.code) +
         " " + f.message + tail + "\n";
}

// --fix and --diff set the same variable, so the later one on the command line wins. --json is a
// separate flag and combines with each mode.
enum class Mode { kCheck, kFix, kDiff };

int main(int argc, char** argv) {
  // Must run before the arguments are read, because command_line_names takes its result.
  const bool utf8_locale = tova::set_up_locale();
  bool json = false;
  bool keep_original = true;
  Mode mode = Mode::kCheck;
  bool options_done = false;
  std::vector<tova::EntryName> files;
  for (const tova::EntryName& word : tova::command_line_names(argc, argv, utf8_locale)) {
    const std::string& arg = word.path;
    // Only the first "--" is dropped. After it every word is an operand, so a file named "--json"
    // can be given, and so can a second "--".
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
    } else if (!options_done && arg == "--fix") {
      mode = Mode::kFix;
    } else if (!options_done && arg == "--diff") {
      mode = Mode::kDiff;
    } else if (!options_done && arg == "--no-backup") {
      keep_original = false;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" does not come here: its size is 1, so it is taken as a file name.
      return usage_error("unrecognized option", tova::to_display(word.shown));
    } else {
      files.push_back(word);
    }
  }
  // A last /w or /a is tova's option: the game master's tova command line checks as it is.
  if (!files.empty() && (files.back().path == "/w" || files.back().path == "/a")) files.pop_back();
  // Tested after the last /w or /a is taken off, so "tova-check /w" alone is a missing operand
  // too.
  if (files.empty()) {
    tova::write_utf8(
        stderr,
        "tova-check: missing file operand\nTry 'tova-check --help' for more information.\n");
    return 2;
  }

  bool any_findings = false;
  // Kept apart from any_findings so that one bad file does not stop the others from being checked,
  // yet still decides the exit status.
  bool failed = false;
  for (const tova::EntryName& file : files) {
    const std::string shown = tova::to_display(file.shown);
    std::string bytes;
    std::string err;
    if (!tova::read_sheet(file.path, &bytes, &err)) {
      failed = true;
      tova::write_utf8(stderr, "tova-check: cannot read entry file '" + shown + "': " + err + "\n");
      if (json) {
        // With --json an unreadable file still gets its object on stdout, so the output keeps one
        // line per file named.
        tova::EntryCheck unreadable;
        unreadable.readable = false;
        unreadable.error = err;
        tova::write_utf8(stdout, tova::entry_json(file.shown, unreadable) + "\n");
      }
      continue;
    }
    const std::string label = tova::file_label(file.shown);
    const tova::EntryCheck check = tova::check_entry_bytes(bytes, label);
    // Starts as a copy, so that without --fix or --diff, where fixed_bytes is not called, it
    // equals check.
    tova::EntryCheck after = check;
    const std::string fixed =
        mode == Mode::kCheck ? bytes : tova::fixed_bytes(bytes, label, &after);
    // A sheet that the mends leave byte for byte the same is not written at all, so no FILE.orig
    // is made for it either.
    bool rewritten = mode == Mode::kFix && fixed != bytes;
    if (rewritten && !tova::replace_sheet(file.path, fixed, bytes, keep_original, &err)) {
      rewritten = false;
      failed = true;
      tova::write_utf8(stderr,
                       "tova-check: cannot write '" + shown + "', left as it was: " + err + "\n");
      // The file still holds its old bytes, so the findings left are the ones found at first.
      after = check;
    }
    if (json) {
      // The object describes the sheet as it was read, even with --fix; only the exit status below
      // looks at what is left after the mends.
      tova::write_utf8(stdout, tova::entry_json(file.shown, check) + "\n");
      any_findings = any_findings || !(mode == Mode::kFix ? after : check).findings.empty();
      continue;
    }
    std::string text;
    if (mode == Mode::kDiff) {
      text = tova::unified_diff(shown, bytes, fixed);
      // --diff writes nothing to the file, so its findings all still count, even those the diff
      // would mend.
      any_findings = any_findings || !check.findings.empty();
    } else if (rewritten) {
      for (const tova::Finding& f : check.findings) {
        bool left = false;
        for (const tova::Finding& a : after.findings) {
          // A finding counts as left when the mended sheet shows the same code at the same line
          // and column.
          left = left || (a.code == f.code && a.line == f.line && a.column == f.column);
        }
        // A finding that is gone without a mend of its own is not printed as fixed.
        if (f.fixable && !left) text += finding_line(shown, f, " [fixed]");
      }
      for (const tova::Finding& f : after.findings) {
        // A finding may be left without a reason of its own; the general one stands in, so that
        // each finding left says why.
        const std::string why =
            f.why_not.empty() ? "mending it would bring in a fault of another kind" : f.why_not;
        text += finding_line(shown, f, " [not mended: " + why + "]");
      }
      any_findings = any_findings || !after.findings.empty();
    } else {
      for (const tova::Finding& f : check.findings) {
        // Reached with --fix when no mend changed the file or the write failed; a finding without
        // a reason is then printed plain.
        const bool note = mode == Mode::kFix && !f.why_not.empty();
        text += finding_line(shown, f, note ? " [not mended: " + f.why_not + "]" : "");
      }
      any_findings = any_findings || !check.findings.empty();
    }
    tova::write_utf8(stdout, text);
  }
  // A failure outranks findings: with one unreadable file and one that has findings, the status is
  // 2, not 1.
  if (failed) return 2;
  return any_findings ? 1 : 0;
}
