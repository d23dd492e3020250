// Time per entry of tova's work on one entry, on the example entry RSK01.TXT: the whole
// pipeline from the file's bytes in memory (the roster's reading and its row, loading,
// parsing, ratings, the sheet and both tables, written with CR LF as the report file takes
// them), its stages one by one, and loading the entry file from disk (the file is in the page
// cache after the first run). BM_PipelineSheets is the whole pipeline on a folder of different
// sheets, one after the other: every *.TXT under --sheets=DIR (by default the regression
// corpus, tests/data/regression).

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "benchmark/benchmark.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"

namespace tova {
namespace {

const std::string kExample = std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT";

std::string sheets_dir = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression";

std::string FileBytes(const std::string& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

std::string ExampleBytes() { return FileBytes(kExample); }

// The bytes of every *.TXT under dir, in the order of their paths.
std::vector<std::string> SheetBytes(const std::string& dir) {
  std::vector<std::string> paths;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".TXT" || ext == ".txt")) paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<std::string> sheets;
  for (const std::string& path : paths) sheets.push_back(FileBytes(path));
  return sheets;
}

void BM_Pipeline(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  LineTable lines;
  EntryRecord entry;
  std::string storage;
  TextBuffer text(&storage);
  for (auto _ : state) {
    text.clear();
    const RosterRow row = read_roster_row_bytes(bytes.data(), bytes.size());
    write_roster_row<LineEnd::kCrLf>(1, row, text);
    load_entry_bytes(bytes.data(), bytes.size(), lines);
    parse_entry(lines, entry);
    rate_entry(entry);
    write_entry_block<LineEnd::kCrLf>(1, kExample, entry, text);
    benchmark::DoNotOptimize(text.text().data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pipeline);

void BM_PipelineSheets(benchmark::State& state) {
  const std::vector<std::string> sheets = SheetBytes(sheets_dir);
  if (sheets.empty()) {
    state.SkipWithError(("no sheets under " + sheets_dir).c_str());
    return;
  }
  LineTable lines;
  EntryRecord entry;
  std::string storage;
  TextBuffer text(&storage);
  size_t next = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& sheet = sheets[next];
    next = next + 1 < sheets.size() ? next + 1 : 0;
    text.clear();
    const RosterRow row = read_roster_row_bytes(sheet.data(), sheet.size());
    write_roster_row<LineEnd::kCrLf>(1, row, text);
    load_entry_bytes(sheet.data(), sheet.size(), lines);
    parse_entry(lines, entry);
    rate_entry(entry);
    write_entry_block<LineEnd::kCrLf>(1, kExample, entry, text);
    benchmark::DoNotOptimize(text.text().data());
    bytes += static_cast<int64_t>(sheet.size());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_PipelineSheets);

void BM_RosterRow(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  std::string text;
  for (auto _ : state) {
    text.clear();
    write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), &text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RosterRow);

void BM_LoadFromMemory(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  LineTable lines;
  for (auto _ : state) {
    load_entry_bytes(bytes.data(), bytes.size(), lines);
    benchmark::DoNotOptimize(lines.lines[0][0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadFromMemory);

void BM_ParseAndRate(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  LineTable lines;
  load_entry_bytes(bytes.data(), bytes.size(), lines);
  EntryRecord entry;
  for (auto _ : state) {
    parse_entry(lines, entry);  // the parsers leave the table as it is
    rate_entry(entry);
    benchmark::DoNotOptimize(entry.bounty);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseAndRate);

void BM_FormatEntryBlock(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  LineTable lines;
  load_entry_bytes(bytes.data(), bytes.size(), lines);
  EntryRecord entry;
  parse_entry(lines, entry);
  rate_entry(entry);
  std::string block;
  for (auto _ : state) {
    block.clear();
    write_entry_block(1, kExample, entry, &block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatEntryBlock);

void BM_LoadEntryFromDisk(benchmark::State& state) {
  LineTable lines;
  std::string err;
  for (auto _ : state) {
    load_entry(kExample, lines, &err);
    benchmark::DoNotOptimize(lines.lines[0][0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadEntryFromDisk);

}  // namespace
}  // namespace tova

// The benchmark's own flag --sheets=DIR, taken out before Google Benchmark reads the rest.
int main(int argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--sheets=", 0) == 0) {
      tova::sheets_dir = arg.substr(9);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
