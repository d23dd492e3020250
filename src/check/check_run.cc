/*
 * Takes tova-check from its command line to its exit status. The words are sorted into options and
 * sheets; then each sheet in turn is inspected, read, analysed, with --fix put back mended, and
 * reported. Control runs from run_check(argc, argv), which sets up the locale and the streams,
 * through guarded() to run_words(), which fills a CheckCommand, and on to Run, which works through
 * its files. The disk and the streams are reached through CheckFiles and CheckOutput, which the
 * caller supplies. A sheet that cannot be read or written is noted and the next one still has its
 * turn, while an exception ends the whole run.
 */
#include "check/check_run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "check/analysis.h"
#include "check/display.h"
#include "check/family/reading.h"
#include "check/json_report.h"
#include "check/rules.h"
#include "check/sheet_file.h"
#include "check/unified_diff.h"
#include "process/console.h"
#include "process/console_window.h"
#include "process/encoding.h"
#include "process/exit_status.h"
#include "process/program_words.h"
#include "process/reason.h"
#include "process/translation.h"
#include "process/user_locale.h"
#include "report/banner.h"
#include "report/pilot_sheet.h"

namespace tova {

namespace {

// --help: what tova-check does, then the rule families (made from the rule table), then the
// options.
constexpr char kUsage[] = N_(
    "Usage: tova-check [OPTION]... FILE... [/w|/a]\n"
    "Check TOVA entry sheets: read each FILE as tova reads it and as the player\n"
    "meant it, and report, as FILE:LINE:COLUMN: CODE message, every place where the\n"
    "two readings part and tova's report of the sheet differs from the report of the\n"
    "sheet as meant: one finding per cause, with what tova will show and how to\n"
    "write it. LINE counts the file's lines from 1, COLUMN its bytes from 1. A last\n"
    "/w or /a (tova's option) is ignored.\n");
constexpr char kOptions[] = N_(
    "      --json        print one JSON object per file instead (JSON Lines): the\n"
    "                    findings, every field of the parsed entry and the figures\n"
    "                    tova derives from them\n"
    "      --fix         mend each FILE's findings whose mend is certain, in place:\n"
    "                    the file is rewritten through a temporary file, the\n"
    "                    original kept as FILE.orig (FILE.orig.1, .2, ... when one\n"
    "                    is there); each mend is printed [fixed], the findings left\n"
    "                    with why they were not mended; only regular files that may\n"
    "                    be written, under one name, are mended\n"
    "      --no-backup   with --fix, keep no FILE.orig\n"
    "      --diff        print, in UTF-8, the unified diff of what --fix would\n"
    "                    change\n"
    "      --list-rules  list the rules with what each finds and exit\n"
    "      --help        display this help and exit (on Windows also /?)\n"
    "      --version     output version information and exit\n"
    "\n"
    "Exit status: 0 if no file has findings (after --fix: none left), 1 if some do,\n"
    "2 for a usage error, a file that cannot be read or written, or output that\n"
    "cannot be written.\n");

// Prints text alone (--help and the like); kExitOk, or kExitCheckFailure when it cannot be
// written.
int print_only(CheckOutput& output, const std::string& text) {
  output.out(text);
  std::string why;
  // out() gives no result, so a failed write shows only here, once everything has been pushed out.
  // Without this check a help text lost on a full disk would still exit with kExitOk.
  if (output.finish(&why)) return kExitOk;
  output.err("tova-check: " + tr_format("cannot write to standard output: {1}", {why}) + "\n");
  return kExitCheckFailure;
}

// Only builds the text; the caller prints it to the error stream and returns kExitUsage.
std::string usage_error(const std::string& message) {
  return "tova-check: " + message + "\n" + tr("Try 'tova-check --help' for more information.") +
         "\n";
}

// "FILE:LINE:COLUMN: CODE message", with the other place of a contradiction, its tail and
// line end.
std::string finding_line(const std::string& shown, const Finding& f, const std::string& tail) {
  // An other_line of 0 means there is no second place. With other_line 14 and other_column 1 this
  // is " (and at 14:1)"; the leading space belongs to the piece, so nothing is left behind when it
  // is empty.
  const std::string other =
      f.other_line > 0 ? " " + tr_format("(and at {1}:{2})", {std::to_string(f.other_line),
                                                              std::to_string(f.other_column)})
                       : std::string();
  return shown + ":" + std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
         rule_code_text(f.code) + " " + f.message + other + tail + "\n";
}

// Translated, with its article, because it is set into the sentence "'{1}' is {2}, not a regular
// file". kind_reason() gives the untranslated counterpart for the JSON line, so a new FileKind
// needs a case in both.
const char* kind_text(FileKind kind) {
  switch (kind) {
    case FileKind::kDirectory:
      return tr("a directory");
    case FileKind::kFifo:
      return tr("a FIFO (named pipe)");
    case FileKind::kDevice:
      return tr("a device");
    default:
      return tr("not a regular file");
  }
}

// Marks every finding not fixed, with why, where it would have been.
void none_fixed(std::vector<Finding>* findings, const std::string& why) {
  for (Finding& f : *findings) {
    // A finding without a certain mend was never going to be written, so it keeps the why_not it
    // has. The others are overwritten, since the failed write is now what stopped them.
    if (f.fixed || f.fixable) {
      f.fixed = false;
      f.why_not = why;
    }
  }
}

// The system's words for a file that is not a regular one, as the JSON line gives them.
const char* kind_reason(FileKind kind) {
  switch (kind) {
    case FileKind::kDirectory:
      return "Is a directory";
    case FileKind::kFifo:
      return "Is a FIFO (named pipe), not a regular file";
    case FileKind::kDevice:
      return "Is a device, not a regular file";
    default:
      return "Not a regular file";
  }
}

// Why a sheet that needs mending is not written ("" when it may be): read-only, its folder
// closed to the user, other names that a new file would part from it, or a failure to tell.
std::string refusal_of(const FileFacts& facts, const std::string& shown) {
  // Asked first: when the system could not tell whether the sheet may be written, the flags below
  // are no ground for a decision.
  if (!facts.write_error.empty()) {
    return tr_format("cannot tell whether '{1}' may be written, so it is left as it was: {2}",
                     {shown, reason_text(facts.write_error)});
  }
  if (!facts.writable) return tr_format("'{1}' is read-only: it is left as it was", {shown});
  if (!facts.folder_writable) {
    return tr_format("the folder of '{1}' cannot be written (the mended sheet is made there "
                     "and put in its place): it is left as it was",
                     {shown});
  }
  // The mended sheet is a new file put in the place of one name. With 2 links the second name
  // would go on showing the unmended sheet, so both are left alone.
  if (facts.links > 1) {
    return tr_format("'{1}' has {2} names (hard links): a mended file would part them, so it "
                     "is left as it was; mend a copy and copy it over the sheet",
                     {shown, std::to_string(facts.links)});
  }
  // The empty string is the go-ahead: sheet() writes only when it gets it.
  return "";
}

// The same, in the few words each finding shows.
const char* refusal_why(const FileFacts& facts) {
  // Keeps the order of refusal_of(), so that the message and the findings give the same cause. It
  // is called only after a refusal, which is why the last line can name the hard links without
  // testing for them.
  if (!facts.write_error.empty()) return tr("the file could not be written");
  if (!facts.writable) return tr("the file is read-only");
  if (!facts.folder_writable) return tr("the file's folder cannot be written");
  return tr("the file has other names (hard links)");
}

// One run over the files of a command. It keeps references only, so command, files and output must
// outlive it. Its two flags are set and never cleared, so a later clean sheet cannot hide an
// earlier failure.
class Run {
 public:
  Run(const CheckCommand& command, CheckFiles& files, CheckOutput& output)
      : command_(command), files_(files), output_(output) {}

