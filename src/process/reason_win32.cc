/*
 * Maps Windows error codes to fixed English phrases, several codes sharing one. The phrases must
 * match the table in reason.cc letter for letter, or reason_text returns them untranslated.
 */
#include <windows.h>

#include "process/reason.h"

namespace tova {

std::string reason_of_error(unsigned long error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      return "No such file or directory";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return "Device or resource busy";
    default:
      return "Input/output error";
  }
}

}  // namespace tova
