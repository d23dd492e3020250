#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "process/check_files.h"

namespace tova {

namespace {

bool failed(std::string* err) {
  *err = std::strerror(errno);
  return false;
}

FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISFIFO(mode)) return FileKind::kFifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  return FileKind::kOther;
}

class PosixFiles : public CheckFiles {
 public:
  bool inspect(const std::string& path, FileFacts* facts, std::string* err) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return failed(err);
    *facts = FileFacts();
    facts->path = path;
    struct stat link;
    if (S_ISREG(st.st_mode) && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      // The file the link names is the one to mend; the link stays as it is.
      char* target = ::realpath(path.c_str(), nullptr);
      if (target == nullptr) return failed(err);
      facts->path = target;
      std::free(target);
    }
    facts->kind = kind_of(st.st_mode);
    facts->mode = st.st_mode & 07777;
    facts->owner = st.st_uid;
    facts->group = st.st_gid;
    facts->size = static_cast<unsigned long long>(st.st_size);
    // Without a write bit the sheet is read-only, also for a user (root) whom the system
    // would let write it.
    facts->writable = (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
    return true;
  }

  bool read(const std::string& path, const FileFacts& facts, size_t limit, std::string* bytes,
            Unread* unread, std::string* err) override {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return failed(err);
    auto read_some = [fd](char* buffer, size_t size, std::string* why) -> long {
      for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) {
          *why = std::strerror(errno);
          return -1;
        }
      }
    };
    const bool ok = read_bounded(read_some, facts, limit, bytes, unread, err);
    ::close(fd);
    return ok;
  }

  bool create_temporary(const std::string& path, Handle* handle, std::string* name,
                        std::string* err) override {
    std::vector<char> pattern(path.begin(), path.end());
    const char kSuffix[] = ".tova-XXXXXX";
    pattern.insert(pattern.end(), kSuffix, kSuffix + sizeof kSuffix);
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return failed(err);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    *handle = fd;
    *name = pattern.data();
    return true;
  }

  bool write(Handle handle, const std::string& bytes, std::string* err) override {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::write(static_cast<int>(handle), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return failed(err);
      if (n == 0) {
        *err = std::strerror(ENOSPC);
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  }

  bool set_owner(Handle handle, const FileFacts& like, std::string* err) override {
    struct stat st;
    if (::fstat(static_cast<int>(handle), &st) != 0) return failed(err);
    if (like.owner < 0 || (st.st_uid == like.owner && st.st_gid == like.group)) return true;
    if (::fchown(static_cast<int>(handle), static_cast<uid_t>(like.owner),
                 static_cast<gid_t>(like.group)) == 0) {
      return true;
    }
    const int error = errno;
    // The group alone may still be kept (a member of it may give it to the file).
    if (st.st_gid != like.group)
      ::fchown(static_cast<int>(handle), -1, static_cast<gid_t>(like.group));
    *err = std::strerror(error);
    return false;
  }

  bool set_mode(Handle handle, const FileFacts& like, std::string* err) override {
    if (::fchmod(static_cast<int>(handle), static_cast<mode_t>(like.mode & 07777)) != 0)
      return failed(err);
    return true;
  }

  bool sync(Handle handle, std::string* err) override {
    if (::fsync(static_cast<int>(handle)) != 0) return failed(err);
    return true;
  }

  bool close(Handle handle, std::string* err) override {
    if (::close(static_cast<int>(handle)) != 0) return failed(err);
    return true;
  }

  bool rename(const std::string& from, const std::string& to, std::string* err) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) return failed(err);
    return true;
  }

  bool remove(const std::string& path, std::string* err) override {
    if (::unlink(path.c_str()) != 0) return failed(err);
    return true;
  }
};

}  // namespace

CheckFiles& system_files() {
  static PosixFiles files;
  return files;
}

}  // namespace tova
