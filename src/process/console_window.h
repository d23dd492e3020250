// The console window a program runs in, and whether it is one of the program's own. Started
// from Explorer (a double-click, or files dropped on it) a Windows program gets a new console
// window that closes the moment the program ends, so that nothing it printed can be read; such
// a program ends by waiting for Enter. Started from a command prompt it shares the prompt's
// window and ends as usual. One implementation per platform (console_window_posix.cc,
// console_window_win32.cc); on POSIX systems no program is ever alone on a window of its own.

#ifndef TOVA_PROCESS_CONSOLE_WINDOW_H_
#define TOVA_PROCESS_CONSOLE_WINDOW_H_

#include "process/console.h"

namespace tova {

class ConsoleWindow {
 public:
  virtual ~ConsoleWindow() = default;

  // How many processes share the program's console, the program included: 1 when the window
  // was made for it alone, 0 without a console.
  virtual unsigned process_count() const = 0;

  // Whether standard input, and standard output, are the console itself (not a file, a pipe or
  // a device they were redirected to).
  virtual bool input_is_console() const = 0;
  virtual bool output_is_console() const = 0;

  // Waits until the user presses Enter, or the input ends.
  virtual void wait_for_enter() = 0;
};

// Whether the program was started on a window of its own, as Explorer starts it: the only
// process on its console, with neither input nor output redirected. Such a program is to wait
// for Enter before it ends; with its input or output redirected it never waits, since a
// script or a pipe ran it.
bool started_from_explorer(const ConsoleWindow& window);

// Says on console, in the user's language, that Enter closes the window, and waits for it.
void wait_before_closing(ConsoleWindow& window, Console& console);

// The window of this process.
ConsoleWindow& system_console_window();

}  // namespace tova

#endif  // TOVA_PROCESS_CONSOLE_WINDOW_H_
