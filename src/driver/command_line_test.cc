#include "driver/command_line.h"

#include <vector>

#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(CommandLine, OptionCountsOnlyAsTheLastWordWrittenExactly) {
  static const struct {
    std::vector<const char*> words;  // after the program name
    std::vector<std::string> names;
    bool empty_report;
  } kCases[] = {
      {{"a.txt", "b.txt", "/w"}, {"a.txt", "b.txt"}, true},
      {{"a.txt", "/a"}, {"a.txt"}, false},
      {{"a.txt"}, {"a.txt"}, false},
      {{"a.txt", "/w", "b.txt"}, {"a.txt", "/w", "b.txt"}, false},
      {{"a.txt", "/W"}, {"a.txt", "/W"}, false},
      {{"a.txt", "-w"}, {"a.txt", "-w"}, false},
      {{"a.txt", "/w "}, {"a.txt", "/w "}, false},
      {{"/w"}, {}, true},
      {{"/a"}, {}, false},
  };
  for (const auto& c : kCases) {
    std::vector<char*> argv = {const_cast<char*>("tova")};
    for (const char* word : c.words) argv.push_back(const_cast<char*>(word));
    CommandLine command;
    ASSERT_TRUE(parse_command_line(static_cast<int>(argv.size()), argv.data(), &command));
    EXPECT_EQ(c.names, command.entry_names) << c.words.back();
    EXPECT_EQ(c.empty_report, command.empty_report) << c.words.back();
  }
}

TEST(CommandLine, NoWordsAfterTheProgramName) {
  char program[] = "tova";
  char* argv[] = {program, nullptr};
  CommandLine command;
  EXPECT_FALSE(parse_command_line(1, argv, &command));
}

}  // namespace
}  // namespace tova
