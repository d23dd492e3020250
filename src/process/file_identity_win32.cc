#include <io.h>
#include <windows.h>

#include "process/file_identity.h"
#include "text/encoding.h"

namespace tova {

namespace {

FileIdentity identity_from(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return FileIdentity{};
  return {info.dwVolumeSerialNumber,
          (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
}

}  // namespace

FileIdentity identity_of(const std::string& path) {
  HANDLE handle = CreateFileW(to_wide(path, kCodePageUtf8).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return FileIdentity{};
  const FileIdentity identity = identity_from(handle);
  CloseHandle(handle);
  return identity;
}

FileIdentity identity_of(std::FILE* stream) {
  return identity_from(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
}

}  // namespace tova
