/*
 * Turns the entry sheets named on a command line into one HTML page and an exit status. The argv
 * form of run_html sets up locale, output and page path, then calls the other form, which hands
 * the words to run_words; that sorts options from file names and starts a Run. Run first reads and
 * checks the sheets, then builds the page in memory from the kept bytes, and only then opens the
 * output file. Failures inside a run are noted in flags, so that one bad sheet does not stop the
 * others, and guarded turns exceptions into a status.
 */
#include "html/html_run.h"

#include <exception>
#include <memory>
#include <new>

#include "check/analysis.h"
#include "check/display.h"
#include "check/family/reading.h"
#include "check/rules.h"
#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "process/console_window.h"
#include "process/encoding.h"
#include "process/exit_status.h"
#include "process/output_file.h"
#include "process/program_words.h"
#include "process/reason.h"
#include "process/translation.h"
#include "process/user_locale.h"
#include "rating/rate_entry.h"
#include "report/banner.h"
#include "report/page.h"
#include "report/pilot_sheet.h"

namespace tova {

namespace {

// N_ only marks the text for translation, since a constant cannot be translated at compile time;
// run_words passes it through tr() when it prints it.
constexpr char kUsage[] =
    N_("Usage: tova-html FILE... [/w|/a]\n"
       "Write the report of the TOVA entry sheets FILE... as one web page, START.html\n"
       "in the current folder, replacing the page of an earlier run: the roster, each\n"
       "entry's pilot sheet and weapon tables with every figure as tova's START.txt\n"
       "shows it, the hit-rate and power grades of each weapon drawn as a chart, and\n"
       "under each entry what tova-check finds in its sheet. The page is UTF-8 and\n"
       "self-contained: it needs nothing else to be read, mailed or printed. A last /w\n"
       "or /a (tova's option) is ignored.\n"
       "\n"
       "      --help     display this help and exit (on Windows also /?)\n"
       "      --version  output version information and exit\n"
       "\n"
       "Exit status: 0 if no sheet has findings, 1 if some do, 2 for a usage error, a\n"
       "sheet that cannot be read (it is shown as the empty entry tova makes of it)\n"
       "or a page that cannot be written.\n");

// A write error shows only when finish() is called, so success is returned after that and not
// after out().
int print_only(CheckOutput& output, const std::string& text) {
  output.out(text);
  std::string why;
  if (output.finish(&why)) return kExitOk;
  output.err("tova-html: " + tr_format("cannot write to standard output: {1}", {why}) + "\n");
  return kExitCheckFailure;
}

std::string usage_error(const std::string& message) {
  return "tova-html: " + message + "\n" + tr("Try 'tova-html --help' for more information.") + "\n";
}

// A finding as the page shows it, with the other place of a contradiction.
PageFinding page_finding(const Finding& f) {
  PageFinding p;
  p.line = f.line;
  p.column = f.column;
  p.code = rule_code_text(f.code);
  p.message = f.message;
  // A line above 0 means there is a second place: 12 and 5 add "(and at 12:5)" to the message,
  // after a space.
  if (f.other_line > 0) {
    p.message += " " + tr_format("(and at {1}:{2})",
                                 {std::to_string(f.other_line), std::to_string(f.other_column)});
  }
  return p;
}

// What one run keeps of its sheets: their bytes, read once, and their findings.
struct Sheet {
  std::string bytes;
  bool readable = true;
  PageSheet page;
};

// Serves one run: the two flags are set and never reset, so a second call on the same object would
// carry over the first one's result.
class Run {
 public:
  Run(const std::vector<EntryName>& names, CheckFiles& files, CheckOutput& output)
      : names_(names), files_(files), output_(output) {}

