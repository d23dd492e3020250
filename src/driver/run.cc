#include "driver/run.h"

#include <memory>
#include <utility>

#include "driver/command_line.h"
#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "rating/rate_entry.h"
#include "report/banner.h"
#include "report/entry_block.h"
#include "report/format.h"
#include "report/roster_table.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr char kReportPath[] = "START.txt";

}  // namespace

void write_report(const std::vector<EntryName>& entry_names, ReportSink& report, Console& console,
                  Diagnostics& diagnostics) {
  std::string block;
  write_banner(&block);
  report.append(block);
  std::string echo;
  for (const EntryName& name : entry_names) echo += "->" + name.shown + "\n";
  append_format(&echo, SJIS_CONSOLE_COUNT, static_cast<int>(entry_names.size()));
  console.write(echo);
  console.flush();

  // The roster reads its row from every entry file. An entry file that is the report itself
  // reads everything formatted before it, as if every block went to the file at once.
  std::vector<bool> is_report(entry_names.size() + 1, false);
  block.clear();
  write_roster_head(&block);
  report.append(block);
  RosterRow row;
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const EntryName& name = entry_names[k - 1];
    is_report[k] = report.is_report(name.path);
    if (is_report[k]) report.flush();
    std::string err;
    read_roster_row(name.path, &row, &err);
    if (!err.empty()) diagnostics.entry_unreadable(k, name.shown, err);
    block.clear();
    write_roster_row(static_cast<int>(k), row, &block);
    report.append(block);
  }
  block.clear();
  write_roster_foot(&block);
  report.append(block);

  // Then every entry is loaded, parsed, rated and written as its block. One line table and one
  // record serve all entries.
  auto lines = std::make_unique<LineTable>();
  EntryRecord entry;
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const EntryName& name = entry_names[k - 1];
    if (is_report[k]) report.flush();
    std::string err;
    if (!load_entry(name.path, *lines, &err)) diagnostics.entry_unreadable(k, name.shown, err);
    parse_entry(*lines, entry);
    rate_entry(entry);
    block.clear();
    write_entry_block(static_cast<int>(k), name.shown, entry, &block);
    report.append(block);
  }
  report.flush();
}

int run(std::vector<EntryName> words, Console& console, Diagnostics& diagnostics) {
  CommandLine command;
  if (!parse_command_line(std::move(words), &command)) {
    console.write(SJIS_CONSOLE_NO_FILES);
    console.flush();
    return kExitUsage;
  }
  ReportFile report(kReportPath, command.empty_report ? ReportMode::kEmpty : ReportMode::kAppend,
                    diagnostics);
  write_report(command.entry_names, report, console, diagnostics);
  return diagnostics.exit_status();
}

int run(int argc, char** argv) {
  const bool utf8_locale = set_up_locale();
  Console console(stdout, utf8_locale);
  Diagnostics diagnostics(stderr, utf8_locale);
  return run(command_line_names(argc, argv, utf8_locale), console, diagnostics);
}

}  // namespace tova
