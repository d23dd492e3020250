// What tova-check asks of the file system, behind one interface, so that the tests can serve
// files from memory and make any step fail: looking at a file, reading it (bounded), and the
// steps of writing a file through a temporary one. The system's files have one
// implementation per platform (check_files_posix.cc, check_files_win32.cc); paths are as the
// platform names files (bytes on POSIX systems, UTF-8 on Windows).

#ifndef TOVA_PROCESS_CHECK_FILES_H_
#define TOVA_PROCESS_CHECK_FILES_H_

#include <cstddef>
#include <cstdint>
#include <string>

namespace tova {

enum class FileKind { kRegular, kDirectory, kFifo, kDevice, kOther };

// What a file is, seen before it is opened.
struct FileFacts {
  std::string path;  // the file itself: the name given, or the file a link names
  FileKind kind = FileKind::kRegular;
  bool writable = true;  // the user may write it: a write bit is set (POSIX), or the
                         // read-only attribute is not (Windows)
  unsigned mode = 0644;  // the permission bits (POSIX), the attributes (Windows)
  long long owner = -1;  // user and group (POSIX); -1 where there are none
  long long group = -1;
  unsigned long long size = 0;  // of a regular file
};

// What lies beyond the bytes read: none, exactly so many bytes (a regular file), or at least
// so many (a stream that goes on).
struct Unread {
  unsigned long long bytes = 0;
  bool at_least = false;
};

class CheckFiles {
 public:
  using Handle = std::intptr_t;

  virtual ~CheckFiles() = default;

  // The facts of the file path names, links followed; false, with *err set, when there is
  // none or it cannot be looked at.
  virtual bool inspect(const std::string& path, FileFacts* facts, std::string* err) = 0;

  // Reads at most limit bytes of the file path opens into *bytes and says in *unread what
  // lies beyond them (facts: what inspect found); false, with *err set, when it cannot be
  // read.
  virtual bool read(const std::string& path, const FileFacts& facts, size_t limit,
                    std::string* bytes, Unread* unread, std::string* err) = 0;

  // The steps of writing a file. Each returns false, with *err set to the system's reason,
  // when it fails. create_temporary makes a new, empty file beside path (in its folder) and
  // names it in *name.
  virtual bool create_temporary(const std::string& path, Handle* handle, std::string* name,
                                std::string* err) = 0;
  virtual bool write(Handle handle, const std::string& bytes, std::string* err) = 0;
  // Gives the file like's owner and group; false when the process may not.
  virtual bool set_owner(Handle handle, const FileFacts& like, std::string* err) = 0;
  // Gives the file like's permission bits or attributes.
  virtual bool set_mode(Handle handle, const FileFacts& like, std::string* err) = 0;
  virtual bool sync(Handle handle, std::string* err) = 0;
  // Closes the handle, which is gone afterwards even when this fails.
  virtual bool close(Handle handle, std::string* err) = 0;
  // Puts the file from in the place of to, in one step.
  virtual bool rename(const std::string& from, const std::string& to, std::string* err) = 0;
  virtual bool remove(const std::string& path, std::string* err) = 0;
};

// The system's files.
CheckFiles& system_files();

// Reads, through file (already open) and its reader read_some, at most limit bytes, then one
// look beyond: the reading that both platforms share. read_some returns the number of bytes
// read into buffer, 0 at the end, -1 on an error with *err set.
template <typename ReadSome>
bool read_bounded(ReadSome read_some, const FileFacts& facts, size_t limit, std::string* bytes,
                  Unread* unread, std::string* err) {
  bytes->clear();
  *unread = Unread();
  constexpr size_t kChunk = 64 * 1024;
  while (bytes->size() < limit) {
    const size_t before = bytes->size();
    const size_t want = limit - before < kChunk ? limit - before : kChunk;
    bytes->resize(before + want);
    const long got = read_some(&(*bytes)[before], want, err);
    bytes->resize(before + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got < 0) return false;
    if (got == 0) return true;
  }
  // At the limit: one more read tells whether the file goes on.
  std::string probe(kChunk, '\0');
  const long got = read_some(&probe[0], probe.size(), err);
  if (got < 0) return false;
  if (got == 0) return true;
  if (facts.kind == FileKind::kRegular && facts.size > limit) {
    unread->bytes = facts.size - limit;
  } else {
    unread->bytes = static_cast<unsigned long long>(got);
    unread->at_least = true;
  }
  return true;
}

}  // namespace tova

#endif  // TOVA_PROCESS_CHECK_FILES_H_