  // The status goes by rank: lost output first, then a sheet that failed, then findings. With one
  // sheet unreadable and another with findings the result is kExitCheckFailure, not kExitFindings.
  int operator()() {
    for (const EntryName& file : command_.files) sheet(file);
    std::string why;
    if (!output_.finish(&why)) {
      output_.err("tova-check: " + tr_format("cannot write to standard output: {1}", {why}) + "\n");
      return kExitCheckFailure;
    }
    if (failed_) return kExitCheckFailure;
    return any_findings_ ? kExitFindings : kExitOk;
  }

 private:
  // Does not stop anything: it prints and sets the flag for the final status, and the caller
  // decides whether to go on with the sheet.
  void fail(const std::string& message) {
    failed_ = true;
    output_.err("tova-check: " + message + "\n");
  }

  void unreadable(const EntryName& file, const std::string& shown, const std::string& err) {
    fail(tr_format("cannot read entry file '{1}': {2}", {shown, reason_text(err)}));
    // A file that could not be read still gets its JSON object, so the output keeps one line per
    // file. It carries err as it came, while the message above passes it through reason_text().
    if (command_.json) {
      EntryCheck check;
      check.readable = false;
      check.error = err;
      output_.out_utf8(entry_json(file.shown, check, {}) + "\n");
    }
  }

