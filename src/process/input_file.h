// An entry file opened for reading by its name, read in large blocks straight into the
// caller's buffer, each block one read of the system: an entry file smaller than the buffer
// is read whole by the first read, and its reader stops once it has the lines it needs. One
// implementation per platform (input_file_posix.cc, input_file_win32.cc).

#ifndef TOVA_PROCESS_INPUT_FILE_H_
#define TOVA_PROCESS_INPUT_FILE_H_

#include <cstddef>
#include <string>

#include "process/file_identity.h"

namespace tova {

class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;

  bool is_open() const;

  // Opens the file path (as the platform names files: bytes on POSIX systems, UTF-8 on
  // Windows); false, with *err set to the system's reason, when it cannot be opened.
  bool open(const std::string& path, std::string* err);

  // Reads up to size bytes into buffer. Returns the number read: 0 at the end of the file,
  // -1 on a read error (with *err set).
  long read(char* buffer, size_t size, std::string* err);

  // The identity of the open file, looked at through the open file itself (no second lookup
  // of its name): unknown when the file is not open or cannot be looked at.
  FileIdentity identity() const;

  // Reads up to size bytes from offset on, leaving the file's position as it was (a regular
  // file only): a file kept open is read again from its start without a system call to go back.
  long read_at(char* buffer, size_t size, long long offset, std::string* err);

  // How many files a run may keep open at once for reading them again, leaving room for the
  // files it opens otherwise.
  static size_t hold_limit();

 private:
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace tova

#endif  // TOVA_PROCESS_INPUT_FILE_H_
