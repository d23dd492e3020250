// Helpers of the tests of both programs in the user's language.

#ifndef TOVA_TESTS_LANGUAGE_UTIL_H_
#define TOVA_TESTS_LANGUAGE_UTIL_H_

#include <string>
#include <vector>

#include "test_util.h"

namespace tova {
namespace test {

// Runs binary with args in dir under LANG=ja_JP.UTF-8.
inline ProgramResult RunJapanese(const ScratchDir& dir, const std::string& binary,
                                 const std::vector<std::string>& args) {
  return RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", binary, args);
}

inline bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Whether text holds a character beyond ASCII (the translations all do; English holds none).
inline bool HasJapanese(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_LANGUAGE_UTIL_H_
