/*
 * Gathers report blocks in a buffer and writes them out in large pieces, opening the file on the
 * first append. A failed open or write goes through fail, after which append and flush write
 * nothing. The destructor then abandons the file instead of committing it.
 */
#include "driver/report_file.h"

#include <algorithm>
#include <cstring>

namespace tova {

ReportFile::~ReportFile() {
  // Comes before the failed_ test because this last write can still fail.
  flush();
  if (!opened_) return;
  std::string err;
  if (failed_) {
    file_.abandon();
  } else if (!file_.commit(&err)) {
    diagnostics_.report_unwritable(err);
  }
}

void ReportFile::fail(const std::string& reason) {
  diagnostics_.report_unwritable(reason);
  failed_ = true;
  pending_size_ = 0;
}

void ReportFile::append(std::string_view block) {
  if (!opened_) {
    // Set before the attempt, so later appends do not retry a failed open.
    opened_ = true;
    std::string err;
    if (!file_.open(path_,
                    mode_ == ReportMode::kEmpty ? OutputFile::Mode::kReplace
                                                : OutputFile::Mode::kAppend,
                    &err)) {
      fail(err);
    }
  }
  if (failed_) return;
  // The buffer grows only for a block larger than any before.
  const size_t room = pending_size_ + block.size();
  // The minimum is 65536 + 16384 = 81920 bytes: with 60000 pending, a block of 10000 fits without
  // growing, and the 70000 are then flushed.
  if (pending_.size() < room) pending_.resize(std::max(room, kWriteSize + kWriteSize / 4));
  if (!block.empty()) std::memcpy(&pending_[pending_size_], block.data(), block.size());
  pending_size_ += block.size();
  if (pending_size_ >= kWriteSize) flush();
}

bool ReportFile::is_report(const FileIdentity& file) {
  return opened_ && !failed_ && file_.is_report(file);
}

void ReportFile::flush() {
  if (failed_ || pending_size_ == 0) return;
  std::string err;
  const bool written = file_.write(pending_.data(), pending_size_, &err);
  pending_size_ = 0;
  if (!written) fail(err);
}

}  // namespace tova
