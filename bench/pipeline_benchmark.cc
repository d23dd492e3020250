// Time per entry of tova's work on one entry, on the example entry RSK01.TXT: the whole
// pipeline from the file's bytes in memory (the roster's reading and its row, loading,
// parsing, ratings, the sheet and both tables), its stages one by one, and loading the
// entry file from disk (the file is in the page cache after the first run).

#include <cstring>
#include <string>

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

std::string ExampleBytes() {
  std::string bytes;
  std::FILE* file = std::fopen(kExample.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

void BM_Pipeline(benchmark::State& state) {
  const std::string bytes = ExampleBytes();
  LineTable lines;
  EntryRecord entry;
  std::string text;
  for (auto _ : state) {
    text.clear();
    const RosterRow row = read_roster_row_bytes(bytes.data(), bytes.size());
    write_roster_row(1, row, &text);
    load_entry_bytes(bytes.data(), bytes.size(), lines);
    parse_entry(lines, entry);
    rate_entry(entry);
    write_entry_block(1, kExample, entry, &text);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Pipeline);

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

BENCHMARK_MAIN();
