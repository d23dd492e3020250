#include "process/reason.h"

#include "process/translation.h"

namespace tova {

namespace {

// std::strerror's words for the failures that opening, reading and writing sheets and the
// report meet, and the few the programs give of their own.
const char* const kReasons[] = {
    N_("No such file or directory"),
    N_("Permission denied"),
    N_("Is a directory"),
    N_("Not a directory"),
    N_("Device or resource busy"),
    N_("Input/output error"),
    N_("No space left on device"),
    N_("Disk quota exceeded"),
    N_("Read-only file system"),
    N_("File too large"),
    N_("File name too long"),
    N_("Too many levels of symbolic links"),
    N_("Too many open files"),
    N_("File exists"),
    N_("Operation not supported"),
    N_("write failed"),
    N_("Not a regular file"),
    N_("A symbolic link of another user"),
};

}  // namespace

std::string reason_text(const std::string& reason) {
  for (const char* known : kReasons) {
    if (reason == known) return tr(known);
  }
  return reason;
}

}  // namespace tova
