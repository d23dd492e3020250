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
  // Which file it is and when it was last written: a file whose identity, size or time
  // differ from these is no longer the one that was read.
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long modified_ns = 0;  // the modification time in nanoseconds
  unsigned long long links = 1;  // its names (hard links)
  // Why it could not be told whether the user may write it (a failure other than a refusal);
  // writable is then false.
  std::string write_error;
  bool folder_writable = true;  // the user may make and remove names in the file's folder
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

  // Whether a name path exists (a link counts, whatever it names), and of what kind it is
  // (kOther for a link); false, with *err set, when that cannot be told.
  virtual bool exists(const std::string& path, bool* found, FileKind* kind, std::string* err) = 0;
  // Whether the file read (facts: what inspect found; bytes: all it read) is still as it was:
  // the same file (identity), size and modification time, and the same bytes. *same is
  // false when it changed; false, with *err set, when that cannot be told.
  virtual bool unchanged(const FileFacts& facts, const std::string& bytes, bool* same,
                         std::string* err) = 0;
  // Gives the file the extended attributes of like.path, its access control lists among
  // them; false, with *err set, when any cannot be read or given.
  virtual bool copy_attributes(Handle handle, const FileFacts& like, std::string* err) = 0;
  // Puts on the disk the folder that holds path, so that a rename in it stays after a crash.
  virtual bool sync_folder(const std::string& path, std::string* err) = 0;
};

// The folder of path ("." for a bare name), and where a temporary file for path goes in it:
// a short name of its own, so that a sheet with the longest name a folder allows can still
// be mended.
inline std::string folder_of(const std::string& path) {
#ifdef _WIN32
  const size_t slash = path.find_last_of("/\\:");
  if (slash != std::string::npos && path[slash] == ':') return path.substr(0, slash + 1);
#else
  const size_t slash = path.rfind('/');
#endif
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}
inline std::string temporary_pattern(const std::string& path) {
#ifdef _WIN32
  const size_t slash = path.find_last_of("/\\:");
#else
  const size_t slash = path.rfind('/');
#endif
  return (slash == std::string::npos ? "" : path.substr(0, slash + 1)) + ".tova-";
}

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
