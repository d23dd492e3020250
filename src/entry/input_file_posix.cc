/*
 * Holds one POSIX file descriptor, with -1 for none. A move hands it over and leaves -1 behind, so
 * two objects never close the same one. Sequential reads advance the file position; read_at()
 * takes its own offset and leaves the position alone. A call interrupted by a signal is repeated,
 * and other failures put the system's text in *err.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "entry/input_file.h"

namespace tova {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  // Without this check a move onto itself would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool InputFile::is_open() const { return fd_ >= 0; }

size_t InputFile::hold_limit() {
  constexpr size_t kKeptFree = 64;  // for the report, the standard streams and the rest
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  const size_t files = static_cast<size_t>(limit.rlim_cur);
  // A soft limit of 256 gives 192; 64 or less gives 0, where the unsigned subtraction would wrap
  // round.
  return files > kKeptFree ? files - kKeptFree : 0;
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

long InputFile::read_at(char* buffer, size_t size, long long offset, std::string* err) {
  for (;;) {
    const ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<long>(got);
    if (errno == EINTR) continue;
    *err = std::strerror(errno);
    return -1;
  }
}

}  // namespace tova