  // Works on one sheet from inspection to report. The rule kept throughout is that a finding is
  // still marked fixed at the report only if the file on disk was really replaced; the tails, the
  // JSON line and the exit status all rest on that mark.
  void sheet(const EntryName& file) {
    const std::string shown = name_to_display(file.shown);
    const bool fix = command_.mode == CheckMode::kFix;
    FileFacts facts;
    std::string err;
    if (!files_.inspect(file.path, &facts, &err)) return unreadable(file, shown, err);
    // A FIFO, a device or a directory is not a sheet that can be put back: it is left before
    // anything is read from it or opened for writing.
    if (fix && facts.kind != FileKind::kRegular) {
      fail(tr_format("'{1}' is {2}, not a regular file: it is neither read nor mended",
                     {shown, kind_text(facts.kind)}));
      if (command_.json) {
        EntryCheck check;
        check.readable = false;
        check.error = kind_reason(facts.kind);
        output_.out_utf8(entry_json(file.shown, check, {}) + "\n");
      }
      return;
    }
    std::string bytes;
    Unread unread;
    if (!files_.read(file.path, facts, kSheetReadLimit, &bytes, &unread, &err))
      return unreadable(file, shown, err);
    const std::string label = file_label(file.shown);
    // A sheet read only in part is checked but not mended: writing back the mended beginning would
    // cut off the unread rest. --diff takes the mending path too, without writing anything.
    const bool mend = command_.mode != CheckMode::kCheck && unread.bytes == 0;
    Analysis a = mend ? fix_sheet(session_, bytes, label) : check_sheet(session_, bytes, label);
    if (unread.bytes > 0) a.findings.push_back(file_too_long_finding(bytes, unread.bytes, unread.at_least));
    bool written = false;
    // A sheet that needs no mend is not touched, gets no backup, and is no failure even when it is
    // read-only.
    if (fix && a.mended != bytes) {
      const std::string refusal = refusal_of(facts, shown);
      if (!refusal.empty()) {
        fail(refusal);
        none_fixed(&a.findings, refusal_why(facts));
      } else {
        const std::string backup = command_.keep_original ? file.path + ".orig" : "";
        const WriteOutcome outcome = replace_sheet(files_, facts, a.mended, bytes, backup);
        for (const std::string& note : outcome.notes) output_.err("tova-check: " + note + "\n");
        // The write and its failure are kept apart: kFolderSync reports a sheet that is mended all
        // the same. fail() then settles the exit status, while written alone settles the [fixed]
        // marks.
        written = outcome.written;
        const std::string reason = reason_text(outcome.error);
        switch (outcome.failure) {
          case WriteFailure::kNone:
            break;
          // The backup's name must begin with file.path. For "a/RSK01.TXT" and
          // "a/RSK01.TXT.orig.1" the suffix is ".orig.1", which is then put behind the name as the
          // user gave it.
          case WriteFailure::kBackup: {
            // The backup's name as the sheet's is shown: FILE.orig or FILE.orig.N.
            const std::string suffix = outcome.backup.substr(file.path.size());
            fail(tr_format("cannot write the backup '{1}', so '{2}' is left as it was: {3}",
                           {name_to_display(file.shown + suffix), shown, reason}));
            break;
          }
          case WriteFailure::kChanged:
            fail(tr_format("'{1}' changed after it was read (an edit saved meanwhile?): it is "
                           "left as it now is; run tova-check again",
                           {shown}));
            break;
          case WriteFailure::kFolderSync:
            fail(tr_format("'{1}' is mended, but its folder could not be put on the disk: {2}",
                           {shown, reason}));
            break;
          case WriteFailure::kSheet:
            fail(tr_format("cannot write '{1}', left as it was: {2}", {shown, reason}));
            break;
        }
        if (!written) {
          none_fixed(&a.findings, outcome.failure == WriteFailure::kChanged
                                      ? tr("the file changed after it was read")
                                      : tr("the file could not be written"));
        }
      }
    }
    // fix_sheet() made a.check from the mended bytes, which the file does not hold. The sheet is
    // analysed once more for the JSON line only, since the text and the diff do not use a.check.
    if (!written) {
      // What tova reads is the file as it stands.
      if (a.mended != bytes && command_.json) a.check = check_sheet(session_, bytes, label).check;
      // Under --diff the analysis marks its mends as fixed though nothing is written. Clearing
      // them makes such a sheet count as having findings.
      for (Finding& f : a.findings) f.fixed = false;
    }
    // Only what is still unmended counts: with three findings and two of them fixed the sheet has
    // findings, with all three fixed it has none.
    bool left = false;
    for (const Finding& f : a.findings) left = left || !f.fixed;
    any_findings_ = any_findings_ || left;
    // JSON comes before the diff, so --json with --diff prints the JSON line alone. With --fix the
    // sheet has already been written by now, whichever form the report takes.
    if (command_.json) {
      output_.out_utf8(entry_json(file.shown, a.check, a.findings) + "\n");
    } else if (command_.mode == CheckMode::kDiff) {
      output_.out_utf8(unified_diff(shown, bytes, a.mended));
    } else {
      std::string text;
      for (const Finding& f : a.findings) {
        std::string tail;
        if (f.fixed) {
          tail = tr(" [fixed]");
        } else if (fix) {
          // A reason already recorded, such as one from none_fixed(), goes first. A finding that
          // is fixable yet neither fixed nor explained was held back by the analysis. One with no
          // certain mend and no reason gets no tail.
          const std::string why = !f.why_not.empty() ? f.why_not
                                  : f.fixable
                                      ? tr("mending it would bring in a fault of another kind")
                                      : "";
          if (!why.empty()) tail = " [" + tr_format("not mended: {1}", {why}) + "]";
        }
        text += finding_line(shown, f, tail);
      }
      output_.out(text);
    }
  }

