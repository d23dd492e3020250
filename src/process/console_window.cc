/*
 * Decides whether the program has a console window to itself, and holds that window open until
 * Enter.
 */
#include "process/console_window.h"

#include <string>

#include "process/translation.h"

namespace tova {

bool started_from_explorer(const ConsoleWindow& window) {
  return window.process_count() == 1 && window.input_is_console() && window.output_is_console();
}

void wait_before_closing(ConsoleWindow& window, Console& console) {
  console.write_utf8(std::string(tr("Press Enter to close.")) + "\n");
  // Flushed so the prompt is visible before the wait blocks.
  console.flush();
  window.wait_for_enter();
}

}  // namespace tova
