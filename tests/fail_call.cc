// A library preloaded into tova-check for the fault sweep: it stands between the program and
// the C library's file calls, counts each call by name and makes one of them fail. With
// TOVA_FAIL_CALL=NAME and TOVA_FAIL_AT=N the Nth call of NAME (from 1) fails with EIO
// without being made (with TOVA_FAIL_AT=every, each call of NAME); with TOVA_CALL_LOG=FILE
// the counts are written to FILE at exit, one "NAME COUNT" a line, so that a sweep knows
// every call and occurrence to fail.

#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The calls, in one table: their names and counts.
enum Call {
  kStat,
  kLstat,
  kFstat,
  kAccess,
  kRealpath,
  kOpen,
  kRead,
  kWrite,
  kClose,
  kMkstemp,
  kFchown,
  kFchmod,
  kFsync,
  kRename,
  kUnlink,
  kListxattr,
  kGetxattr,
  kFsetxattr,
  kCallCount
};
const char* const kNames[kCallCount] = {"stat",      "lstat",    "fstat",    "access", "realpath",
                                        "open",      "read",     "write",    "close",  "mkstemp",
                                        "fchown",    "fchmod",   "fsync",    "rename", "unlink",
                                        "listxattr", "getxattr", "fsetxattr"};
unsigned long counts[kCallCount];

// Whether this call of call is the one to fail (errno is then EIO).
bool failing(Call call) {
  const unsigned long nth = ++counts[call];
  const char* name = getenv("TOVA_FAIL_CALL");
  const char* at = getenv("TOVA_FAIL_AT");
  if (name == nullptr || at == nullptr || strcmp(name, kNames[call]) != 0) return false;
  if (strcmp(at, "every") != 0 && strtoul(at, nullptr, 10) != nth) return false;
  errno = EIO;
  return true;
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void write_counts() {
  const char* log = getenv("TOVA_CALL_LOG");
  if (log == nullptr) return;
  FILE* out = fopen(log, "w");
  if (out == nullptr) return;
  for (int c = 0; c < kCallCount; ++c) fprintf(out, "%s %lu\n", kNames[c], counts[c]);
  fclose(out);
}

}  // namespace

extern "C" {

int stat(const char* path, struct stat* st) {
  if (failing(kStat)) return -1;
  return next<int (*)(const char*, struct stat*)>("stat")(path, st);
}
int lstat(const char* path, struct stat* st) {
  if (failing(kLstat)) return -1;
  return next<int (*)(const char*, struct stat*)>("lstat")(path, st);
}
int fstat(int fd, struct stat* st) {
  if (failing(kFstat)) return -1;
  return next<int (*)(int, struct stat*)>("fstat")(fd, st);
}
int access(const char* path, int mode) {
  if (failing(kAccess)) return -1;
  return next<int (*)(const char*, int)>("access")(path, mode);
}
char* realpath(const char* path, char* resolved) {
  if (failing(kRealpath)) return nullptr;
  return next<char* (*)(const char*, char*)>("realpath")(path, resolved);
}
int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (failing(kOpen)) return -1;
  return next<int (*)(const char*, int, ...)>("open")(path, flags, mode);
}
int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (failing(kOpen)) return -1;
  return next<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
}
ssize_t read(int fd, void* buffer, size_t size) {
  if (failing(kRead)) return -1;
  return next<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, size);
}
ssize_t write(int fd, const void* buffer, size_t size) {
  if (failing(kWrite)) return -1;
  return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, size);
}
int close(int fd) {
  // A failed close still closes, as the system's does.
  const bool fail = failing(kClose);
  const int result = next<int (*)(int)>("close")(fd);
  if (fail) errno = EIO;
  return fail ? -1 : result;
}
int mkstemp(char* pattern) {
  if (failing(kMkstemp)) return -1;
  return next<int (*)(char*)>("mkstemp")(pattern);
}
int mkstemp64(char* pattern) {
  if (failing(kMkstemp)) return -1;
  return next<int (*)(char*)>("mkstemp64")(pattern);
}
int fchown(int fd, uid_t owner, gid_t group) {
  if (failing(kFchown)) return -1;
  return next<int (*)(int, uid_t, gid_t)>("fchown")(fd, owner, group);
}
int fchmod(int fd, mode_t mode) {
  if (failing(kFchmod)) return -1;
  return next<int (*)(int, mode_t)>("fchmod")(fd, mode);
}
int fsync(int fd) {
  if (failing(kFsync)) return -1;
  return next<int (*)(int)>("fsync")(fd);
}
int rename(const char* from, const char* to) {
  if (failing(kRename)) return -1;
  return next<int (*)(const char*, const char*)>("rename")(from, to);
}
int unlink(const char* path) {
  if (failing(kUnlink)) return -1;
  return next<int (*)(const char*)>("unlink")(path);
}
ssize_t listxattr(const char* path, char* list, size_t size) {
  if (failing(kListxattr)) return -1;
  return next<ssize_t (*)(const char*, char*, size_t)>("listxattr")(path, list, size);
}
ssize_t getxattr(const char* path, const char* name, void* value, size_t size) {
  if (failing(kGetxattr)) return -1;
  return next<ssize_t (*)(const char*, const char*, void*, size_t)>("getxattr")(path, name, value,
                                                                                size);
}
int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  if (failing(kFsetxattr)) return -1;
  return next<int (*)(int, const char*, const void*, size_t, int)>("fsetxattr")(fd, name, value,
                                                                                size, flags);
}

}  // extern "C"
