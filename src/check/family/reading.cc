#include "check/family/reading.h"

#include "check/analysis.h"
#include "process/translation.h"

namespace tova {

Finding file_too_long_finding(const std::string& bytes, unsigned long long unread, bool at_least) {
  Finding r;
  place_of(bytes, bytes.size(), &r.line, &r.column);
  r.code = RuleCode::kFileTooLong;
  const std::string count = std::to_string(unread);
  const std::string read = std::to_string(bytes.size());
  r.message = at_least ? tr_format(
                             "the file goes on after the sheet: at least {1} bytes after the "
                             "first {2} were not read",
                             {count, read})
                       : tr_format(
                             "the file goes on after the sheet: {1} bytes after the first {2} "
                             "were not read",
                             {count, read});
  r.why_not = tr("tova-check mends only a file it has read to its end");
  return r;
}

}  // namespace tova
