// The entry files as the command line names them: each with the name that opens it and the
// name that the report, the console and the messages show, in Shift-JIS like every other
// text of the report. The platform decides both (command_words_posix.cc, command_words_win32.cc).

#ifndef TOVA_PROCESS_COMMAND_WORDS_H_
#define TOVA_PROCESS_COMMAND_WORDS_H_

#include <string>
#include <vector>

namespace tova {

struct EntryName {
  std::string path;   // opens the file: its bytes on POSIX systems, UTF-8 on Windows
  std::string shown;  // Shift-JIS
};

// Where the report file of a run is: its name, in the current folder or, for a program that
// Explorer started (which gives it no current folder of the user's choosing), in the folder of
// the first entry file.
struct ReportPlace {
  std::string name;                 // START.txt
  bool beside_first_entry = false;
};

// The words of the command line after the program's name, as entry names. On POSIX systems
// they are argv[1] to argv[argc - 1] as they stand; under a UTF-8 locale (utf8_locale) a word
// whose bytes are valid UTF-8, hold a character beyond ASCII and all have a Shift-JIS form is
// shown in Shift-JIS, any other word as its bytes. On Windows they come
// from the wide command line, with the wildcards * and ? expanded into the matching files of
// their folder in name order, by their long names only (never by another file's 8.3 short
// name), and never the report file of report (Windows compares names without regard to case,
// so *.TXT would read START.txt back as an entry from the second run on) nor the file that
// standard output or standard error is redirected to; a pattern that matches nothing stays as
// written, and so does the word /?, which asks for help. They are shown in Shift-JIS (a
// character without a Shift-JIS form as "?").
std::vector<EntryName> command_line_names(int argc, char** argv, bool utf8_locale,
                                          const ReportPlace& report);

// The report file of report for a run on entries: report.name, in the folder of the first
// entry file when report.beside_first_entry says so and there is one.
EntryName report_file_name(const ReportPlace& report, const std::vector<EntryName>& entries);

}  // namespace tova

#endif  // TOVA_PROCESS_COMMAND_WORDS_H_
