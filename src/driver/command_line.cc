#include "driver/command_line.h"

namespace tova {

bool parse_command_line(int argc, char** argv, CommandLine* command) {
  if (argc < 2) return false;
  command->entry_names.assign(argv + 1, argv + argc);
  const std::string& last = command->entry_names.back();
  command->empty_report = last == "/w";
  if (last == "/w" || last == "/a") command->entry_names.pop_back();
  return true;
}

}  // namespace tova
