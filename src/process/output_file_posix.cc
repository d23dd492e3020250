#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "process/output_file.h"

namespace tova {

namespace {

// The reasons of a refusal; the system's own words for every other failure.
constexpr char kNotRegular[] = "Not a regular file";
constexpr char kForeignLink[] = "A symbolic link of another user";

std::string reason(int error) { return std::strerror(error); }

FileIdentity identity_from(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true,
          S_ISREG(st.st_mode)};
}

// Why the file may not be written, or "" when it may: not a regular file, or without any
// write bit (the system lets root write such a file; the report does not).
std::string refusal(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return reason(EISDIR);
  if (!S_ISREG(st.st_mode)) return kNotRegular;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return reason(EACCES);
  return "";
}

// The file that path names, for writing: opened when it is there, made when it is missing
// (*made then true). O_NONBLOCK keeps a FIFO without a reader from holding the run.
int open_or_make(const std::string& path, int flags, bool* made) {
  *made = false;
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
  // A link to a missing file: O_EXCL does not follow it, the plain open makes its target.
  if (fd < 0 && errno == EEXIST) {
    fd = ::open(path.c_str(), flags | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  }
  *made = fd >= 0;
  return fd;
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

OutputFile::~OutputFile() {
  if (open_) abandon();
}

bool OutputFile::open(const std::string& path, Mode mode, std::string* err) {
  mode_ = mode;
  path_ = path;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() &&
      st.st_uid != 0) {
    *err = kForeignLink;
    return false;
  }
  // Looked at before it is opened, so that a FIFO or a device is never opened at all.
  if (::stat(path.c_str(), &st) == 0 && !refusal(st).empty()) {
    *err = refusal(st);
    return false;
  }
  const int fd = open_or_make(path, O_WRONLY | (mode == Mode::kAppend ? O_APPEND : 0), &made_);
  if (fd < 0) {
    *err = reason(errno);
    return false;
  }
  const std::string refused = ::fstat(fd, &st) != 0 ? reason(errno) : refusal(st);
  if (!refused.empty()) {
    *err = refused;
    ::close(fd);
    return false;
  }
  target_ = identity_from(st);
  if (mode == Mode::kAppend) {
    fd_ = fd;
    old_size_ = static_cast<uint64_t>(st.st_size);
    written_ = target_;
    open_ = true;
    return true;
  }
  // Replacing: the new text goes beside the file (beside a link's target, so that the link
  // stays), and takes the file's mode and owner when it is put in place.
  mode_bits_ = st.st_mode & 07777;
  owner_ = st.st_uid;
  group_ = st.st_gid;
  ::close(fd);
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    path_ = real;
    std::free(real);
  }
  std::string pattern = folder_of(path_) + ".tova-report-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkstemp(name.data());
  if (fd_ < 0) {
    *err = reason(errno);
    if (made_) ::unlink(path_.c_str());
    return false;
  }
  temporary_path_ = name.data();
  written_ = ::fstat(fd_, &st) == 0 ? identity_from(st) : FileIdentity{};
  open_ = true;
  return true;
}

bool OutputFile::write(const char* bytes, size_t size, std::string* err) {
  while (size > 0) {
    const ssize_t put = ::write(fd_, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      *err = put < 0 ? reason(errno) : "write failed";
      return false;
    }
    bytes += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool OutputFile::is_report(const FileIdentity& file) const {
  return open_ && (file == target_ || file == written_);
}

bool OutputFile::commit(std::string* err) {
  if (!open_) return true;
  if (mode_ == Mode::kReplace) {
    // The owner is kept where the user may keep it (root, or a file of the user's); a set-ID
    // bit goes where the owner cannot be kept.
    unsigned bits = mode_bits_;
    if ((owner_ != ::geteuid() || group_ != ::getegid()) && ::fchown(fd_, owner_, group_) != 0) {
      bits &= ~static_cast<unsigned>(S_ISUID | S_ISGID);
    }
    if (::fchmod(fd_, bits) != 0) {
      *err = reason(errno);
      abandon();
      return false;
    }
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    *err = reason(errno);
    abandon();
    return false;
  }
  if (mode_ == Mode::kReplace && ::rename(temporary_path_.c_str(), path_.c_str()) != 0) {
    *err = reason(errno);
    abandon();
    return false;
  }
  open_ = false;
  return true;
}

void OutputFile::abandon() {
  if (!open_) return;
  open_ = false;
  if (mode_ == Mode::kAppend) {
    if (fd_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(old_size_)) != 0) {
      // Nothing more can be done: the file keeps what was appended.
    }
    close_handles();
    return;
  }
  close_handles();
  ::unlink(temporary_path_.c_str());
  // The file open made is removed again, while it is still that empty file.
  struct stat st;
  if (made_ && ::stat(path_.c_str(), &st) == 0 && identity_from(st) == target_ &&
      st.st_size == 0) {
    ::unlink(path_.c_str());
  }
}

void OutputFile::close_handles() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace tova
