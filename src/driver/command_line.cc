#include "driver/command_line.h"

#include <utility>

namespace tova {

bool parse_command_line(std::vector<EntryName> words, CommandLine* command) {
  if (words.empty()) return false;
  const std::string last = words.back().path;
  command->empty_report = last == "/w";
  if (last == "/w" || last == "/a") words.pop_back();
  command->entry_names = std::move(words);
  return true;
}

}  // namespace tova
