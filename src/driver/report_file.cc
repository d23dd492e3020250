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

bool ReportFile::write(std::FILE* file, const std::string& block) {
  to_crlf(block, &bytes_);
  errno = 0;
  const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
  if (written && std::fflush(file) == 0) return true;
  diagnostics_.report_unwritable(errno != 0 ? std::strerror(errno) : "write failed");
  std::clearerr(file);
  return false;
}

void ReportFile::append(const std::string& block) {
  if (file_ == nullptr) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
      diagnostics_.report_unwritable(std::strerror(errno));
      return;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);  // one write per block, straight to the file
  }
  write(file_, block);
}

void ReportFile::replace(const std::string& block) {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  if (file == nullptr) {
    diagnostics_.report_unwritable(std::strerror(errno));
    return;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  const bool written = write(file, block);
  if (std::fclose(file) != 0 && written) diagnostics_.report_unwritable(std::strerror(errno));
}

}  // namespace tova
