/*
 * Tells a help or version request from a report run, and splits the words of a report run into
 * file names and option.
 */
#include "driver/command_line.h"

#include <utility>

#include "process/program_words.h"

namespace tova {

Request request_of(const std::vector<EntryName>& words) {
  if (words.size() != 1) return Request::kReport;
  switch (program_word(words[0].path)) {
    case ProgramWord::kHelp:
      return Request::kHelp;
    case ProgramWord::kVersion:
      return Request::kVersion;
    case ProgramWord::kOther:
      break;
  }
  return Request::kReport;
}

bool parse_command_line(std::vector<EntryName> words, CommandLine* command) {
  if (words.empty()) return false;
  const std::string last = words.back().path;
  command->empty_report = last == "/w";
  // A lone "/w" or "/a" leaves the list empty, yet the result is still true.
  if (last == "/w" || last == "/a") words.pop_back();
  command->entry_names = std::move(words);
  return true;
}

}  // namespace tova
