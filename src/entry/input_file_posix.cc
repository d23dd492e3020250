#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "entry/input_file.h"

namespace tova {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool InputFile::open(const std::string& path, std::string* err) {
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    *err = std::strerror(errno);
    return false;
  }
  return true;  // a directory opens too; its first read fails with EISDIR
}

FileIdentity InputFile::identity() const {
  return fd_ >= 0 ? identity_of_descriptor(fd_) : FileIdentity{};
}

long InputFile::read(char* buffer, size_t size, std::string* err) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    *err = std::strerror(errno);
    return -1;
  }
}

}  // namespace tova
