// Which file an open stream or file stands for, so that the report can tell when an entry
// file is the report itself under another name (./START.txt, a path through a folder, a link).
// One implementation per platform (file_identity_posix.cc, file_identity_win32.cc).

#ifndef TOVA_PROCESS_FILE_IDENTITY_H_
#define TOVA_PROCESS_FILE_IDENTITY_H_

#include <cstdint>
#include <cstdio>

namespace tova {

// The device (volume) and the file number on it; unknown when the file could not be looked at.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t file = 0;
  bool valid = false;
  bool regular = false;  // a regular (disk) file, which reads the same again from its start

  bool known() const { return valid; }
  bool operator==(const FileIdentity& other) const {
    return valid && other.valid && device == other.device && file == other.file;
  }
};

// The identity of the open stream's file.
FileIdentity identity_of(std::FILE* stream);

// The identity of the file open on a descriptor (POSIX) or a handle (Windows, as void*): a look
// at the open file, without looking its name up again.
#ifdef _WIN32
FileIdentity identity_of_handle(void* handle);
#else
FileIdentity identity_of_descriptor(int fd);
#endif

}  // namespace tova

#endif  // TOVA_PROCESS_FILE_IDENTITY_H_
