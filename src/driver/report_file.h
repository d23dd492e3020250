// Where the report goes. The run hands every block of report text to a ReportSink: the real
// sink appends it to START.txt with CR LF line ends, a test sink keeps it in memory.

#ifndef TOVA_DRIVER_REPORT_FILE_H_
#define TOVA_DRIVER_REPORT_FILE_H_

#include <cstdio>
#include <string>
#include <utility>

#include "driver/diagnostics.h"

namespace tova {

class ReportSink {
 public:
  virtual ~ReportSink() = default;

  // Appends one block of report text with "\n" line ends.
  virtual void append(const std::string& block) = 0;
};

// Keeps the blocks in memory, line ends unchanged.
class StringReportSink : public ReportSink {
 public:
  void append(const std::string& block) override { text_ += block; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The report file. Each block is written with every "\n" turned into CR LF in one write
// that reaches the file before append returns, so every block is complete in the file when
// its writer returns (an entry file may be the report file itself, and reads what has been
// written so far). The file is opened by the first append, emptied or for appending as the
// mode says, and held for the run; an open that fails is tried again, for appending, by the
// next block. A failed open or write is reported through diagnostics and the run goes on.
enum class ReportMode { kAppend, kEmpty };

class ReportFile : public ReportSink {
 public:
  ReportFile(std::string path, ReportMode mode, Diagnostics& diagnostics)
      : path_(std::move(path)), mode_(mode), diagnostics_(diagnostics) {}
  ~ReportFile() override;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void append(const std::string& block) override;

 private:
  std::string path_;
  ReportMode mode_;  // of the next open
  Diagnostics& diagnostics_;
  std::FILE* file_ = nullptr;  // open for appending, or null
  std::string bytes_;          // the CR LF form of the block being written
};

// block with every "\n" turned into CR LF.
std::string to_crlf(const std::string& block);

// Sets *out to block with every "\n" turned into CR LF, reusing its storage.
void to_crlf(const std::string& block, std::string* out);

}  // namespace tova

#endif  // TOVA_DRIVER_REPORT_FILE_H_
