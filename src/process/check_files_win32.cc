/*
 * Implements the CheckFiles operations on the Win32 API: looking at a file, reading it, and
 * putting a new one in its place through a temporary file. What inspect finds comes back as input:
 * read hands it to read_bounded, set_mode takes attributes from it, and unchanged compares the
 * disk against it. A handle from create_temporary serves write, set_mode and sync, and must go
 * through close before rename, since it was opened without sharing. Paths arrive as UTF-8 and are
 * widened for the Win32 calls.
 */
#include <windows.h>

#include <algorithm>
#include <vector>

#include "process/check_files.h"
#include "process/encoding.h"
#include "process/reason.h"
#include "process/input_file.h"

namespace tova {

namespace {

std::string reason(DWORD error) { return reason_of_error(error); }

// Must run directly after the failed call, since a later Win32 call may replace the last error.
// The constant false lets callers report and leave in one statement.
bool failed(std::string* err) {
  *err = reason(GetLastError());
  return false;
}

HANDLE handle_of(CheckFiles::Handle handle) { return reinterpret_cast<HANDLE>(handle); }

// The attributes a mended file takes from its original: hidden, system, archive and the like.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

class WindowsFiles : public CheckFiles {
 public:
  bool inspect(const std::string& path, FileFacts* facts, std::string* err) override {
    const std::wstring wide = to_wide(path, kCodePageUtf8);
    // Describes the name itself without following a link, so a dangling link passes here and fails
    // at the open below.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return failed(err);
    *facts = FileFacts();
    facts->path = path;
    // A directory keeps its path as given, and its writable, size and identity facts stay at their
    // defaults.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      facts->kind = FileKind::kDirectory;
      facts->mode = attributes;
      return true;
    }
    // Opened without access, links followed: what the name leads to.
    HANDLE file =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failed(err);
    const DWORD type = GetFileType(file);
    BY_HANDLE_FILE_INFORMATION info;
    // info is filled just for a disk file whose query succeeded, so the branches below test known
    // before they use it.
    const bool known = type == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    if (known) {
      // The file the name leads to, through any links: the one to mend (the links stay).
      std::vector<wchar_t> target(32768);
      // On success n leaves out the terminating null; with too small a buffer it is the size
      // needed. So 0, or 32768 and above, means no usable name, and facts->path stays as given.
      const DWORD n = GetFinalPathNameByHandleW(file, target.data(), 32768, FILE_NAME_NORMALIZED);
      if (n > 0 && n < 32768) {
        std::wstring final_path(target.data(), n);
        // \\?\C:\... is shown and used as C:\...
        if (final_path.size() > 6 && final_path.compare(0, 4, L"\\\\?\\") == 0 &&
            final_path[5] == L':') {
          // \\?\C:\a.txt has its colon at index 5 and becomes C:\a.txt; \\?\UNC\host\a.txt has N
          // there and keeps its prefix.
          final_path.erase(0, 4);
        }
        facts->path = from_wide(final_path, kCodePageUtf8);
      }
    }
    CloseHandle(file);
    if (type == FILE_TYPE_PIPE) {
      facts->kind = FileKind::kFifo;
    } else if (type == FILE_TYPE_CHAR) {
      facts->kind = FileKind::kDevice;
    } else if (!known) {
      facts->kind = FileKind::kOther;
    } else {
      facts->kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kDirectory
                                                                            : FileKind::kRegular;
      facts->mode = info.dwFileAttributes;
      facts->writable = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
      // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. Without widening
      // first, the shift by 32 would be undefined.
      facts->size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
      set_identity(info, facts);
    }
    return true;
  }

  bool read(const std::string& path, const FileFacts& facts, size_t limit, std::string* bytes,
            Unread* unread, std::string* err) override {
    InputFile file;
    if (!file.open(path, err)) return false;
    auto read_some = [&file](char* buffer, size_t size, std::string* why) {
      return file.read(buffer, size, why);
    };
    return read_bounded(read_some, facts, limit, bytes, unread, err);
  }

  bool create_temporary(const std::string& path, Handle* handle, std::string* name,
                        std::string* err) override {
    // .tova-PID-N in the sheet's folder: no longer than a name the folder allows.
    const std::wstring wide = to_wide(temporary_pattern(path), kCodePageUtf8);
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      const std::wstring temporary = wide + std::to_wstring(GetCurrentProcessId()) +
                                     L"-" + std::to_wstring(attempt);
      // CREATE_NEW checks and creates in one step, so an existing file is never overwritten. The
      // caller owns the handle and ends it with close.
      HANDLE file = CreateFileW(temporary.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        *handle = reinterpret_cast<Handle>(file);
        *name = from_wide(temporary, kCodePageUtf8);
        return true;
      }
      // A taken name moves on to the next number, from -0 to -1 and so on; any other error ends
      // the search at once.
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return failed(err);
  }

  bool write(Handle handle, const std::string& bytes, std::string* err) override {
    size_t done = 0;
    while (done < bytes.size()) {
      // WriteFile counts in a DWORD, so a piece is capped at 1 GiB: 2.5 GiB go out as 1, 1 and
      // 0.5. Empty bytes skip the loop and succeed.
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
      DWORD written = 0;
      if (!WriteFile(handle_of(handle), bytes.data() + done, want, &written, nullptr))
        return failed(err);
      // A successful call that wrote nothing could repeat forever, so it is reported as a full
      // disk.
      if (written == 0) {
        *err = reason(ERROR_DISK_FULL);
        return false;
      }
      done += written;
    }
    return true;
  }

