#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
    // The name first, then, for a link, what it names: each look that fails is a failure,
    // never taken for a file that is not a link.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return failed(err);
    *facts = FileFacts();
    facts->path = path;
    if (S_ISLNK(st.st_mode)) {
      if (::stat(path.c_str(), &st) != 0) return failed(err);
      if (S_ISREG(st.st_mode)) {
        // The file the link names is the one to mend; the link stays as it is.
        char* target = ::realpath(path.c_str(), nullptr);
        if (target == nullptr) return failed(err);
        facts->path = target;
        std::free(target);
      }
    }
    facts->kind = kind_of(st.st_mode);
    facts->mode = st.st_mode & 07777;
    facts->owner = st.st_uid;
    facts->group = st.st_gid;
    facts->size = static_cast<unsigned long long>(st.st_size);
    facts->device = static_cast<unsigned long long>(st.st_dev);
    facts->inode = static_cast<unsigned long long>(st.st_ino);
    facts->modified_ns = modified_ns(st);
    facts->links = static_cast<unsigned long long>(st.st_nlink);
    // Without a write bit the sheet is read-only, also for a user (root) whom the system
    // would let write it; a refusal of access() is read-only too, any other failure is not.
    facts->writable = (st.st_mode & 0222) != 0;
    if (facts->writable && ::access(path.c_str(), W_OK) != 0) {
      facts->writable = false;
      if (errno != EACCES && errno != EROFS && errno != EPERM && errno != ETXTBSY)
        facts->write_error = std::strerror(errno);
    }
    if (facts->kind == FileKind::kRegular) {
      const std::string folder = folder_of(facts->path);
      facts->folder_writable = ::access(folder.c_str(), W_OK | X_OK) == 0;
      if (!facts->folder_writable && errno != EACCES && errno != EROFS && errno != EPERM &&
          facts->write_error.empty()) {
        facts->write_error = std::strerror(errno);
      }
    }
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
    // .tova-XXXXXX in the sheet's folder: no longer than a name the folder allows.
    const std::string prefix = temporary_pattern(path);
    std::vector<char> pattern(prefix.begin(), prefix.end());
    const char kSuffix[] = "XXXXXX";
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

  bool exists(const std::string& path, bool* found, FileKind* kind, std::string* err) override {
    struct stat st;
    *found = false;
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return true;
      return failed(err);
    }
    *found = true;
    *kind = S_ISLNK(st.st_mode) ? FileKind::kOther : kind_of(st.st_mode);
    return true;
  }

  bool unchanged(const FileFacts& facts, const std::string& bytes, bool* same,
                 std::string* err) override {
    *same = false;
    const int fd = ::open(facts.path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
      if (errno == ENOENT || errno == ELOOP) return true;  // gone or replaced by a link
      return failed(err);
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) failed(err);
    if (ok && static_cast<unsigned long long>(st.st_dev) == facts.device &&
        static_cast<unsigned long long>(st.st_ino) == facts.inode &&
        static_cast<unsigned long long>(st.st_size) == bytes.size() &&
        modified_ns(st) == facts.modified_ns) {
      // The bytes too: an edit within the clock's resolution keeps the time.
      std::string now(bytes.size() + 1, '\0');
      size_t done = 0;
      while (ok && done < now.size()) {
        const ssize_t n = ::read(fd, &now[done], now.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = failed(err);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
      }
      now.resize(done);
      *same = ok && now == bytes;
    }
    ::close(fd);
    return ok;
  }

  bool copy_attributes(Handle handle, const FileFacts& like, std::string* err) override {
    if (copy_all_attributes(handle, like, err)) return true;
    // With an access control list the group bits are its mask, which may allow the owning
    // group more than the list gives it: without the list they are narrowed to its entry
    // for the owning group, so that no one gains access.
    const int fd = static_cast<int>(handle);
    std::string acl(4 + 8 * 64, '\0');
    const ssize_t got =
        ::getxattr(like.path.c_str(), "system.posix_acl_access", &acl[0], acl.size());
    unsigned group_bits = 0;  // nothing, when the list cannot be read
    if (got < 0 && errno == ENODATA) return false;  // no list: the mode is the original's
    if (got >= 4) {
      const unsigned char* b = reinterpret_cast<const unsigned char*>(acl.data());
      for (ssize_t at = 4; at + 8 <= got; at += 8) {
        const unsigned tag = b[at] | (b[at + 1] << 8);
        const unsigned perm = b[at + 2] | (b[at + 3] << 8);
        if (tag == 0x04) group_bits = perm & 07;  // the owning group's entry
      }
    }
    const mode_t mode = static_cast<mode_t>(like.mode & 07777 & ~070) |
                        static_cast<mode_t>(like.mode & 070 & (group_bits << 3));
    ::fchmod(fd, mode);
    return false;
  }

  bool copy_all_attributes(Handle handle, const FileFacts& like, std::string* err) {
    const int fd = static_cast<int>(handle);
    std::string names;
    for (;;) {
      const ssize_t size = ::listxattr(like.path.c_str(), nullptr, 0);
      if (size < 0 && (errno == ENOTSUP || errno == ENOSYS)) return true;  // none there
      if (size < 0) return failed(err);
      if (size == 0) return true;
      names.assign(static_cast<size_t>(size), '\0');
      const ssize_t got = ::listxattr(like.path.c_str(), &names[0], names.size());
      if (got < 0 && errno == ERANGE) continue;  // grown meanwhile
      if (got < 0) return failed(err);
      names.resize(static_cast<size_t>(got));
      break;
    }
    for (size_t at = 0; at < names.size();) {
      const size_t end = names.find('\0', at);
      const std::string name = names.substr(at, end == std::string::npos ? end : end - at);
      at = end == std::string::npos ? names.size() : end + 1;
      if (name.empty()) continue;
      std::string value;
      for (;;) {
        const ssize_t size = ::getxattr(like.path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0) return failed_on(name, err);
        value.assign(static_cast<size_t>(size), '\0');
        const ssize_t got = ::getxattr(like.path.c_str(), name.c_str(), &value[0], value.size());
        if (got < 0 && errno == ERANGE) continue;
        if (got < 0) return failed_on(name, err);
        value.resize(static_cast<size_t>(got));
        break;
      }
      // One the new file already has as it is (a security label its folder gives) is left.
      std::string has(value.size() + 1, '\0');
      const ssize_t had = ::fgetxattr(fd, name.c_str(), &has[0], has.size());
      if (had >= 0 && has.substr(0, static_cast<size_t>(had)) == value) continue;
      if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0)
        return failed_on(name, err);
    }
    return true;
  }

  bool sync_folder(const std::string& path, std::string* err) override {
    const int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failed(err);
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // a folder that cannot be synced
    if (!ok) failed(err);
    ::close(fd);
    return ok;
  }

 private:
  static long long modified_ns(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  }
  // The system's reason, with the attribute it concerns.
  static bool failed_on(const std::string& name, std::string* err) {
    *err = name + ": " + std::strerror(errno);
    return false;
  }
};

}  // namespace

CheckFiles& system_files() {
  static PosixFiles files;
  return files;
}

}  // namespace tova
