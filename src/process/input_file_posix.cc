#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "process/input_file.h"

namespace tova {

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

InputFile::InputFile(InputFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool InputFile::is_open() const { return fd_ >= 0; }

namespace {

// How many descriptors the process has open now (those it was started with among them), from
// /proc/self/fd where the system has it; -1 where it has not.
long open_descriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  long count = 0;
  while (const dirent* item = ::readdir(dir)) {
    if (item->d_name[0] != '.') ++count;
  }
  ::closedir(dir);
  return count - 1;  // the directory's own descriptor
}

}  // namespace

size_t InputFile::hold_limit() {
  constexpr size_t kKeptFree = 64;  // for the report and whatever else the run opens
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  size_t files = limit.rlim_cur == RLIM_INFINITY ? 4096 : static_cast<size_t>(limit.rlim_cur);
  // Descriptors already open (inherited ones too) take their share; where they cannot be
  // counted, half the limit is left to them.
  const long open_now = open_descriptors();
  const size_t taken = open_now >= 0 ? static_cast<size_t>(open_now) : files / 2;
  files = files > taken ? files - taken : 0;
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
