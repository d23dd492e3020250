#include "process/console_window.h"

namespace tova {

namespace {

// A terminal is never made for one program alone: the shell that started it is still there
// when it ends.
class PosixConsoleWindow : public ConsoleWindow {
 public:
  unsigned process_count() const override { return 0; }
  bool input_is_console() const override { return false; }
  bool output_is_console() const override { return false; }
  void wait_for_enter() override {}
};

}  // namespace

ConsoleWindow& system_console_window() {
  static PosixConsoleWindow window;
  return window;
}

}  // namespace tova