  int operator()(const std::string& page_path, bool* written) {
    std::vector<Sheet> sheets(names_.size());
    for (size_t i = 0; i < names_.size(); ++i) read_sheet(names_[i], &sheets[i]);
    std::string page;
    write_page(sheets, &page);
    std::string err;
    OutputFile file;
    // The steps stop at the first that fails, with its reason in err. Nothing replaces the old
    // page before commit(), and abandon() covers a failure at any of the three.
    if (!file.open(page_path, OutputFile::Mode::kReplace, &err) ||
        !file.write(page.data(), page.size(), &err) || !file.commit(&err)) {
      file.abandon();
      fail(tr_format("cannot write '{1}', left as it was: {2}", {page_path, reason_text(err)}));
    } else {
      *written = true;
    }
    std::string why;
    // Checked after the page is done, so a run can return kExitCheckFailure here with *written
    // already true.
    if (!output_.finish(&why)) {
      output_.err("tova-html: " + tr_format("cannot write to standard output: {1}", {why}) + "\n");
      return kExitCheckFailure;
    }
    // A failure outranks findings: with three sheets, one unreadable and one with findings, the
    // status is kExitCheckFailure.
    if (failed_) return kExitCheckFailure;
    return any_findings_ ? kExitFindings : kExitOk;
  }

 private:
  void fail(const std::string& message) {
    failed_ = true;
    output_.err("tova-html: " + message + "\n");
  }

  // Reads the sheet and finds its findings; a sheet that cannot be read gets tova's message.
  void read_sheet(const EntryName& name, Sheet* sheet) {
    sheet->page.name = name.shown;
    const std::string shown = name_to_display(name.shown);
    FileFacts facts;
    Unread unread;
    std::string err;
    // inspect() comes first because read() needs its facts to tell how much lies beyond the limit.
    if (!files_.inspect(name.path, &facts, &err) ||
        !files_.read(name.path, facts, kSheetReadLimit, &sheet->bytes, &unread, &err)) {
      const std::string message =
          tr_format("cannot read entry file '{1}': {2}", {shown, reason_text(err)});
      fail(message);
      sheet->readable = false;
      // A read that fails part way can leave the chunks before it in bytes. Emptying them makes
      // write_page treat the sheet as an empty entry instead of half a one.
      sheet->bytes.clear();
      sheet->page.unreadable = "tova: " + message;
      return;
    }
    Analysis a = check_sheet(session_, sheet->bytes, file_label(name.shown));
    if (unread.bytes > 0) {
      // Added before the loop and the flag below, so a sheet whose only finding is its length
      // still appears on the page and counts for the exit status.
      a.findings.push_back(file_too_long_finding(sheet->bytes, unread.bytes, unread.at_least));
    }
    for (const Finding& f : a.findings) sheet->page.findings.push_back(page_finding(f));
    any_findings_ = any_findings_ || !a.findings.empty();
  }

  // The page: the roster from every sheet, then every entry in the order given, each read,
  // parsed and rated from the sheet's bytes as tova reads them.
  void write_page(const std::vector<Sheet>& sheets, std::string* page) {
    write_page_head(page);
    write_page_roster_head(page);
    // Kept past the first loop: the second one hands rows[i] to the entry of the same sheet, so
    // rows must stay in the order of sheets.
    std::vector<RosterRow> rows;
    rows.reserve(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
      const std::string& bytes = sheets[i].bytes;
      rows.push_back(read_roster_row_bytes(bytes.data(), bytes.size()));
      write_page_roster_row(static_cast<int>(i + 1), rows.back(), sheets[i].page, page);
    }
    write_page_roster_foot(page);
    auto lines = std::make_unique<LineTable>();
    EntryRecord entry;
    entry.keep_whole_names = true;  // the page shows a cut name whole beside it
    for (size_t i = 0; i < sheets.size(); ++i) {
      const std::string& bytes = sheets[i].bytes;
      // One table and one record serve all sheets in turn, so load, parse and rate must run in
      // this order for each sheet before its entry is written.
      load_entry_bytes(bytes.data(), bytes.size(), *lines);
      parse_entry(*lines, entry);
      rate_entry(entry);
      write_page_entry(static_cast<int>(i + 1), sheets[i].page, rows[i], entry, page);
    }
    write_page_end(page);
  }

