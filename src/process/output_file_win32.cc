/*
 * Writes a report so that a run that fails before its commit can be undone. In append mode the
 * bytes go straight to the end of the file, and its old size is kept for cutting it back. In
 * replace mode they go to a temporary file in the same folder, which commit moves over the report.
 * A successful open comes first, then any writes, then commit or abandon; open_ marks that span,
 * and the destructor abandons whatever is still open.
 */
#include <windows.h>

#include <string>

#include "process/encoding.h"
#include "process/reason.h"
#include "process/output_file.h"

namespace tova {

namespace {

// While the report is open, others may still read, write, rename or delete it.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::string reason(DWORD error) { return reason_of_error(error); }

HANDLE handle_of(void* handle) { return static_cast<HANDLE>(handle); }

std::wstring wide(const std::string& path) { return to_wide(path, kCodePageUtf8); }

// The folder part of a path, up to its last \, / or drive colon.
std::string folder_of(const std::string& path) {
  // Gives "out\" for "out\r.txt", "C:" for "C:r.txt" and "" for "r.txt", so a name appended to it
  // lands in the same folder as the report.
  const size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? "" : path.substr(0, separator + 1);
}

uint64_t size_of(HANDLE handle) {
  LARGE_INTEGER size;
  return GetFileSizeEx(handle, &size) ? static_cast<uint64_t>(size.QuadPart) : 0;
}

}  // namespace

OutputFile::~OutputFile() {
  if (open_) abandon();
}

bool OutputFile::open(const std::string& path, Mode mode, std::string* err) {
  mode_ = mode;
  path_ = path;
  // A folder, and a file with the read-only attribute, are refused before they are opened.
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      *err = "Is a directory";
      return false;
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
      *err = "Permission denied";
      return false;
    }
  }
  made_ = false;
  HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, kShared, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND) {
    // CREATE_NEW fails if the file has appeared since the first try, so made_ is true only for a
    // file created here, which a later undo may delete.
    file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, kShared, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    made_ = file != INVALID_HANDLE_VALUE;
  }
  if (file == INVALID_HANDLE_VALUE) {
    *err = reason(GetLastError());
    return false;
  }
  // A device (NUL, CON, a COM port) is no report file.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    *err = "Not a regular file";
    return false;
  }
  target_ = identity_of_handle(file);
  if (mode == Mode::kAppend) {
    old_size_ = size_of(file);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(old_size_);
    SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    handle_ = file;
    written_ = target_;
    open_ = true;
    return true;
  }
  // Replacing: the new text goes into a file of its own beside the report.
  CloseHandle(file);
  const std::string folder = folder_of(path);
  // A name already taken moves on to the next number; any other error ends the search at once, and
  // its code is the one reported.
  for (unsigned n = 0; n < 1000; ++n) {
    const std::string name = folder + ".tova-report-" + std::to_string(GetCurrentProcessId()) +
                             "-" + std::to_string(n) + ".tmp";
    file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, kShared, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      temporary_path_ = name;
      break;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    *err = reason(GetLastError());
    if (made_) DeleteFileW(wide(path).c_str());
    return false;
  }
  handle_ = file;
  written_ = identity_of_handle(file);
  open_ = true;
  return true;
}

bool OutputFile::write(const char* bytes, size_t size, std::string* err) {
  while (size > 0) {
    // WriteFile takes a 32-bit count, so at most 1 GiB goes per call: 4 GiB cast directly would
    // become 0, while here it takes four rounds.
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD put = 0;
    // A call that succeeds but writes nothing counts as a failure too, or the loop would never
    // end.
    if (!WriteFile(handle_of(handle_), bytes, chunk, &put, nullptr) || put == 0) {
      *err = reason(GetLastError());
      return false;
    }
    bytes += put;
    size -= put;
  }
  return true;
}

bool OutputFile::is_report(const FileIdentity& file) const {
  // In replace mode the two differ, the report's own path and the temporary file, and either one
  // matches; in append mode they are the same.
  return open_ && (file == target_ || file == written_);
}

bool OutputFile::commit(std::string* err) {
  if (!open_) return true;
  const bool closed = CloseHandle(handle_of(handle_)) != 0;
  // Cleared even when closing failed, so that abandon does not close the handle a second time.
  handle_ = nullptr;
  if (!closed) {
    *err = reason(GetLastError());
    abandon();
    return false;
  }
  // The move may not copy across volumes, which is why the temporary file has to lie in the
  // report's folder.
  if (mode_ == Mode::kReplace &&
      !MoveFileExW(wide(temporary_path_).c_str(), wide(path_).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    *err = reason(GetLastError());
    abandon();
    return false;
  }
  open_ = false;
  return true;
}

void OutputFile::abandon() {
  if (!open_) return;
  // Cleared first, so a later abandon, commit or destructor does nothing more.
  open_ = false;
  if (mode_ == Mode::kAppend) {
    if (handle_ != nullptr) {
      LARGE_INTEGER end;
      end.QuadPart = static_cast<LONGLONG>(old_size_);
      if (SetFilePointerEx(handle_of(handle_), end, nullptr, FILE_BEGIN)) {
        SetEndOfFile(handle_of(handle_));
      }
    }
    close_handles();
    return;
  }
  close_handles();
  DeleteFileW(wide(temporary_path_).c_str());
  // The file open made is removed again, while it is still empty.
  if (made_) {
    HANDLE file = CreateFileW(wide(path_).c_str(), GENERIC_READ, kShared, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      // A file that has since been replaced by another, or has received text, is left alone.
      const bool ours = identity_of_handle(file) == target_ && size_of(file) == 0;
      CloseHandle(file);
      if (ours) DeleteFileW(wide(path_).c_str());
    }
  }
}

void OutputFile::close_handles() {
  if (handle_ != nullptr) CloseHandle(handle_of(handle_));
  handle_ = nullptr;
}

}  // namespace tova