  // A new file takes the access rules of its folder; there is no owner to keep by hand.
  bool set_owner(Handle /*handle*/, const FileFacts& /*like*/, std::string* /*err*/) override {
    return true;
  }

  bool set_mode(Handle handle, const FileFacts& like, std::string* err) override {
    FILE_BASIC_INFO info;
    // Read first because the call below sets times and attributes together; the times go back as
    // they were read.
    if (!GetFileInformationByHandleEx(handle_of(handle), FileBasicInfo, &info, sizeof info))
      return failed(err);
    const DWORD kept = like.mode & kKeptAttributes;
    if (kept == 0) return true;
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so it is cleared before kept bits join: normal
    // (0x80) with a hidden original (0x2) becomes 0x2. Read-only is not among the kept bits and is
    // not carried over.
    info.FileAttributes = (info.FileAttributes & ~kKeptAttributes & ~FILE_ATTRIBUTE_NORMAL) | kept;
    if (!SetFileInformationByHandle(handle_of(handle), FileBasicInfo, &info, sizeof info))
      return failed(err);
    return true;
  }

  bool sync(Handle handle, std::string* err) override {
    if (!FlushFileBuffers(handle_of(handle))) return failed(err);
    return true;
  }

  bool close(Handle handle, std::string* err) override {
    if (!CloseHandle(handle_of(handle))) return failed(err);
    return true;
  }

  bool rename(const std::string& from, const std::string& to, std::string* err) override {
    // Without MOVEFILE_COPY_ALLOWED both names must be on one volume.
    if (!MoveFileExW(to_wide(from, kCodePageUtf8).c_str(), to_wide(to, kCodePageUtf8).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return failed(err);
    }
    return true;
  }

  bool remove(const std::string& path, std::string* err) override {
    if (!DeleteFileW(to_wide(path, kCodePageUtf8).c_str())) return failed(err);
    return true;
  }

  bool exists(const std::string& path, bool* found, FileKind* kind, std::string* err) override {
    // Links are not followed: a reparse point is reported as kOther, even one that leads to a
    // directory.
    const DWORD attributes = GetFileAttributesW(to_wide(path, kCodePageUtf8).c_str());
    *found = attributes != INVALID_FILE_ATTRIBUTES;
    if (!*found) {
      const DWORD error = GetLastError();
      // Absence is an answer, not an error: the call succeeds with found false and kind untouched.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
      *err = reason(error);
      return false;
    }
    *kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? FileKind::kOther
            : (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0   ? FileKind::kDirectory
                                                             : FileKind::kRegular;
    return true;
  }

  bool unchanged(const FileFacts& facts, const std::string& bytes, bool* same,
                 std::string* err) override {
    *same = false;
    HANDLE file = CreateFileW(to_wide(facts.path, kCodePageUtf8).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // A vanished file counts as changed: same stays false and the call succeeds.
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
      *err = reason(error);
      return false;
    }
    BY_HANDLE_FILE_INFORMATION info;
    bool ok = GetFileInformationByHandle(file, &info) != 0;
    if (!ok) failed(err);
    FileFacts now;
    if (ok) set_identity(info, &now);
    const unsigned long long size =
        ok ? (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow : 0;
    // Identity, time and size are compared first, so the content is read just when all of them
    // agree.
    if (ok && now.device == facts.device && now.inode == facts.inode &&
        now.modified_ns == facts.modified_ns && size == bytes.size()) {
      // The bytes too: an edit within the clock's resolution keeps the time.
      std::string read(bytes.size() + 1, '\0');
      size_t done = 0;
      // The buffer holds one byte more than expected: where 10 bytes are expected, a file that has
      // grown meanwhile yields 11 and compares unequal. A shorter one ends at got == 0 and is cut
      // to done.
      while (done < read.size()) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(read.size() - done, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file, &read[done], want, &got, nullptr)) {
          ok = failed(err);
          break;
        }
        if (got == 0) break;
        done += got;
      }
      read.resize(done);
      *same = ok && read == bytes;
    }
    CloseHandle(file);
    return ok;
  }

  // The new file takes the access rules its folder gives; there are no extended attributes
  // to keep by hand.
  bool copy_attributes(Handle /*handle*/, const FileFacts& /*like*/,
                       std::string* /*err*/) override {
    return true;
  }

  // The rename is written through (MOVEFILE_WRITE_THROUGH): the folder is on the disk then.
  bool sync_folder(const std::string& /*path*/, std::string* /*err*/) override { return true; }

 private:
  // Which file it is (volume and index), when it was last written, and its names.
  static void set_identity(const BY_HANDLE_FILE_INFORMATION& info, FileFacts* facts) {
    facts->device = info.dwVolumeSerialNumber;
    // The index identifies a file only within its volume, so unchanged compares device as well.
    facts->inode =
        (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // 100-nanosecond ticks.
    facts->modified_ns = static_cast<long long>(
        ((static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
         info.ftLastWriteTime.dwLowDateTime) *
        100);
    facts->links = info.nNumberOfLinks;
  }
};

}  // namespace

// The object has no fields of its own, so one instance, made on the first call, serves all
// callers.
CheckFiles& system_files() {
  static WindowsFiles files;
  return files;
}

}  // namespace tova
