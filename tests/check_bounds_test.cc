// tova-check on about a megabyte of input that is sheet-like or no sheet at all: every output
// mode ends within its bound of time and memory, with the findings of the sheet that tova
// reads. The inputs are made here, each run is the real binary in a scratch directory, and
// its time and largest resident memory are its own (wait4).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOVA_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVA_TEST_SANITIZED 1
#endif
#endif

namespace tova {
namespace {

using test::ExampleLines;
using test::ReadFile;
using test::ScratchDir;

constexpr size_t kMegabyte = size_t{1} << 20;

// The bound: 64 MB and 2 s for any input. Time is asserted at twice that, for a machine
// that runs other work; under the sanitizers, whose memory is their own, only a generous time.
#ifdef TOVA_TEST_SANITIZED
constexpr double kMostSeconds = 60.0;
constexpr long kMostKilobytes = 0;  // not asserted
#else
constexpr double kMostSeconds = 4.0;
constexpr long kMostKilobytes = 64 * 1024;
#endif

struct Measured {
  int status = -1;
  double seconds = 0;
  long kilobytes = 0;  // largest resident memory
  std::string out;
};

// Runs tova-check with args in dir, its output into a file there; its own time and memory.
Measured Measure(const ScratchDir& dir, const std::vector<std::string>& args) {
  Measured m;
  const std::string out = dir.file("out.txt");
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0 || std::freopen(out.c_str(), "wb", stdout) == nullptr ||
        std::freopen("/dev/null", "wb", stderr) == nullptr) {
      _exit(127);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TOVA_CHECK_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TOVA_CHECK_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  m.kilobytes = usage.ru_maxrss;
  m.out = ReadFile(out);
  return m;
}

// bytes repeated, the last copy cut, to size bytes.
std::string RepeatedTo(const std::string& bytes, size_t size) {
  std::string out;
  out.reserve(size + bytes.size());
  while (out.size() < size) out += bytes;
  out.resize(size);
  return out;
}

// The example sheet with every line padded with blanks to 269 bytes before its CR LF: each is
// one byte longer than tova reads as one line.
std::string PaddedSheet() {
  std::string sheet;
  for (std::string line : ExampleLines()) {
    line.resize(line.size() - 2);  // its CR LF
    line.resize(269, ' ');
    sheet += line + "\r\n";
  }
  return sheet;
}

// Every mode on each input ends within the bound, and says what it has to say: a sheet's
// first line too long is found where tova reads it, and nothing past the sheet is judged line
// by line.
TEST(TovaCheckBounds, AMegabyteOfInputIsCheckedAndMendedWithinTheBound) {
  const std::string padded = RepeatedTo(PaddedSheet(), kMegabyte);
  const struct {
    const char* name;
    std::string bytes;
    std::string says;      // a finding every mode that prints findings shows
    size_t most_findings;  // lines of output of the plain check, at most
  } kInputs[] = {
      {"padded.TXT", padded, "padded.TXT:1:269: long-line ", 80},
      {"padded-utf8.TXT", RepeatedTo(test::Utf8(PaddedSheet()), kMegabyte),
       "padded-utf8.TXT:1:1: utf8-sheet ", 80},
      {"many.TXT", RepeatedTo(test::Join(ExampleLines()), kMegabyte),
       "many.TXT:1:1: second-sheet ", 5},
      {"lf.TXT", std::string(kMegabyte, '\n'), "lf.TXT:1:1: not-entry-sheet ", 1},
      {"cr.TXT", std::string(kMegabyte, '\r'), "cr.TXT:1:1: not-entry-sheet ", 1},
      {"sheet-then-lf.TXT", test::Join(ExampleLines()) + std::string(kMegabyte, '\n'), "", 0},
  };
  for (const auto& input : kInputs) {
    ScratchDir dir;
    dir.write(input.name, input.bytes);
    for (const char* mode : {"", "--json", "--diff", "--fix"}) {
      std::vector<std::string> args;
      if (*mode != '\0') args.push_back(mode);
      args.push_back(input.name);
      const Measured m = Measure(dir, args);
      const std::string run = std::string(input.name) + " " + mode;
      EXPECT_LE(m.status, 1) << run;
      EXPECT_LT(m.seconds, kMostSeconds) << run;
      if (kMostKilobytes > 0) {
        EXPECT_LT(m.kilobytes, kMostKilobytes) << run;
      }
      if (*mode == '\0' || std::string(mode) == "--fix") {
        EXPECT_NE(std::string::npos, m.out.find(input.says))
            << run << "\n" << m.out.substr(0, 2000);
      }
      if (*mode == '\0') {
        size_t lines = 0;
        for (char c : m.out) lines += c == '\n';
        EXPECT_LE(lines, input.most_findings) << run << "\n" << m.out.substr(0, 2000);
      }
      // --fix mended a copy: the next mode reads the input again.
      dir.write(input.name, input.bytes);
    }
  }
}

}  // namespace
}  // namespace tova
