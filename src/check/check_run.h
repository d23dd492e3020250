// tova-check's run: the command line, then each sheet in turn: looked at, read (at most what a
// sheet can be and a margin), checked or mended, written back when mended, and its findings
// printed. The run reaches the files through CheckFiles and prints through CheckOutput, so
// that the tests run it in memory and make any step fail.

#ifndef TOVA_CHECK_CHECK_RUN_H_
#define TOVA_CHECK_CHECK_RUN_H_

#include <cstddef>
#include <string>
#include <vector>

#include "entry/entry_file.h"
#include "process/check_files.h"
#include "process/command_words.h"
#include "process/console.h"
#include "process/user_locale.h"

namespace tova {

// What tova reads of a sheet at most (its header and its lines, each a slot long) and a margin
// for the lines a player adds: more is not read, and is reported as one finding.
constexpr size_t kSheetReadLimit =
    (kEntryLineCount + 2) * static_cast<size_t>(kLineSlotSize) + 1024 * 1024;

// Where tova-check's texts go (UTF-8).
class CheckOutput {
 public:
  virtual ~CheckOutput() = default;
  virtual void out(const std::string& text) = 0;  // standard output, in the user's encoding
  // Standard output in UTF-8 whatever the user's encoding (JSON, the diff).
  virtual void out_utf8(const std::string& text) = 0;
  virtual void err(const std::string& text) = 0;  // standard error
  // Puts out everything given to out; false, with *why set, when any of it failed.
  virtual bool finish(std::string* why) = 0;
};

// Keeps the texts in memory.
class StringOutput : public CheckOutput {
 public:
  void out(const std::string& text) override { out_ += text; }
  void out_utf8(const std::string& text) override { out_ += text; }
  void err(const std::string& text) override { err_ += text; }
  bool finish(std::string* /*why*/) override { return true; }
  const std::string& out_text() const { return out_; }
  const std::string& err_text() const { return err_; }

 private:
  std::string out_;
  std::string err_;
};

// Standard output and standard error in the user's encoding; a failed write to standard
// output is remembered.
class StandardOutput : public CheckOutput {
 public:
  explicit StandardOutput(const UserLocale& user);

  void out(const std::string& text) override;
  void out_utf8(const std::string& text) override;
  void err(const std::string& text) override;  // after what was printed before
  bool finish(std::string* why) override;
  // The console of standard output.
  Console& console() { return out_; }

 private:
  void note_failure();
  static std::string reason();

  Console out_;
  Console err_;
  std::string why_;
};

enum class CheckMode { kCheck, kFix, kDiff };

struct CheckCommand {
  CheckMode mode = CheckMode::kCheck;
  bool json = false;
  bool keep_original = true;
  std::vector<EntryName> files;
};

// Runs tova-check on the words of its command line (after the program's name). Returns the
// exit status: 0 when no sheet has findings (after --fix: none left), 1 when some do, 2 for a
// usage error, a sheet that cannot be read or written, or output that cannot be written.
// Nothing escapes it: a failure it did not foresee (an exception) is said and gives 2.
int run_check(const std::vector<EntryName>& words, CheckFiles& files, CheckOutput& output);

// run_check on argv in the user's locale, with the system's files, standard output and
// standard error.
int run_check(int argc, char** argv);

}  // namespace tova

#endif  // TOVA_CHECK_CHECK_RUN_H_