  const CheckCommand& command_;
  CheckFiles& files_;
  CheckOutput& output_;
  // What the run remembers between its sheets: --fix checks each mended sheet again, and the
  // sheets of one run share most of their lines.
  CheckSession session_;
  // Outranks any_findings_ in the exit status.
  bool failed_ = false;
  bool any_findings_ = false;
};

// run() with every exception caught and said: the status is then kExitCheckFailure.
template <typename Body>
int guarded(CheckOutput& output, Body run) {
  // Handlers are tried in order, so bad_alloc has to stand before std::exception, its base, or it
  // would be reported as an internal error.
  try {
    return run();
  } catch (const std::bad_alloc&) {
    output.err("tova-check: " + std::string(tr("out of memory")) + "\n");
  } catch (const std::exception& e) {
    output.err("tova-check: " + tr_format("internal error: {1}", {e.what()}) + "\n");
  } catch (...) {
    output.err("tova-check: " + std::string(tr("internal error")) + "\n");
  }
  return kExitCheckFailure;
}

// Declared ahead because run_check() below calls it and its definition follows in the second
// unnamed namespace.
int run_words(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output);

}  // namespace

int run_check(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output) {
  return guarded(output, [&] { return run_words(words, files, output); });
}

namespace {

// Reads the words from left to right and opens no sheet until all are read, so a mistyped option
// at the end cannot leave half the sheets mended. --help, --version and --list-rules return where
// they stand: "--help --bogus" prints the help, "--bogus --help" is a usage error. --fix and
// --diff set the same mode, so the last one given holds.
int run_words(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output) {
  CheckCommand command;
  bool options_done = false;
  for (const EntryName& word : words) {
    const std::string& arg = word.path;
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && program_word(arg) == ProgramWord::kHelp) {
      return print_only(output, std::string(tr(kUsage)) + "\n" + rule_families_text() + "\n" +
                                    tr(kOptions));
    } else if (!options_done && program_word(arg) == ProgramWord::kVersion) {
      const std::string version = version_text();
      return print_only(output, "tova-check (TOVA) " + version + "\n" +
                                    tr_format("Checks entry sheets with the loader and parsers "
                                              "of tova {1}.",
                                              {version}) +
                                    "\n");
    } else if (!options_done && arg == "--list-rules") {
      return print_only(output, rule_list());
    } else if (!options_done && arg == "--json") {
      command.json = true;
    } else if (!options_done && arg == "--fix") {
      command.mode = CheckMode::kFix;
    } else if (!options_done && arg == "--diff") {
      command.mode = CheckMode::kDiff;
    } else if (!options_done && arg == "--no-backup") {
      // Has an effect only with --fix; without it the option is accepted and nothing reads it.
      command.keep_original = false;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      // A lone "-" is too short to be an option and is taken as a file name, as is every word
      // after "--".
      output.err(usage_error(tr_format("unrecognized option '{1}'", {to_display(word.shown)})));
      return kExitUsage;
    } else {
      command.files.push_back(word);
    }
  }
  // A last /w or /a is tova's option: the game master's tova command line checks as it is.
  if (!command.files.empty() &&
      (command.files.back().path == "/w" || command.files.back().path == "/a")) {
    // Only the very last name is dropped: "RSK01.TXT /w" leaves one sheet, "/w RSK01.TXT" leaves
    // two names, and "/w" alone leaves none and ends as a missing operand.
    command.files.pop_back();
  }
  if (command.files.empty()) {
    output.err(usage_error(tr("missing file operand")));
    return kExitUsage;
  }
  // Without the converter no name or value could be shown and the sheets would be read
  // otherwise than they are: nothing is checked.
  if (!sjis_converter_available()) {
    // A reason given by the system means that opening the converter failed; an empty one means
    // that there is no such converter, which calls for other advice. Both end the run before any
    // sheet is touched.
    const std::string why = sjis_converter_error();
    if (!why.empty()) {
      output.err("tova-check: " +
                 tr_format("cannot open the converter between Shift-JIS and UTF-8: {1}",
                           {reason_text(why)}) +
                 "\n");
      return kExitCheckFailure;
    }
    output.err(std::string("tova-check: ") +
               tr("cannot convert between Shift-JIS and UTF-8: the system's iconv has no CP932 "
                  "converter (on glibc systems it comes with the gconv modules)") +
               "\n");
    return kExitCheckFailure;
  }
  // command is a local of this function, and the temporary Run refers to it only until the call
  // returns.
  return Run(command, files, output)();
}

}  // namespace

