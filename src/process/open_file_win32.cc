/*
 * Widens both path and mode from UTF-8, as _wfopen takes wide strings.
 */
#include "process/open_file.h"
#include "process/encoding.h"

namespace tova {

std::FILE* open_file(const std::string& path, const char* mode) {
  return _wfopen(to_wide(path, kCodePageUtf8).c_str(), to_wide(mode, kCodePageUtf8).c_str());
}

}  // namespace tova
