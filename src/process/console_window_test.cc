// The window a program is started on decides whether it waits for Enter at its end: only a
// program alone on its console, with neither input nor output redirected, does.

#include "process/console_window.h"

#include <cstdio>
#include <string>

#include "gtest/gtest.h"
#include "process/translation.h"

namespace tova {
namespace {

// Checks when a program counts as started from Explorer and what it prints before it waits,
// without needing a real console. The fake window gives back the process count and the two console
// flags it was built with, and counts the waits asked of it instead of blocking. The first test
// runs a table of such windows through started_from_explorer. The second sends the prompt to a
// temporary stream, reads it back and compares it for each language, with set_language called
// before the Console is made.
class FakeWindow : public ConsoleWindow {
 public:
  FakeWindow(unsigned processes, bool input, bool output)
      : processes_(processes), input_(input), output_(output) {}
  unsigned process_count() const override { return processes_; }
  bool input_is_console() const override { return input_; }
  bool output_is_console() const override { return output_; }
  void wait_for_enter() override { ++waits; }
  int waits = 0;

 private:
  unsigned processes_;
  bool input_;
  bool output_;
};

TEST(ConsoleWindow, OnlyAProgramAloneOnItsConsoleAndNotRedirectedWasStartedFromExplorer) {
  // Rows that miss a single condition pin it down: {2, true, true} fails on the count alone, {1,
  // false, true} on the input alone, {1, true, false} on the output alone.
  static const struct {
    unsigned processes;
    bool input, output;
    bool explorer;
    const char* start;
  } kCases[] = {
      {1, true, true, true, "double-click, or files dropped on the program"},
      {2, true, true, false, "typed at a command prompt: cmd shares the console"},
      {3, true, true, false, "from a batch file run by cmd"},
      {0, false, false, false, "no console at all (a service, a GUI parent)"},
      {1, false, true, false, "alone, input redirected from a file"},
      {1, true, false, false, "alone, output redirected to a file"},
      {1, false, false, false, "alone, both redirected (a script's pipe)"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.explorer, started_from_explorer(FakeWindow(c.processes, c.input, c.output)))
        << c.start;
  }
}

TEST(ConsoleWindow, WaitingSaysSoInTheUsersLanguageFirst) {
  for (const char* language : {"", "ja"}) {
    set_language(language);
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(nullptr, stream);
    FakeWindow window(1, true, true);
    Console console(stream, UserLocale{language, Charset::kUtf8});
    wait_before_closing(window, console);
    EXPECT_EQ(1, window.waits);
    // A stream that was written must be repositioned before it is read; this also goes back to the
    // start of the prompt.
    std::rewind(stream);
    char shown[256] = {};
    const size_t got = std::fread(shown, 1, sizeof shown - 1, stream);
    std::fclose(stream);
    EXPECT_EQ(std::string(language[0] == '\0' ? "Press Enter to close.\n"
                                              : "Enter キーを押すと閉じます\n"),
              std::string(shown, got))
        << language;
  }
  set_language("");
}

}  // namespace
}  // namespace tova
