// Fuzz target for tova-check's analysis: one entry file from the input, checked and turned
// into its JSON line. Any crash, sanitizer report, leak or hang is a finding.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "check/entry_check.h"
#include "check/json_report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/tova-check-fuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr) abort();
    return pattern + "/RSK01.TXT";
  }();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  const tova::EntryCheck check = tova::check_entry(path);
  const std::string json = tova::entry_json(path, check);
  if (json.empty()) abort();
  return 0;
}
