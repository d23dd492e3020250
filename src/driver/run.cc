#include "driver/run.h"

#include <memory>

#include "entry/designation_line.h"
#include "entry/machine_lines.h"
#include "entry/pilot_lines.h"
#include "entry/stance_lines.h"
#include "entry/weapon_slots.h"
#include "rating/class_rank.h"
#include "rating/derived_figures.h"
#include "report/format.h"
#include "report/pilot_sheet.h"
#include "report/roster_table.h"
#include "report/weapon_tables.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr double kVersion = 1.33;
constexpr char kReportPath[] = "START.txt";

}  // namespace

EntryRecord parse_entry(LineTable& lines) {
  EntryRecord entry;
  parse_entry(lines, entry);
  return entry;
}

void parse_entry(LineTable& lines, EntryRecord& entry) {
  parse_pilot_lines(lines, entry);
  parse_machine_lines(lines, entry);
  parse_weapon_slots(lines, entry);  // needs the reaction from the machine lines
  parse_stance_and_tr(lines, entry);
  parse_designation_line(lines.line(7), entry);
  compute_class_rank(entry);
  compute_derived_figures(entry);
}

void write_entry_block(int k, const std::string& entry_name, const EntryRecord& entry,
                       ReportSink& report) {
  write_pilot_sheet(k, entry_name, entry, report);
  write_weapon_table(entry, report);
  write_weapon_performance_table(entry, report);
}

void write_report(const std::vector<std::string>& entry_names, bool empty_report,
                  ReportSink& report, std::FILE* console, Diagnostics& diagnostics) {
  std::string banner;
  append_format(&banner, "T O V A Ver%.2f\n\n", kVersion);
  if (empty_report) {
    report.replace(banner);
  } else {
    report.append(banner);
  }

  for (const std::string& name : entry_names) std::fprintf(console, "->%s\n", name.c_str());
  std::fprintf(console, SJIS_CONSOLE_COUNT, static_cast<int>(entry_names.size()));
  std::fflush(console);

  write_roster_table(entry_names, report, diagnostics);

  auto lines = std::make_unique<LineTable>();
  EntryRecord entry;
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    const std::string& name = entry_names[k - 1];
    std::string err;
    if (!load_entry(name, *lines, &err)) diagnostics.entry_unreadable(k, name, err);
    parse_entry(*lines, entry);
    write_entry_block(static_cast<int>(k), name, entry, report);
  }
}

int run(int argc, char** argv, std::FILE* console, Diagnostics& diagnostics) {
  if (argc < 2) {
    std::fputs(SJIS_CONSOLE_NO_FILES, console);
    return kExitUsage;
  }

  // The option is recognised only as the very last word, exactly as written.
  std::vector<std::string> entry_names(argv + 1, argv + argc);
  bool empty_report = false;
  if (entry_names.back() == "/w" || entry_names.back() == "/a") {
    empty_report = entry_names.back() == "/w";
    entry_names.pop_back();
  }

  ReportFile report(kReportPath, diagnostics);
  write_report(entry_names, empty_report, report, console, diagnostics);
  return diagnostics.exit_status();
}

int run(int argc, char** argv) {
  Diagnostics diagnostics(stderr);
  return run(argc, argv, stdout, diagnostics);
}

}  // namespace tova
