#include "driver/command_line.h"

#include <utility>

namespace tova {

Request request_of(const std::vector<EntryName>& words) {
  if (words.size() != 1) return Request::kReport;
  const std::string& word = words[0].path;
  if (word == "--help") return Request::kHelp;
  if (word == "--version") return Request::kVersion;
#ifdef _WIN32
  if (word == "/?") return Request::kHelp;  // the Windows programs' own way of asking
#endif
  return Request::kReport;
}

bool parse_command_line(std::vector<EntryName> words, CommandLine* command) {
  if (words.empty()) return false;
  const std::string last = words.back().path;
  command->empty_report = last == "/w";
  if (last == "/w" || last == "/a") words.pop_back();
  command->entry_names = std::move(words);
  return true;
}

}  // namespace tova
