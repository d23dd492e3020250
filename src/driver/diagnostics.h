// The run's failure messages on standard error and the exit status they lead to. The report
// and the console output stay as they are whatever fails; these messages come in addition.

#ifndef TOVA_DRIVER_DIAGNOSTICS_H_
#define TOVA_DRIVER_DIAGNOSTICS_H_

#include <cstdio>
#include <string>
#include <vector>

#include "process/console.h"
#include "process/exit_status.h"

namespace tova {

class Diagnostics {
 public:
  // Messages go to stream (standard error in the program), in the user's language and
  // encoding.
  explicit Diagnostics(std::FILE* stream = stderr, const UserLocale& user = UserLocale())
      : console_(stream, user) {}

  // Entry number k (1-based), shown as name (Shift-JIS), could not be opened or read. Reported once
  // per entry, however many readers of it fail.
  void entry_unreadable(size_t k, const std::string& name, const std::string& reason);

  // START.txt could not be opened or written. Reported once per run.
  void report_unwritable(const std::string& reason);

  // The entry file shown as name (Shift-JIS) is the report START.txt itself, which it reads as
  // far as the run has written it. Said once per run, however many entries are the report; the
  // exit status is unchanged.
  void report_among_entries(const std::string& name);

  // Whether START.txt could not be opened or written.
  bool report_failed() const { return report_reported_; }

  // kExitOk, or kExitFailure once anything was reported.
  int exit_status() const { return failed_ ? kExitFailure : kExitOk; }

 private:
  Console console_;
  std::vector<bool> entry_reported_;
  bool report_reported_ = false;
  bool report_among_entries_said_ = false;
  bool failed_ = false;
};

}  // namespace tova

#endif  // TOVA_DRIVER_DIAGNOSTICS_H_
