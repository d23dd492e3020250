/*
 * Hands path and mode to fopen with their bytes unchanged.
 */
#include "process/open_file.h"

namespace tova {

std::FILE* open_file(const std::string& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace tova
