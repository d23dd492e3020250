/*
 * Takes a file's identity from its open handle, with the volume serial number as device and the
 * file index as file.
 */
#include <io.h>
#include <windows.h>

#include "process/file_identity.h"

namespace tova {

namespace {

FileIdentity identity_from(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return FileIdentity{};
  // The index comes in halves: high 1 and low 2 give 0x100000002. Directories are ruled out by
  // their attribute.
  return {info.dwVolumeSerialNumber,
          (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true,
          GetFileType(handle) == FILE_TYPE_DISK &&
              (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0};
}

}  // namespace

FileIdentity identity_of_handle(void* handle) { return identity_from(static_cast<HANDLE>(handle)); }

FileIdentity identity_of(std::FILE* stream) {
  return identity_from(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
}

}  // namespace tova
