#include "driver/report_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "process/open_file.h"

namespace tova {

char* put_crlf(const std::string& block, char* out) {
  const char* from = block.data();
  const char* const end = from + block.size();
  for (const char* newline; (newline = static_cast<const char*>(std::memchr(
                                 from, '\n', static_cast<size_t>(end - from)))) != nullptr;
       from = newline + 1) {
    std::memcpy(out, from, static_cast<size_t>(newline - from));
    out += newline - from;
    *out++ = '\r';
    *out++ = '\n';
  }
  std::memcpy(out, from, static_cast<size_t>(end - from));
  return out + (end - from);
}

void append_crlf(const std::string& block, std::string* out) {
  // Room for the worst case, every byte a newline; what is not used is cut off again.
  const size_t old_size = out->size();
  out->resize(old_size + 2 * block.size());
  char* const begin = &(*out)[old_size];
  out->resize(old_size + static_cast<size_t>(put_crlf(block, begin) - begin));
}

std::string to_crlf(const std::string& block) {
  std::string out;
  append_crlf(block, &out);
  return out;
}

ReportFile::~ReportFile() {
  flush();
  if (file_ != nullptr && std::fclose(file_) != 0) {
    diagnostics_.report_unwritable(std::strerror(errno));
  }
}

void ReportFile::append(const std::string& block) {
  if (file_ == nullptr) {
    file_ = open_file(path_, mode_ == ReportMode::kEmpty ? "wb" : "ab");
    mode_ = ReportMode::kAppend;
    if (file_ == nullptr) {
      diagnostics_.report_unwritable(std::strerror(errno));
      return;
    }
    std::setvbuf(file_, nullptr, _IONBF, 0);  // pending_ is the buffer
    identity_ = identity_of(file_);
  }
  // The buffer has room for the block even if every byte is a newline; it grows only for a
  // block larger than any before.
  const size_t room = pending_size_ + 2 * block.size();
  if (pending_.size() < room) pending_.resize(std::max(room, kWriteSize + kWriteSize / 4));
  pending_size_ = static_cast<size_t>(put_crlf(block, &pending_[pending_size_]) - pending_.data());
  if (pending_size_ >= kWriteSize) flush();
}

bool ReportFile::is_report(const FileIdentity& file) {
  return file_ != nullptr && identity_.known() && file == identity_;
}

void ReportFile::flush() {
  if (file_ == nullptr || pending_size_ == 0) return;
  errno = 0;
  const bool written = std::fwrite(pending_.data(), 1, pending_size_, file_) == pending_size_;
  pending_size_ = 0;
  if (written) return;
  diagnostics_.report_unwritable(errno != 0 ? std::strerror(errno) : "write failed");
  std::clearerr(file_);
}

}  // namespace tova
