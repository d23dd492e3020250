// The exit statuses of both programs, named once. tova: 0 when every entry was read and the
// report written, 1 when an entry could not be read or the report not written, 2 for a
// command line without files. tova-check: 0 when no sheet has findings, 1 when some do, 2 for
// a usage error, or a sheet or output that cannot be read or written.

#ifndef TOVA_PROCESS_EXIT_STATUS_H_
#define TOVA_PROCESS_EXIT_STATUS_H_

namespace tova {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;  // both programs: the command line asks for nothing to be done

// tova: an entry could not be read or the report not written.
constexpr int kExitFailure = 1;

// tova-check: some sheet has findings (after --fix: some are left).
constexpr int kExitFindings = 1;
// tova-check: a sheet or the output could not be read or written; the status of a usage
// error, as with diff and cmp, above that of findings.
constexpr int kExitCheckFailure = 2;

}  // namespace tova

#endif  // TOVA_PROCESS_EXIT_STATUS_H_