  // References, not copies: the names, files and output must outlive the Run.
  const std::vector<EntryName>& names_;
  CheckFiles& files_;
  CheckOutput& output_;
  CheckSession session_;
  bool failed_ = false;
  bool any_findings_ = false;
};

// Words are taken from left to right and the first that decides ends the run: "a --help" prints
// the help, while "-x --help" is a usage error.
int run_words(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output,
              const std::string& page_path, bool* written) {
  std::vector<EntryName> names;
  bool options_done = false;
  for (const EntryName& word : words) {
    const std::string& arg = word.path;
    // Only the first "--" is dropped; after it every word is a file name, even a second "--" or
    // "--help".
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && program_word(arg) == ProgramWord::kHelp) {
      return print_only(output, tr(kUsage));
    } else if (!options_done && program_word(arg) == ProgramWord::kVersion) {
      const std::string version = version_text();
      return print_only(output, "tova-html (TOVA) " + version + "\n" +
                                    tr_format("Writes the report of tova {1} as the web page "
                                              "START.html.",
                                              {version}) +
                                    "\n");
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      output.err(usage_error(tr_format("unrecognized option '{1}'", {to_display(word.shown)})));
      return kExitUsage;
    } else {
      names.push_back(word);
    }
  }
  // A last /w or /a is tova's option: the game master's tova command line works as it is.
  if (!names.empty() && (names.back().path == "/w" || names.back().path == "/a")) {
    // One word at most is removed: "a /w /a" still has "/w" as a file, and "/w" alone leaves no
    // names and ends in the usage error below.
    names.pop_back();
  }
  if (names.empty()) {
    output.err(usage_error(tr("missing file operand")));
    return kExitUsage;
  }
  // Without the converter no name or value could be shown in UTF-8: nothing is written.
  if (!sjis_converter_available()) {
    const std::string why = sjis_converter_error();
    output.err("tova-html: " +
               (why.empty() ? std::string(tr("cannot convert between Shift-JIS and UTF-8: the "
                                             "system's iconv has no CP932 converter (on glibc "
                                             "systems it comes with the gconv modules)"))
                            : tr_format("cannot open the converter between Shift-JIS and "
                                        "UTF-8: {1}",
                                        {reason_text(why)})) +
               "\n");
    return kExitCheckFailure;
  }
  return Run(names, files, output)(page_path, written);
}

// body() with every exception caught and said: the status is then kExitCheckFailure.
template <typename Body>
int guarded(CheckOutput& output, Body body) {
  // bad_alloc is itself a std::exception, so its handler must come first to be reached.
  try {
    return body();
  } catch (const std::bad_alloc&) {
    output.err("tova-html: " + std::string(tr("out of memory")) + "\n");
  } catch (const std::exception& e) {
    output.err("tova-html: " + tr_format("internal error: {1}", {e.what()}) + "\n");
  } catch (...) {
    output.err("tova-html: " + std::string(tr("internal error")) + "\n");
  }
  return kExitCheckFailure;
}

}  // namespace

int run_html(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output,
             const std::string& page_path, bool* page_written) {
  // Passed by pointer and copied out after guarded(), so the caller learns of a page that was
  // written even if an exception followed.
  bool written = false;
  const int status =
      guarded(output, [&] { return run_words(words, files, output, page_path, &written); });
  if (page_written != nullptr) *page_written = written;
  return status;
}

int run_html(int argc, char** argv) {
  const UserLocale user = set_up_locale();
  StandardOutput output(user);
  // Started from Explorer (sheets dropped on it), the page goes beside the first sheet and
  // the window waits for Enter so that the messages can be read.
  ConsoleWindow& window = system_console_window();
  const bool own_window = started_from_explorer(window);
  const ReportPlace place{kPagePath, own_window};
  // This outer guard is for the naming of words and page and for the closing message; run_html has
  // its own and returns a status.
  const int status = guarded(output, [&] {
    const std::vector<EntryName> words =
        command_line_names(argc, argv, user.charset == Charset::kUtf8, place);
    const EntryName page = report_file_name(place, words);
    bool written = false;
    const int run_status = run_html(words, system_files(), output, page.path, &written);
    // Away from the current folder the user is told where the page is.
    if (own_window && written && page.shown != kPagePath) {
      output.out(tr_format("The page was written to {1}", {name_to_display(page.shown)}) + "\n");
      std::string why;
      // The run has already finished the output once, so this later message needs its own
      // finish(); its result leaves run_status as it is.
      output.finish(&why);
    }
    return run_status;
  });
  // Outside the guard, so the window also waits after an exception was reported.
  if (own_window) wait_before_closing(window, output.console());
  return status;
}

}  // namespace tova
