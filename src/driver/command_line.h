// tova's command line: the entry file names, optionally followed by /w or /a.

#ifndef TOVA_DRIVER_COMMAND_LINE_H_
#define TOVA_DRIVER_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace tova {

struct CommandLine {
  std::vector<std::string> entry_names;  // in command-line order, as written
  bool empty_report = false;             // /w: START.txt is emptied before the banner
};

// Reads argv (argv[0] the program name). The option counts only as the very last word and only
// written exactly "/w" or "/a" ("/a", like no option, appends); any other word is an entry file
// name. Returns false when no word follows the program name.
bool parse_command_line(int argc, char** argv, CommandLine* command);

}  // namespace tova

#endif  // TOVA_DRIVER_COMMAND_LINE_H_
