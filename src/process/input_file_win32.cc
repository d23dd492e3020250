/*
 * Reads an entry file through a Win32 handle that the object owns: open stores it, a move passes
 * it on, and the destructor closes it. Null stands for not open. Both ways of reading end in the
 * same ReadFile call, and failures are put into words by reason, which looks at the path's
 * attributes only when access was denied.
 */
#include <windows.h>

#include <string>
#include <utility>

#include "process/input_file.h"
#include "process/encoding.h"
#include "process/reason.h"

namespace tova {

namespace {

// The reason for a failure, in the words the POSIX build uses: a folder opened as an entry
// file is denied on Windows, where the POSIX build finds it is a directory.
std::string reason(DWORD error, const std::wstring& path) {
  if (error == ERROR_ACCESS_DENIED) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return "Is a directory";
    }
  }
  return reason_of_error(error);
}

}  // namespace

InputFile::~InputFile() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

InputFile::InputFile(InputFile&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Without this check, moving an object onto itself would close its handle and then keep the
  // closed one.
  if (this != &other) {
    if (handle_ != nullptr) CloseHandle(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

bool InputFile::is_open() const { return handle_ != nullptr; }

size_t InputFile::hold_limit() { return 4096; }

bool InputFile::open(const std::string& path, std::string* err) {
  const std::wstring wide = to_wide(path, kCodePageUtf8);
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW does not return null on failure; its error value is never stored, so is_open can
  // test for null alone.
  if (handle == INVALID_HANDLE_VALUE) {
    *err = reason(GetLastError(), wide);
    return false;
  }
  handle_ = handle;
  return true;
}

FileIdentity InputFile::identity() const {
  return handle_ != nullptr ? identity_of_handle(handle_) : FileIdentity{};
}

long InputFile::read(char* buffer, size_t size, std::string* err) {
  return read_at(buffer, size, -1, err);
}

// A negative offset reads on from the file's position.
long InputFile::read_at(char* buffer, size_t size, long long offset, std::string* err) {
  DWORD got = 0;
  OVERLAPPED at = {};
  // The offset is split into 32-bit halves: 0x100000002 gives Offset 2 and OffsetHigh 1. For a
  // negative offset they go unused, as ReadFile gets null instead.
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  if (!ReadFile(static_cast<HANDLE>(handle_), buffer, static_cast<DWORD>(size), &got,
                offset >= 0 ? &at : nullptr)) {
    const DWORD error = GetLastError();
    // A pipe whose writer has closed, or a positioned read past the end, comes back as an error;
    // both count as the end of the file.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    *err = reason(error, std::wstring());
    return -1;
  }
  return static_cast<long>(got);
}

}  // namespace tova
