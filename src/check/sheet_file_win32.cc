/*
 * Replaces a file whole: the bytes are written and flushed to a new file beside the target, which
 * is then moved over it. When a step fails after the file is created, it is deleted and the error
 * put into words by a small table.
 */
#include <windows.h>

#include "check/sheet_file.h"
#include "text/encoding.h"

namespace tova {

namespace {

std::string reason(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return "Permission denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return "No space left on device";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
      return "No such file or directory";
    default:
      return "Input/output error";
  }
}

}  // namespace

bool put_file(const std::string& target, const std::string& bytes, std::string* err) {
  const std::wstring wide = to_wide(target, kCodePageUtf8);
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW refuses a name in use, so endings -0 to -99 are tried in turn; another error ends
  // the search at once.
  for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary =
        wide + L".tova-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    *err = reason(GetLastError());
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size() && FlushFileBuffers(file);
  // Taken before CloseHandle, which may set another error.
  const DWORD error = GetLastError();
  CloseHandle(file);
  // The move is tried only after a full write and flush; write-through makes it return once the
  // move is on the disk.
  if (!ok || !MoveFileExW(temporary.c_str(), wide.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    *err = reason(ok ? GetLastError() : error);
    DeleteFileW(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace tova
