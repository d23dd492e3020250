// A unified diff of two versions of a sheet, shown in UTF-8, as --diff prints what --fix would
// change.

#ifndef TOVA_CHECK_UNIFIED_DIFF_H_
#define TOVA_CHECK_UNIFIED_DIFF_H_

#include <string>

namespace tova {

// The diff from before to after (Shift-JIS bytes), with three lines of context, headed by
// "--- name" and "+++ name"; empty when they are the same. Line ends are not shown.
std::string unified_diff(const std::string& name, const std::string& before,
                         const std::string& after);

}  // namespace tova

#endif  // TOVA_CHECK_UNIFIED_DIFF_H_
