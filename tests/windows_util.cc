/*
 * Runs the Windows programs under wine and the Linux builds in a scratch directory, so that tests
 * can compare their results. A global test environment first sets process-wide variables that
 * point wine at a private prefix, and the wine runs depend on them. The Windows helpers all end in
 * RunExeIn, the Linux ones in RunInLocale. The string functions bring line ends and terminal
 * output into comparable form.
 */
#include "windows_util.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "gtest/gtest.h"

namespace tova {
namespace test {

namespace {

// A fresh wine prefix for the whole run, removed at its end.
class WinePrefix : public ::testing::Environment {
 public:
  void SetUp() override {
    for (const char* exe : {TOVA_WINDOWS_BINARY, TOVA_CHECK_WINDOWS_BINARY}) {
      // A failed assertion leaves SetUp at once, so wine is not started when a program is missing.
      ASSERT_TRUE(std::filesystem::exists(exe))
          << exe << " is missing: make windows (or cmake --preset windows and cmake --build "
          << "--preset windows) builds it";
    }
    setenv("WINEPREFIX", prefix_.path().c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("LC_ALL", "C.UTF-8", 1);  // wine reads the Linux names and words as UTF-8
    ASSERT_EQ(0, std::system("wineboot -i >/dev/null 2>&1")) << "wine cannot start";
  }
  // Stops the wine server of this prefix only, named to it whatever the environment holds by
  // then: the user's other wine programs go on running.
  void TearDown() override {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("WINEPREFIX", prefix_.path().c_str(), 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      // execlp returns only on failure; _exit then ends the child without running the exit
      // handlers it shares with the test process.
      execlp("wineserver", "wineserver", "-k", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Waits so that the command has ended before prefix_ is destroyed. After a failed fork, pid is
    // -1, which waitpid would take as any child.
    if (pid > 0) waitpid(pid, nullptr, 0);
  }

 private:
  ScratchDir prefix_;
};

// Registers during static initialization, before the tests run; googletest owns and deletes the
// object.
const auto* const kWine = ::testing::AddGlobalTestEnvironment(new WinePrefix);

}  // namespace

ProgramResult RunExeIn(const char* locale, const ScratchDir& dir, const char* exe,
                       const std::vector<std::string>& args) {
  std::vector<std::string> words = {exe};
  words.insert(words.end(), args.begin(), args.end());
  return RunWithLocaleVariable(dir, "LC_ALL", locale, "/usr/bin/wine", words);
}

ProgramResult RunExe(const ScratchDir& dir, const char* exe, const std::vector<std::string>& args) {
  return RunExeIn("C.UTF-8", dir, exe, args);
}

ProgramResult RunJapaneseExe(const ScratchDir& dir, const char* exe,
                             const std::vector<std::string>& args) {
  return RunExeIn("ja_JP.UTF-8", dir, exe, args);
}

ProgramResult RunTovaExe(const ScratchDir& dir, const std::vector<std::string>& args) {
  return RunExe(dir, TOVA_WINDOWS_BINARY, args);
}

ProgramResult RunTovaLinux(const ScratchDir& dir, const std::vector<std::string>& args) {
  return RunInLocale(dir, "C.UTF-8", TOVA_BINARY, args);
}

ProgramResult RunCheckLinux(const ScratchDir& dir, const std::vector<std::string>& args) {
  return RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, args);
}

std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    // An existing CR is not noticed: "a\r\n" becomes "a\r\r\n", so pass text with bare LFs.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

void WriteExamples(const ScratchDir& dir) {
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
}

std::string WithoutEscapes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      // Skips to the final byte, which the loop's ++i then passes: "\x1b[25lA" gives "A". An
      // unfinished sequence drops the rest of the text.
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace test
}  // namespace tova
