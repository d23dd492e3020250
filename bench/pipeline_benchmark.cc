// Time per entry of the in-memory pipeline: parsing an example entry's line table into its
// entry record with the ratings, and formatting its report block; and loading the entry file
// from disk (the file is in the page cache after the first run).

#include <cstring>
#include <string>

#include "benchmark/benchmark.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"

namespace tova {
namespace {

const std::string kExample = std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT";

// The example's line table as the loader leaves it.
LineTable LoadedExample() {
  LineTable lines;
  std::string err;
  load_entry(kExample, lines, &err);
  return lines;
}

void BM_LoadEntry(benchmark::State& state) {
  LineTable lines;
  std::string err;
  for (auto _ : state) {
    load_entry(kExample, lines, &err);
    benchmark::DoNotOptimize(lines.lines[0][0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadEntry);

void BM_ParseEntry(benchmark::State& state) {
  const LineTable loaded = LoadedExample();
  LineTable lines;
  EntryRecord entry;
  for (auto _ : state) {
    std::memcpy(&lines, &loaded, sizeof lines);  // the parsers cut the table in place
    parse_entry(lines, entry);
    rate_entry(entry);
    benchmark::DoNotOptimize(entry.bounty);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseEntry);

void BM_FormatEntryBlock(benchmark::State& state) {
  LineTable lines = LoadedExample();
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

void BM_WholeEntryInMemory(benchmark::State& state) {
  const LineTable loaded = LoadedExample();
  LineTable lines;
  EntryRecord entry;
  std::string block;
  for (auto _ : state) {
    std::memcpy(&lines, &loaded, sizeof lines);
    parse_entry(lines, entry);
    rate_entry(entry);
    block.clear();
    write_entry_block(1, kExample, entry, &block);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeEntryInMemory);

}  // namespace
}  // namespace tova

BENCHMARK_MAIN();
