// The words that both programs read the same way: --help (on Windows also /?, as the system's
// own programs are asked) and --version. Each program decides where it takes them (tova only
// as its one word, tova-check among its options); what they are is decided here alone.

#ifndef TOVA_PROCESS_PROGRAM_WORDS_H_
#define TOVA_PROCESS_PROGRAM_WORDS_H_

#include <string>

namespace tova {

enum class ProgramWord { kOther, kHelp, kVersion };

// What word asks for, written exactly so: help, the version, or neither (a file name or
// another option). /? asks for help on Windows only, where no file can be named so; elsewhere
// it is a file name like any other.
ProgramWord program_word(const std::string& word);

}  // namespace tova

#endif  // TOVA_PROCESS_PROGRAM_WORDS_H_
