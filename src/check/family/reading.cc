/*
 * Builds the finding for a file that goes on past the bytes read. Two questions pick the wording:
 * whether the bytes read parse as a mail message, and whether the unread count is exact or only a
 * lower bound. Each path sets why_not, and none marks the finding fixable.
 */
#include "check/family/reading.h"

#include "check/analysis.h"
#include "check/mail/message.h"
#include "process/translation.h"

namespace tova {

Finding file_too_long_finding(const std::string& bytes, unsigned long long unread, bool at_least) {
  Finding r;
  // The offset is the size itself, one past the last byte read, so the place is that of the first
  // unread byte.
  place_of(bytes, bytes.size(), &r.line, &r.column);
  r.code = RuleCode::kFileTooLong;
  const std::string count = std::to_string(unread);
  const std::string read = std::to_string(bytes.size());
  MailMessage message;
  // The parse serves only as a test: message is not used afterwards, and the count and place are
  // the same either way.
  if (read_message(bytes, &message)) {
    // A saved message with a large attachment: the sheet is not looked for in what was read.
    r.message = at_least ? tr_format(
                               "the saved message goes on after what a sheet can be (a large "
                               "attachment?): at least {1} bytes after the first {2} were not "
                               "read; save the sheet's attachment alone and check it",
                               {count, read})
                         : tr_format(
                               "the saved message goes on after what a sheet can be (a large "
                               "attachment?): {1} bytes after the first {2} were not read; save "
                               "the sheet's attachment alone and check it",
                               {count, read});
    r.why_not = tr("tova-check mends only a file it has read to its end");
    return r;
  }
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
