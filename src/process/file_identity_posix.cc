/*
 * Fills a FileIdentity from fstat on the open descriptor, so no name is looked up.
 */
#include <sys/stat.h>

#include "process/file_identity.h"

namespace tova {

namespace {

FileIdentity identity_from(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), true,
          S_ISREG(st.st_mode)};
}

}  // namespace

FileIdentity identity_of_descriptor(int fd) {
  struct stat st;
  // The default identity is not valid and so compares equal to nothing.
  return ::fstat(fd, &st) == 0 ? identity_from(st) : FileIdentity{};
}

FileIdentity identity_of(std::FILE* stream) { return identity_of_descriptor(fileno(stream)); }

}  // namespace tova
