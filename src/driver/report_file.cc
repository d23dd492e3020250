#include "driver/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tova {

std::string to_crlf(const std::string& block) {
  std::string out;
  out.reserve(block.size() + block.size() / 16);
  for (char c : block) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void ReportFile::write(const std::string& block, const char* mode) {
  std::FILE* file = std::fopen(path_.c_str(), mode);
  if (file == nullptr) {
    diagnostics_.report_unwritable(std::strerror(errno));
    return;
  }
  const std::string bytes = to_crlf(block);
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int write_errno = errno;
  const bool closed = std::fclose(file) == 0;
  if (!closed && write_errno == 0) write_errno = errno;
  if (!written || !closed) {
    diagnostics_.report_unwritable(write_errno != 0 ? std::strerror(write_errno) : "write failed");
  }
}

}  // namespace tova
