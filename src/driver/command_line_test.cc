/*
 * Runs parse_command_line over a table of word lists and compares the entry names left over and
 * the empty_report flag.
 */
#include "driver/command_line.h"

#include <vector>

#include "gtest/gtest.h"

namespace tova {
namespace {

// Both members get the same text, since parse_command_line decides by path alone.
std::vector<EntryName> Words(const std::vector<std::string>& texts) {
  std::vector<EntryName> words;
  for (const std::string& text : texts) words.push_back({text, text});
  return words;
}

TEST(CommandLine, OptionCountsOnlyAsTheLastWordWrittenExactly) {
  // Near misses such as "/W", "-w" and "/w " with a trailing blank stay file names, as does "/w"
  // before another word.
  static const struct {
    std::vector<std::string> words;  // after the program name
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
    CommandLine command;
    ASSERT_TRUE(parse_command_line(Words(c.words), &command));
    std::vector<std::string> names;
    for (const EntryName& name : command.entry_names) names.push_back(name.path);
    EXPECT_EQ(c.names, names) << c.words.back();
    EXPECT_EQ(c.empty_report, command.empty_report) << c.words.back();
  }
}

TEST(CommandLine, NoWords) {
  // An empty list gives false, unlike a lone option above.
  CommandLine command;
  EXPECT_FALSE(parse_command_line({}, &command));
}

}  // namespace
}  // namespace tova
