#include "driver/run.h"

#include <memory>

#include "driver/command_line.h"
#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "rating/rate_entry.h"
#include "report/banner.h"
#include "report/entry_block.h"
#include "report/roster_table.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr char kReportPath[] = "START.txt";

}  // namespace

void write_report(const std::vector<std::string>& entry_names, ReportSink& report,
                  std::FILE* console, Diagnostics& diagnostics) {
  std::string block;
  write_banner(&block);
  report.append(block);
  for (const std::string& name : entry_names) std::fprintf(console, "->%s\n", name.c_str());
  std::fprintf(console, SJIS_CONSOLE_COUNT, static_cast<int>(entry_names.size()));
  std::fflush(console);

  // The roster reads its row from every entry file. An entry file that is the report itself
  // reads everything formatted before it, as if every block went to the file at once.
  std::vector<bool> is_report(entry_names.size() + 1, false);
  block.clear();
  write_roster_head(&block);
  report.append(block);
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const std::string& name = entry_names[k - 1];
    is_report[k] = report.is_report(name);
    if (is_report[k]) report.flush();
    std::string err;
    const RosterRow row = read_roster_row(name, &err);
    if (!err.empty()) diagnostics.entry_unreadable(k, name, err);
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
    const std::string& name = entry_names[k - 1];
    if (is_report[k]) report.flush();
    std::string err;
    if (!load_entry(name, *lines, &err)) diagnostics.entry_unreadable(k, name, err);
    parse_entry(*lines, entry);
    rate_entry(entry);
    block.clear();
    write_entry_block(static_cast<int>(k), name, entry, &block);
    report.append(block);
  }
  report.flush();
}

int run(int argc, char** argv, std::FILE* console, Diagnostics& diagnostics) {
  CommandLine command;
  if (!parse_command_line(argc, argv, &command)) {
    std::fputs(SJIS_CONSOLE_NO_FILES, console);
    return kExitUsage;
  }
  ReportFile report(kReportPath, command.empty_report ? ReportMode::kEmpty : ReportMode::kAppend,
                    diagnostics);
  write_report(command.entry_names, report, console, diagnostics);
  return diagnostics.exit_status();
}

int run(int argc, char** argv) {
  Diagnostics diagnostics(stderr);
  return run(argc, argv, stdout, diagnostics);
}

}  // namespace tova
