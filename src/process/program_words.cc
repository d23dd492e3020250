/*
 * Compares the whole word, case included, so "--HELP" or "--help " with a trailing space is
 * kOther.
 */
#include "process/program_words.h"

namespace tova {

ProgramWord program_word(const std::string& word) {
  if (word == "--help") return ProgramWord::kHelp;
  if (word == "--version") return ProgramWord::kVersion;
#ifdef _WIN32
  if (word == "/?") return ProgramWord::kHelp;
#endif
  return ProgramWord::kOther;
}

}  // namespace tova
