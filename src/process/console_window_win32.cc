#include <windows.h>

#include "process/console_window.h"

namespace tova {

namespace {

bool is_console(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

class Win32ConsoleWindow : public ConsoleWindow {
 public:
  unsigned process_count() const override {
    DWORD processes[2];
    return GetConsoleProcessList(processes, 2);  // the count, even when it is more than 2
  }
  bool input_is_console() const override { return is_console(STD_INPUT_HANDLE); }
  bool output_is_console() const override { return is_console(STD_OUTPUT_HANDLE); }

  // Reads what is typed until a line end: the console passes the line on when Enter is
  // pressed. Keys pressed while the program ran are dropped first, so that the window does not
  // close before what it shows could be read.
  void wait_for_enter() override {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    FlushConsoleInputBuffer(input);
    wchar_t typed[64];
    for (;;) {
      DWORD count = 0;
      if (!ReadConsoleW(input, typed, 64, &count, nullptr) || count == 0) return;
      for (DWORD i = 0; i < count; ++i) {
        if (typed[i] == L'\r' || typed[i] == L'\n') return;
      }
    }
  }
};

}  // namespace

ConsoleWindow& system_console_window() {
  static Win32ConsoleWindow window;
  return window;
}

}  // namespace tova
