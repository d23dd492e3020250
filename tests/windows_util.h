// Helpers of the tests of the Windows programs under wine: a fresh wine prefix for the whole
// run (set up by a global test environment in windows_util.cc), runs of tova.exe and
// tova-check.exe and of the Linux build to compare them with, and line-end conversions.

#ifndef TOVA_TESTS_WINDOWS_UTIL_H_
#define TOVA_TESTS_WINDOWS_UTIL_H_

#include <string>
#include <vector>

#include "test_util.h"

namespace tova {
namespace test {

// Runs the Windows program under wine in the locale (wine takes its code pages and the
// interface language from it).
ProgramResult RunExeIn(const char* locale, const ScratchDir& dir, const char* exe,
                       const std::vector<std::string>& args);

// RunExeIn under C.UTF-8.
ProgramResult RunExe(const ScratchDir& dir, const char* exe, const std::vector<std::string>& args);

// A Japanese Windows: code page 932, Japanese interface.
ProgramResult RunJapaneseExe(const ScratchDir& dir, const char* exe,
                             const std::vector<std::string>& args);

// tova.exe under C.UTF-8.
ProgramResult RunTovaExe(const ScratchDir& dir, const std::vector<std::string>& args);

// The Linux build in the locale that wine runs in here, for comparison.
ProgramResult RunTovaLinux(const ScratchDir& dir, const std::vector<std::string>& args);

// The Linux build of tova-check, the same way.
ProgramResult RunCheckLinux(const ScratchDir& dir, const std::vector<std::string>& args);

// text with each LF preceded by a CR.
std::string Crlf(const std::string& text);

// text without its CRs.
std::string WithoutCr(const std::string& text);

// The three example sheets, written into dir.
void WriteExamples(const ScratchDir& dir);

// The terminal's bytes without the cursor controls that wine's console adds.
std::string WithoutEscapes(const std::string& text);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_WINDOWS_UTIL_H_
