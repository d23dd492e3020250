// The report file as a run writes it, so that a run that fails leaves it as it was or
// complete. Replaced (/w): the new text goes into a temporary file beside it, which takes its
// place when the run commits; the file itself is made, empty, when it is missing, so that an
// entry file can name it while the run goes on, and removed again when the run abandons.
// Appended (/a): the text goes to its end, and what was appended is cut off again when the run
// abandons. Before anything is written the file is refused when it is not a regular file (a
// FIFO, a device, a folder), when it has no write bit (whoever runs the program: root too), or
// when it is a symbolic link that belongs neither to the user nor to root; a link of the user's
// is written through, the link kept. One implementation per platform (output_file_posix.cc,
// output_file_win32.cc).

#ifndef TOVA_PROCESS_OUTPUT_FILE_H_
#define TOVA_PROCESS_OUTPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "process/file_identity.h"

namespace tova {

class OutputFile {
 public:
  enum class Mode { kReplace, kAppend };

  OutputFile() = default;
  ~OutputFile();  // abandons what was not committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens path (as the platform names files: bytes on POSIX systems, UTF-8 on Windows) for the
  // mode; false, with *err set to the reason, when it is refused or cannot be opened.
  bool open(const std::string& path, Mode mode, std::string* err);

  // Writes size bytes; false, with *err set, when they could not all be written.
  bool write(const char* bytes, size_t size, std::string* err);

  // Whether the open file, by the identity an entry file has, is the report: the file that
  // path names or the one the text goes to.
  bool is_report(const FileIdentity& file) const;

  // Where the text written so far can be read: the temporary file of a replacing run, "" for
  // an appending one (the file itself).
  const std::string& text_path() const { return temporary_path_; }

  // Puts the text in place: the temporary file takes the file's place, with its mode (and
  // owner, where it may be kept); false, with *err set, when it cannot. Closes the file.
  bool commit(std::string* err);

  // Leaves the file as it was before open: the temporary file removed (and the file, when open
  // made it), or what was appended cut off. Closes the file.
  void abandon();

 private:
  void close_handles();

  Mode mode_ = Mode::kAppend;
  bool open_ = false;
  std::string path_;            // the file the report is, a link's target where path is one
  std::string temporary_path_;  // replacing: where the text goes
  bool made_ = false;           // replacing: open made the file, empty
  uint64_t old_size_ = 0;       // appending: the file's length before the run
  FileIdentity target_;         // of the file path names
  FileIdentity written_;        // of the file the text goes to
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
  unsigned mode_bits_ = 0;  // replacing: the file's permission bits, given to the new file
  unsigned owner_ = 0;
  unsigned group_ = 0;
#endif
};

}  // namespace tova

#endif  // TOVA_PROCESS_OUTPUT_FILE_H_
