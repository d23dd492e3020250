// Where the report goes. Every writer formats its block into a string and hands it to a
// ReportSink; the real sink appends it to START.txt, a test sink keeps it in memory.

#ifndef TOVA_DRIVER_REPORT_FILE_H_
#define TOVA_DRIVER_REPORT_FILE_H_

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

// The report file. Each block is written with every "\n" turned into CR LF, and the file is
// opened and closed around it, so every block is complete on disk when append returns (an
// entry file may be the report file itself). A failed open or write is reported through
// diagnostics and the run goes on.
class ReportFile : public ReportSink {
 public:
  ReportFile(std::string path, Diagnostics& diagnostics)
      : path_(std::move(path)), diagnostics_(diagnostics) {}

  void append(const std::string& block) override { write(block, "ab"); }

  // Empties the file (creating it when missing), then writes block.
  void replace(const std::string& block) { write(block, "wb"); }

 private:
  void write(const std::string& block, const char* mode);

  std::string path_;
  Diagnostics& diagnostics_;
};

// block with every "\n" turned into CR LF.
std::string to_crlf(const std::string& block);

}  // namespace tova

#endif  // TOVA_DRIVER_REPORT_FILE_H_
