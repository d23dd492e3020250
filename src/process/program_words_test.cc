#include "process/program_words.h"

#include "gtest/gtest.h"

namespace tova {
namespace {

// Only the exact words ask for help or the version; /? asks for help where the programs are
// Windows programs, and is a file name elsewhere.
TEST(ProgramWords, OnlyTheExactWordsAsk) {
#ifdef _WIN32
  constexpr ProgramWord kSlashQuestion = ProgramWord::kHelp;
#else
  constexpr ProgramWord kSlashQuestion = ProgramWord::kOther;
#endif
  static const struct {
    const char* word;
    ProgramWord asks;
  } kCases[] = {
      {"--help", ProgramWord::kHelp},     {"--version", ProgramWord::kVersion},
      {"/?", kSlashQuestion},             {"--HELP", ProgramWord::kOther},
      {"--help ", ProgramWord::kOther},   {"-h", ProgramWord::kOther},
      {"--versions", ProgramWord::kOther}, {"-version", ProgramWord::kOther},
      {"/?x", ProgramWord::kOther},       {"/h", ProgramWord::kOther},
      {"", ProgramWord::kOther},          {"help.txt", ProgramWord::kOther},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.asks, program_word(c.word)) << "'" << c.word << "'";
}

}  // namespace
}  // namespace tova
