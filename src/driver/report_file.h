// Where the report goes. The run hands every block of report text to a ReportSink, written
// in the line ends the sink asks for: the real sink appends it to START.txt, whose lines end
// in CR LF, a test sink keeps it in memory with LF line ends.

#ifndef TOVA_DRIVER_REPORT_FILE_H_
#define TOVA_DRIVER_REPORT_FILE_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "driver/diagnostics.h"
#include "process/file_identity.h"
#include "process/output_file.h"
#include "report/format.h"

namespace tova {

class ReportSink {
 public:
  virtual ~ReportSink() = default;

  // The line ends of the blocks it takes.
  virtual LineEnd line_end() const { return LineEnd::kLf; }

  // Appends one block of report text, its lines ending as line_end says.
  virtual void append(std::string_view block) = 0;

  // Whether the open entry file of that identity is the report itself, by whatever name it
  // was given: such an entry must be read only after flush.
  virtual bool is_report(const FileIdentity& /*file*/) { return false; }

  // Puts everything appended so far into the report.
  virtual void flush() {}

  // Where an entry file that is the report reads what the report holds so far, after flush:
  // "" for the file it opened.
  virtual std::string text_path() const { return ""; }
};

// Keeps the blocks in memory, line ends unchanged.
class StringReportSink : public ReportSink {
 public:
  void append(std::string_view block) override { text_ += block; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The report file, opened by the first append, emptied or for appending as the mode says, and
// held for the run. It takes blocks with CR LF line ends, keeps them and writes them out in
// large writes (kWriteSize bytes or more), and on flush. A run whose report cannot be opened or
// written is reported through diagnostics and goes on; START.txt is then left as it was:
// emptied, the report is made beside it and takes its place only when it is complete, when
// the file is closed; appended, what was appended is cut off again. START.txt is refused when
// it is not a regular file, has no write bit, or is a symbolic link of another user.
enum class ReportMode { kAppend, kEmpty };

class ReportFile : public ReportSink {
 public:
  static constexpr size_t kWriteSize = 64 * 1024;

  ReportFile(std::string path, ReportMode mode, Diagnostics& diagnostics)
      : path_(std::move(path)), mode_(mode), diagnostics_(diagnostics) {}
  ~ReportFile() override;  // writes out what is left and puts the report in place
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  LineEnd line_end() const override { return LineEnd::kCrLf; }
  void append(std::string_view block) override;
  bool is_report(const FileIdentity& file) override;
  void flush() override;
  std::string text_path() const override { return file_.text_path(); }

 private:
  // Drops what was not written and remembers that the run failed, which leaves START.txt as
  // it was.
  void fail(const std::string& reason);

  std::string path_;
  ReportMode mode_;
  Diagnostics& diagnostics_;
  OutputFile file_;
  bool opened_ = false;        // the open was tried
  bool failed_ = false;        // an open or a write failed: nothing more is written
  std::string pending_;        // holds the text not yet written in its first bytes
  size_t pending_size_ = 0;    // how many
};

}  // namespace tova

#endif  // TOVA_DRIVER_REPORT_FILE_H_
