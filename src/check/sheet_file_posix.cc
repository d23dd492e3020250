/*
 * Replaces a file whole: the bytes go to a new file in the same folder, are synced, and then take
 * the target's name in one rename. An empty name from the first step means failure with *err set,
 * and the rename is then never tried.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "check/sheet_file.h"

namespace tova {

namespace {

// Writes bytes to a new temporary file beside path, with the mode of path's file; returns its
// name, or "" with *err set.
std::string write_temporary(const std::string& path, const std::string& bytes, std::string* err) {
  std::vector<char> name(path.begin(), path.end());
  const char kSuffix[] = ".tova-XXXXXX";
  // sizeof counts the closing NUL, which mkstemp needs as it fills in the X's in place.
  name.insert(name.end(), kSuffix, kSuffix + sizeof kSuffix);
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    *err = std::strerror(errno);
    return "";
  }
  struct stat st;
  // mkstemp creates the file with mode 0600, which the target would otherwise take on with the
  // rename.
  if (::stat(path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *err = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      ::unlink(name.data());
      return "";
    }
    // write may take fewer bytes than asked; the next round goes on from there.
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    *err = std::strerror(errno);
    ::unlink(name.data());
    return "";
  }
  return name.data();
}

}  // namespace

bool put_file(const std::string& target, const std::string& bytes, std::string* err) {
  const std::string temporary = write_temporary(target, bytes, err);
  if (temporary.empty()) return false;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    *err = std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace tova
