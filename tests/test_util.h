// Test helpers: Shift-JIS fixtures written readably in UTF-8, scratch directories, and runs
// of the real binaries.

#ifndef TOVA_TESTS_TEST_UTIL_H_
#define TOVA_TESTS_TEST_UTIL_H_

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "entry/entry_file.h"

namespace tova {
namespace test {

// The UTF-8 byte order mark.
inline constexpr char kBom[] = "\xEF\xBB\xBF";

// utf8 converted to Shift-JIS (CP932) bytes. Aborts the test binary on text that has no
// Shift-JIS form, so a fixture can never silently lose a character.
std::string Sjis(const std::string& utf8);

// Shift-JIS bytes shown in UTF-8 for failure messages; undecodable bytes as \xNN.
std::string Utf8(const std::string& sjis);

// A line table whose slots hold the given lines (Shift-JIS bytes, each taken as it is, so
// give the newline where the entry file has one); the other slots are empty.
LineTable MakeLines(std::initializer_list<std::pair<int, std::string>> lines);

// A fresh directory under the system's temporary directory, removed with its contents when
// the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Writes bytes to the file name inside the directory.
  void write(const std::string& name, const std::string& bytes) const;

  // The bytes of the file name inside the directory ("" when it is missing).
  std::string read(const std::string& name) const;

 private:
  std::string path_;
};

// The bytes of the file at path, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

// The lines of bytes, each with its line end; a last line without one as it stands.
std::vector<std::string> LinesOf(const std::string& bytes);

// The lines put back together.
std::string Join(const std::vector<std::string>& lines);

// The lines of the clean example examples/RSK01.TXT (Shift-JIS, each with its CR LF).
std::vector<std::string> ExampleLines();

// The bytes of the example entry examples/NAME.
std::string Example(const std::string& name = "RSK01.TXT");

// The bytes of the expected file tests/data/NAME.
std::string Data(const std::string& name);

// The clean example RSK01.TXT with entry line `line` (0-based) replaced by the UTF-8 text in
// Shift-JIS, ended by CR LF.
std::string WithLine(int line, const std::string& utf8);

struct ProgramResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs binary with args in dir under the C locale, standard input empty, and collects its
// output (the locale variables of the test's own environment never reach a run). A
// file_size_limit above 0 limits the size of files it writes (with SIGXFSZ ignored, so that
// writes past the limit fail with EFBIG).
ProgramResult RunProgram(const ScratchDir& dir, const std::string& binary,
                         const std::vector<std::string>& args, long file_size_limit = 0);

// RunProgram with the locale named by LC_ALL (for example "C" or "C.UTF-8").
ProgramResult RunInLocale(const ScratchDir& dir, const std::string& locale,
                          const std::string& binary, const std::vector<std::string>& args);

// RunProgram with the one locale variable (LANG, LANGUAGE, ...) set to locale.
ProgramResult RunWithLocaleVariable(const ScratchDir& dir, const std::string& variable,
                                    const std::string& locale, const std::string& binary,
                                    const std::vector<std::string>& args);

// Runs binary with args in dir under the locale, with standard output and standard error on a
// pseudo-terminal; returns what the terminal received (in out).
ProgramResult RunOnTerminal(const ScratchDir& dir, const std::string& locale,
                            const std::string& binary, const std::vector<std::string>& args);

// A run on a terminal of its own, input included, as a window that Explorer opens for a
// program: once the terminal shows prompt, the run is watched for a second and then sent
// answer as typed keys.
struct TerminalRun {
  ProgramResult result;    // out: all that the terminal showed
  bool prompted = false;   // the prompt was shown
  bool waited = false;     // the program still ran a second after the prompt, until the answer
};
TerminalRun RunOnOwnTerminal(const ScratchDir& dir, const std::string& locale,
                             const std::string& binary, const std::vector<std::string>& args,
                             const std::string& prompt, const std::string& answer);

// The columns a line of UTF-8 text takes on a terminal: two for each character of the East
// Asian wide or full-width class, one for any other.
int DisplayColumns(const std::string& utf8);

// What is wrong in a Japanese message of tova-check (the text after "FILE:LINE:COLUMN: CODE "):
// each English word outside its quotes (「」, "..." and '...' are quotes) other than the few
// technical tokens and report labels that Japanese text uses as they are (tova, Shift-JIS,
// CR, Credit, ...), and each place where Japanese text and a Latin word or number touch
// without a half-width space between them. Empty when nothing is.
std::vector<std::string> JapaneseMessageFaults(const std::string& message);

// JapaneseMessageFaults of every finding line ("FILE:LINE:COLUMN: CODE message") of out, each
// with its line.
std::vector<std::string> JapaneseFindingFaults(const std::string& out);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_TEST_UTIL_H_
