#include "driver/report_file.h"

#include <cerrno>
#include <cstring>

namespace tova {

void to_crlf(const std::string& block, std::string* out) {
  out->clear();
  out->reserve(block.size() + block.size() / 8 + 16);  // report lines are longer than 8 bytes
  size_t start = 0;
  for (size_t newline; (newline = block.find('\n', start)) != std::string::npos;
       start = newline + 1) {
    out->append(block, start, newline - start);
    out->append("\r\n", 2);
  }
  out->append(block, start, std::string::npos);
}

std::string to_crlf(const std::string& block) {
  std::string out;
  to_crlf(block, &out);
  return out;
}

ReportFile::~ReportFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void ReportFile::append(const std::string& block) {
  if (file_ == nullptr) {
    file_ = std::fopen(path_.c_str(), mode_ == ReportMode::kEmpty ? "wb" : "ab");
    mode_ = ReportMode::kAppend;
    if (file_ == nullptr) {
      diagnostics_.report_unwritable(std::strerror(errno));
      return;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);  // one write per block, straight to the file
  }
  to_crlf(block, &bytes_);
  errno = 0;
  const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file_) == bytes_.size();
  if (written && std::fflush(file_) == 0) return;
  diagnostics_.report_unwritable(errno != 0 ? std::strerror(errno) : "write failed");
  std::clearerr(file_);
}

}  // namespace tova
