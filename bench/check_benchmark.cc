// CPU time of tova-check's analysis of one sheet, check_entry_bytes, and of --fix's
// fix_entry_bytes: on the three example sheets, which are clean but for E03's sensor type, and
// on sheets with the hand-entry faults of the checker's tests (a value in full-width digits, a
// line left out, an extra blank line before line 14 with a value fault behind it, a sheet
// saved as UTF-8, an over-long line far down).

#include <cstdio>
#include <string>

#include "benchmark/benchmark.h"
#include "check/entry_check.h"

namespace tova {
namespace {

std::string Read(const std::string& name) {
  std::string bytes;
  std::FILE* file = std::fopen((std::string(TOVA_SOURCE_DIR) + "/examples/" + name).c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    bytes.append(buffer, got);
  std::fclose(file);
  return bytes;
}

// The example RSK01.TXT with physical line `line` (from 0) replaced, removed or preceded.
std::string Edited(int line, const std::string& text, int how) {
  const std::string bytes = Read("RSK01.TXT");
  size_t begin = 0;
  for (int i = 0; i < line; ++i) begin = bytes.find('\n', begin) + 1;
  const size_t end = bytes.find('\n', begin) + 1;
  switch (how) {
    case 0:  // replaced
      return bytes.substr(0, begin) + text + "\r\n" + bytes.substr(end);
    case 1:  // removed
      return bytes.substr(0, begin) + bytes.substr(end);
    default:  // a line before it
      return bytes.substr(0, begin) + text + "\r\n" + bytes.substr(begin);
  }
}

std::string Sheet(int which) {
  switch (which) {
    case 0:
      return Read("RSK01.TXT");
    case 1:
      return Read("HEN02.TXT");
    case 2:
      return Read("E03.TXT");
    case 3:
      return Edited(46, "30,\x82\x53\x82\x4f,30", 0);  // 30,４０,30
    case 4:
      return Edited(20, "", 1);
    case 5: {
      std::string s = Edited(13, "", 2);
      return s.replace(s.find("30,40,30"), 8, "30,\x82\x53\x82\x4f,30");
    }
    case 6:
      return Edited(50, std::string(300, 'x'), 0);
    default:
      return Edited(4, "\"\x83\x57\x83\x87\x83\x93\",20,\"\x92\x6a\",3,2,1,7.5,12,4", 0);
  }
}

const char* const kNames[] = {"RSK01",          "HEN02",          "E03",
                              "fullwidth-value", "line-left-out", "blank-line-and-value",
                              "long-line-far-down", "decimal-point"};

void BM_Check(benchmark::State& state) {
  const std::string bytes = Sheet(static_cast<int>(state.range(0)));
  state.SetLabel(kNames[state.range(0)]);
  CheckSession session;
  for (auto _ : state) {
    EntryCheck check = check_entry_bytes(session, bytes, "RSK01.TXT");
    benchmark::DoNotOptimize(check.findings.data());
  }
}
BENCHMARK(BM_Check)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void BM_Fix(benchmark::State& state) {
  const std::string bytes = Sheet(static_cast<int>(state.range(0)));
  state.SetLabel(kNames[state.range(0)]);
  CheckSession session;
  for (auto _ : state) {
    FixOutcome fix = fix_entry_bytes(session, bytes, "RSK01.TXT");
    benchmark::DoNotOptimize(fix.bytes.data());
  }
}
BENCHMARK(BM_Fix)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tova

BENCHMARK_MAIN();
