// Where the report goes. Every writer formats its block into a string and hands it to a
// ReportSink; the real sink appends it to START.txt, a test sink keeps it in memory.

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

  // Empties the report, then writes block.
  virtual void replace(const std::string& block) = 0;
};

// Keeps the blocks in memory, line ends unchanged.
class StringReportSink : public ReportSink {
 public:
  void append(const std::string& block) override { text_ += block; }
  void replace(const std::string& block) override { text_ = block; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The report file. Each block is written with every "\n" turned into CR LF in one write
// that reaches the file before append returns, so every block is complete in the file when
// its writer returns (an entry file may be the report file itself, and reads what has been
// written so far). The file is opened for appending once and held for the run; an open that
// fails is tried again for the next block. A failed open or write is reported through
// diagnostics and the run goes on.
class ReportFile : public ReportSink {
 public:
  ReportFile(std::string path, Diagnostics& diagnostics)
      : path_(std::move(path)), diagnostics_(diagnostics) {}
  ~ReportFile() override;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;

  void append(const std::string& block) override;

  // Empties the file (creating it when missing), then writes block.
  void replace(const std::string& block) override;

 private:
  // Writes block to file and reports a failure; false when the write failed.
  bool write(std::FILE* file, const std::string& block);

  std::string path_;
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
