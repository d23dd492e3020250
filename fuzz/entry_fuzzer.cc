// Fuzz target for the whole pipeline: loader, parsers, ratings, roster and the three entry
// writers, on one to three entry files cut from the input at the separator line
// "----8<----". The entry files are written to a scratch directory; the report is kept in
// memory. Any crash, sanitizer report, leak or hang is a finding.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/report_file.h"
#include "driver/run.h"

namespace {

const std::string kSeparator = "\n----8<----\n";

const std::string& scratch_dir() {
  static const std::string dir = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tova-fuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) abort();
    return pattern;
  }();
  return dir;
}

bool write_file(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::FILE* const null_stream = std::fopen("/dev/null", "w");
  const std::string input(reinterpret_cast<const char*>(data), size);

  std::vector<tova::EntryName> names;
  size_t start = 0;
  for (int k = 1; k <= 3; ++k) {
    size_t end = input.find(kSeparator, start);
    if (k == 3 || end == std::string::npos) end = input.size();
    // The third file's label lacks RSK, so its sheet takes the record line without class.
    const std::string name = scratch_dir() + (k < 3 ? "/RSK" : "/E") + std::to_string(k) + ".TXT";
    if (!write_file(name, input.substr(start, end - start))) abort();
    names.push_back({name, name});
    if (end == input.size()) break;
    start = end + kSeparator.size();
  }
  // The last entry may also be named twice, or be missing, as on a real command line.
  if (size > 0 && data[0] == '!') {
    names.push_back({scratch_dir() + "/missing.txt", scratch_dir() + "/missing.txt"});
  }

  tova::Diagnostics diagnostics(null_stream);
  tova::Console console(null_stream, tova::UserLocale());
  tova::StringReportSink report;
  tova::write_report(names, report, console, diagnostics);
  return 0;
}
