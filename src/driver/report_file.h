// Where the report goes. The run hands every block of report text to a ReportSink: the real
// sink appends it to START.txt with CR LF line ends, a test sink keeps it in memory.

#ifndef TOVA_DRIVER_REPORT_FILE_H_
#define TOVA_DRIVER_REPORT_FILE_H_

#include <cstdio>
#include <string>
#include <utility>

#include "driver/diagnostics.h"
#include "process/file_identity.h"

namespace tova {

class ReportSink {
 public:
  virtual ~ReportSink() = default;

  // Appends one block of report text with "\n" line ends.
  virtual void append(const std::string& block) = 0;

  // Whether the open entry file of that identity is the report itself, by whatever name it
  // was given: such an entry must be read only after flush.
  virtual bool is_report(const FileIdentity& /*file*/) { return false; }

  // Puts everything appended so far into the report.
  virtual void flush() {}
};

// Keeps the blocks in memory, line ends unchanged.
class StringReportSink : public ReportSink {
 public:
  void append(const std::string& block) override { text_ += block; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The report file, opened by the first append, emptied or for appending as the mode says, and
// held for the run. Blocks are kept with every "\n" turned into CR LF and written out in large
// writes (kWriteSize bytes or more), on flush, and when the file is closed. An open that
// fails is tried again, for appending, by the next block. A failed open or write is reported
// through diagnostics and the run goes on.
enum class ReportMode { kAppend, kEmpty };

class ReportFile : public ReportSink {
 public:
  static constexpr size_t kWriteSize = 64 * 1024;

  ReportFile(std::string path, ReportMode mode, Diagnostics& diagnostics)
      : path_(std::move(path)), mode_(mode), diagnostics_(diagnostics) {}
  ~ReportFile() override;  // writes out what is left
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void append(const std::string& block) override;
  bool is_report(const FileIdentity& file) override;
  void flush() override;

 private:
  std::string path_;
  ReportMode mode_;  // of the next open
  Diagnostics& diagnostics_;
  std::FILE* file_ = nullptr;  // open, or null
  FileIdentity identity_;      // of the open file
  std::string pending_;        // holds the CR LF text not yet written in its first bytes
  size_t pending_size_ = 0;    // how many
};

// Appends block to *out with every "\n" turned into CR LF.
void append_crlf(const std::string& block, std::string* out);

// Writes block with every "\n" turned into CR LF at out, which has room for twice its
// bytes; returns the byte behind what it wrote.
char* put_crlf(const std::string& block, char* out);

// block with every "\n" turned into CR LF.
std::string to_crlf(const std::string& block);

}  // namespace tova

#endif  // TOVA_DRIVER_REPORT_FILE_H_