// The locale is set up first, since the output and the reading of the names both depend on it. The
// guard here also covers gathering the names; exceptions of the run itself are already turned into
// a status by the inner run_check().
int run_check(int argc, char** argv) {
  const UserLocale user = set_up_locale();
  StandardOutput output(user);
  // Started from Explorer (sheets dropped on it), the window waits for Enter so that the
  // findings can be read; a pattern never names the report tova would write there.
  ConsoleWindow& window = system_console_window();
  const bool own_window = started_from_explorer(window);
  const int status = guarded(output, [&] {
    return run_check(command_line_names(argc, argv, user.charset == Charset::kUtf8,
                                        ReportPlace{"START.txt", own_window}),
                     system_files(), output);
  });
  // Comes after the guarded call, so the window also waits when the run ended in an error, and its
  // message can be read.
  if (own_window) wait_before_closing(window, output.console());
  return status;
}

// out_ writes to stdout itself, which is why the failure checks below can ask the C stream
// directly.
StandardOutput::StandardOutput(const UserLocale& user) : out_(stdout, user), err_(stderr, user) {}

void StandardOutput::out(const std::string& text) {
  // Cleared so that reason() does not blame this write for an error left by some earlier call.
  errno = 0;
  out_.write_utf8(text);
  note_failure();
}

void StandardOutput::out_utf8(const std::string& text) {
  errno = 0;
  out_.write_utf8_as_is(text);
  note_failure();
}

void StandardOutput::err(const std::string& text) {
  out_.flush();  // what was printed before comes first
  err_.write_utf8(text);
}

bool StandardOutput::finish(std::string* why) {
  errno = 0;
  // The stream's error mark stays set, so a write that failed earlier is noticed even if this
  // flush succeeds. The first reason is kept: after "No space left on device" a later failure does
  // not replace it, and the result is false from then on.
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && why_.empty()) why_ = reason();
  *why = why_;
  return why_.empty();
}

void StandardOutput::note_failure() {
  // Once set, the mark is seen again after each later write; the test of why_ keeps the cause of
  // the first failure.
  if (std::ferror(stdout) && why_.empty()) why_ = reason();
}

std::string StandardOutput::reason() {
  // A stream can be marked as failed while errno is 0; the fixed text then stands in, so that why_
  // never stays empty after a failure.
  return reason_text(errno != 0 ? std::strerror(errno) : "Input/output error");
}

}  // namespace tova
