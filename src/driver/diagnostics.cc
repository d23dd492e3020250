#include "driver/diagnostics.h"

namespace tova {

void Diagnostics::entry_unreadable(size_t k, const std::string& name, const std::string& reason) {
  failed_ = true;
  if (k >= entry_reported_.size()) entry_reported_.resize(k + 1, false);
  if (entry_reported_[k]) return;
  entry_reported_[k] = true;
  console_.write_sjis("tova: cannot read entry file '" + name + "': " + reason + "\n");
  console_.flush();
}

void Diagnostics::report_unwritable(const std::string& reason) {
  failed_ = true;
  if (report_reported_) return;
  report_reported_ = true;
  console_.write_sjis("tova: cannot write report file 'START.txt': " + reason + "\n");
  console_.flush();
}

}  // namespace tova
