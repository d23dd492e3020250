#include "driver/run.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "driver/command_line.h"
#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "process/console_window.h"
#include "process/translation.h"
#include "process/user_locale.h"
#include "process/user_text.h"
#include "rating/rate_entry.h"
#include "report/banner.h"
#include "report/entry_block.h"
#include "report/format.h"
#include "report/roster_table.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr char kReportPath[] = "START.txt";

constexpr char kUsage[] = N_(
    "Usage: tova FILE... [/w|/a]\n"
    "Write the report of the TOVA entry sheets FILE... to START.txt in the current\n"
    "folder: the roster of all entries, then each entry's pilot sheet and its two\n"
    "weapon tables. A last /w empties START.txt first; a last /a, like no option,\n"
    "appends the report to what START.txt holds. On standard output tova shows each\n"
    "FILE after -> and then their count.\n"
    "\n"
    "  --help     display this help and exit (on Windows also /?)\n"
    "  --version  output version information and exit\n"
    "\n"
    "Exit status: 0 if every FILE was read and START.txt written, 1 if an entry file\n"
    "could not be read (tova says which on standard error and shows it as an empty\n"
    "entry) or START.txt could not be written whole (it is then left as it was), 2\n"
    "if no FILE was named.\n");

// Told of each entry file the roster opens: when it is the report itself, everything appended
// so far is written out before the file is read. A regular file is kept open for the entry's
// own reading.
class ReportWatch : public OpenedFileWatch {
 public:
  explicit ReportWatch(ReportSink& report) : report_(report) {}

  bool opened(const FileIdentity& file) override {
    is_report_ = report_.is_report(file);
    if (is_report_) report_.flush();
    return file.regular;
  }

  // A report made beside START.txt is read where it is being made.
  std::string read_instead() override { return is_report_ ? report_.text_path() : ""; }

  // Whether the last file opened was the report; false before any was.
  bool take() { return std::exchange(is_report_, false); }

 private:
  ReportSink& report_;
  bool is_report_ = false;
};

}  // namespace

namespace {

// The report with the writers of the sink's line end E: each block is written into one
// buffer and handed to the sink as it stands.
template <LineEnd E>
void write_report_in(const std::vector<EntryName>& entry_names, ReportSink& report,
                     Console& console, Diagnostics& diagnostics) {
  std::string storage;
  TextBuffer block(&storage);
  write_banner<E>(block);
  report.append(block.text());
  std::string echo;
  for (const EntryName& name : entry_names) echo.append("->").append(name.shown) += '\n';
  append_format(&echo, SJIS_CONSOLE_COUNT, static_cast<int>(entry_names.size()));
  console.write_console_lines(echo);
  console.flush();

  // The roster reads its row from every entry file. An entry file that is the report itself
  // reads everything formatted before it, as if every block went to the file at once. The
  // first entry files (as many as may be open at once) stay open for their second reading,
  // which then takes no second lookup of their names.
  std::vector<bool> is_report(entry_names.size() + 1, false);
  std::vector<InputFile> kept(std::min(entry_names.size(), InputFile::hold_limit()));
  auto kept_file = [&kept](size_t k) { return k <= kept.size() ? &kept[k - 1] : nullptr; };
  block.clear();
  write_roster_head<E>(block);
  report.append(block.text());
  RosterRow row;
  ReportWatch watch(report);
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const EntryName& name = entry_names[k - 1];
    std::string err;
    read_roster_row(name.path, &row, &err, &watch, kept_file(k));
    is_report[k] = watch.take();
    if (is_report[k]) diagnostics.report_among_entries(name.shown);
    if (!err.empty()) diagnostics.entry_unreadable(k, name.shown, err);
    block.clear();
    write_roster_row<E>(static_cast<int>(k), row, block);
    report.append(block.text());
  }
  block.clear();
  write_roster_foot<E>(block);
  report.append(block.text());

  // Then every entry is loaded, parsed, rated and written as its block. One line table and one
  // record serve all entries.
  auto lines = std::make_unique<LineTable>();
  EntryRecord entry;
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const EntryName& name = entry_names[k - 1];
    // An entry that is the report reads what it holds so far, where it is being made.
    const std::string* source = &name.path;  // not copied: a long name would allocate
    std::string report_text;
    if (is_report[k]) {
      report.flush();
      report_text = report.text_path();
      if (!report_text.empty()) source = &report_text;
    }
    std::string err;
    if (!load_entry(*source, *lines, &err, nullptr, kept_file(k))) {
      diagnostics.entry_unreadable(k, name.shown, err);
    }
    parse_entry(*lines, entry);
    rate_entry(entry);
    block.clear();
    write_entry_block<E>(static_cast<int>(k), name.shown, entry, block);
    report.append(block.text());
  }
  report.flush();
}

}  // namespace

void write_report(const std::vector<EntryName>& entry_names, ReportSink& report, Console& console,
                  Diagnostics& diagnostics) {
  if (report.line_end() == LineEnd::kCrLf) {
    write_report_in<LineEnd::kCrLf>(entry_names, report, console, diagnostics);
  } else {
    write_report_in<LineEnd::kLf>(entry_names, report, console, diagnostics);
  }
}

int run(std::vector<EntryName> words, const ReportPlace& place, Console& console,
        Diagnostics& diagnostics) {
  switch (request_of(words)) {
    // Like every text of tova, in Shift-JIS, which the console shows in the user's encoding.
    case Request::kHelp:
      console.write_sjis(utf8_text_to_sjis(tr(kUsage)));
      console.flush();
      return kExitOk;
    case Request::kVersion:
      console.write_sjis(utf8_text_to_sjis(
          tr_format("tova (TOVA) {1}\nWrites the report START.txt from TOVA entry sheets.\n",
                    {version_text()})));
      console.flush();
      return kExitOk;
    case Request::kReport:
      break;
  }
  CommandLine command;
  if (!parse_command_line(std::move(words), &command)) {
    console.write_console_lines(SJIS_CONSOLE_NO_FILES);
    console.flush();
    return kExitUsage;
  }
  const EntryName report_name = report_file_name(place, command.entry_names);
  {
    ReportFile report(report_name.path,
                      command.empty_report ? ReportMode::kEmpty : ReportMode::kAppend, diagnostics);
    write_report(command.entry_names, report, console, diagnostics);
  }  // START.txt is closed here
  // Away from the current folder the user is told where the report is.
  if (place.beside_first_entry && !diagnostics.report_failed()) {
    // The name goes in after the conversion, since it may have no UTF-8 form.
    std::string line = utf8_text_to_sjis(tr_format("The report was written to {1}\n", {"\x01"}));
    line.replace(line.find('\x01'), 1, report_name.shown);
    console.write_sjis(line);
    console.flush();
  }
  return diagnostics.exit_status();
}

int run(int argc, char** argv) {
  const UserLocale user = set_up_locale();
  Console console(stdout, user);
  Diagnostics diagnostics(stderr, user);
  // Started from Explorer, the run has no current folder of the user's choosing: the report
  // goes beside the first entry file, and the window waits for Enter so that it can be read.
  ConsoleWindow& window = system_console_window();
  const bool own_window = started_from_explorer(window);
  const ReportPlace place{kReportPath, own_window};
  const int status =
      run(command_line_names(argc, argv, user.charset == Charset::kUtf8, place), place, console,
          diagnostics);
  if (own_window) wait_before_closing(window, console);
  return status;
}

}  // namespace tova
