// tova's command line: the entry file names, optionally followed by /w or /a.

#ifndef TOVA_DRIVER_COMMAND_LINE_H_
#define TOVA_DRIVER_COMMAND_LINE_H_

#include <vector>

#include "process/command_words.h"

namespace tova {

struct CommandLine {
  std::vector<EntryName> entry_names;  // in command-line order
  bool empty_report = false;           // /w: START.txt is emptied before the banner
};

// What the words after the program's name ask for: the report, or, as the only word, help or
// the version (program_word). With any other word beside them they are file names.
enum class Request { kReport, kHelp, kVersion };
Request request_of(const std::vector<EntryName>& words);

// Reads the words after the program's name. The option counts only as the very last word and
// only written exactly "/w" or "/a" ("/a", like no option, appends); any other word is an entry
// file name. Returns false when there are no words.
bool parse_command_line(std::vector<EntryName> words, CommandLine* command);

}  // namespace tova

#endif  // TOVA_DRIVER_COMMAND_LINE_H_
