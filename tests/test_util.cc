/*
 * Prepares test fixtures, runs binaries inside scratch directories and looks for faults in the
 * Japanese text they print. Fixture text goes from readable UTF-8 to CP932 bytes through Sjis, and
 * Utf8 turns bytes back into something a failure message can show. The runs without a terminal
 * share Run, which collects output in files, while the two terminal runs share StartOnTerminal and
 * read the other side of a pseudo-terminal. Both kinds of child set their locale just before execv
 * and leave with 126 or 127 when the program could not be started. The message checks work on code
 * points, so their indexes count characters and not bytes.
 */
#include "test_util.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tova {
namespace test {

namespace {

// Converts in pieces of up to 256 bytes: iconv moves src forward itself, so each turn goes on
// where the last one stopped. Empty input succeeds with an empty out. On failure out keeps what
// was converted before the bad bytes.
bool Convert(const char* to, const char* from, const std::string& in, std::string* out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  bool ok = true;
  while (src_left > 0) {
    char buffer[256];
    char* dst = buffer;
    size_t dst_left = sizeof buffer;
    const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    // Appended before the result is looked at, because a call that stops with E2BIG has still
    // filled the buffer with good bytes. E2BIG only means that another turn is needed; any other
    // error ends the conversion.
    out->append(buffer, dst - buffer);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

std::string Sjis(const std::string& utf8) {
  std::string out;
  if (!Convert("CP932", "UTF-8", utf8, &out)) {
    std::fprintf(stderr, "fixture has no Shift-JIS form: %s\n", utf8.c_str());
    std::abort();
  }
  return out;
}

std::string Utf8(const std::string& sjis) {
  std::string out;
  if (Convert("UTF-8", "CP932", sjis, &out)) return out;
  // Convert may have left a converted beginning here. The fallback starts again from the first
  // byte, so one undecodable byte makes every byte from 0x80 up appear as an escape, even those of
  // good characters.
  out.clear();
  for (unsigned char c : sjis) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Room for the backslash, the x, two hex digits and the ending NUL, as in \x94.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    }
  }
  return out;
}

LineTable MakeLines(std::initializer_list<std::pair<int, std::string>> lines) {
  LineTable table{};  // every slot empty text
  for (const auto& [index, text] : lines) {
    // The size passed includes the ending NUL, so a slot takes at most kLineSlotSize - 1 bytes of
    // text. When an index is given twice, the later text replaces the earlier one.
    std::snprintf(table.line(index), kLineSlotSize, "%s", text.c_str());
  }
  return table;
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
  // mkdtemp writes the name it chose over the six X characters, so it needs a writable string, and
  // pattern holds the real path afterwards.
  if (mkdtemp(&pattern[0]) == nullptr) std::abort();
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // Gives the owner's rights back first, since a test may have taken them from the directory and
  // its contents could then not be removed. The error_code overloads keep file system errors from
  // being thrown out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary);
  out << bytes;
}

std::string ScratchDir::read(const std::string& name) const { return ReadFile(file(name)); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // When the file could not be opened, the first iterator already equals the end iterator, which
  // gives the empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// The argument vector of words, for execv; it points into words.
std::vector<char*> ArgvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  return argv;
}

// In a child: the locale variables of the test's own environment removed, then name=value set
// (the run's whole locale).
void SetLocaleVariable(const std::string& name, const std::string& value) {
  // All five go, not just the one about to be set: a leftover LC_ALL, for example, would override
  // a LANG under test.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"}) {
    unsetenv(variable);
  }
  setenv(name.c_str(), value.c_str(), 1);
}

// The one path behind the three runs without a terminal. The child's output goes to two files in
// dir, which are read once it has ended and then removed, so that a test listing the directory
// doesn't find them. The names .out and .err are therefore taken during a run.
ProgramResult Run(const ScratchDir& dir, const std::string& binary,
                  const std::vector<std::string>& args, long file_size_limit,
                  const std::string& variable, const std::string& locale) {
  const std::string out_path = dir.path() + "/.out";
  const std::string err_path = dir.path() + "/.err";
  std::vector<std::string> words = {binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(dir.path().c_str()) != 0 || in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (file_size_limit > 0) {
      // An ignored signal stays ignored across execv, and so does the limit set below. The limit
      // also covers .out and .err, because they are regular files the child writes to.
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit = {static_cast<rlim_t>(file_size_limit),
                            static_cast<rlim_t>(file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    SetLocaleVariable(variable, locale);
    // Comes after chdir, so a relative binary path would be looked up from dir. execv does not
    // search PATH.
    execv(binary.c_str(), argv.data());
    // Reached only when execv failed. _exit leaves out the exit handlers and stdio buffers copied
    // from the test process, which would otherwise run or be flushed a second time.
    _exit(127);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  ProgramResult result;
  // A program ended by a signal has no exit status and is reported as -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = ReadFile(out_path);
  result.err = ReadFile(err_path);
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  return result;
}

}  // namespace

ProgramResult RunProgram(const ScratchDir& dir, const std::string& binary,
                         const std::vector<std::string>& args, long file_size_limit) {
  return Run(dir, binary, args, file_size_limit, "LC_ALL", "C");
}

ProgramResult RunInLocale(const ScratchDir& dir, const std::string& locale,
                          const std::string& binary, const std::vector<std::string>& args) {
  return Run(dir, binary, args, 0, "LC_ALL", locale);
}

ProgramResult RunWithLocaleVariable(const ScratchDir& dir, const std::string& variable,
                                    const std::string& locale, const std::string& binary,
                                    const std::vector<std::string>& args) {
  return Run(dir, binary, args, 0, variable, locale);
}

namespace {

// Starts binary with args in dir under the locale with a new raw pseudo-terminal (which passes
// the bytes as written: no CR added before each newline) as its standard output and standard
// error, and as its standard input when input_too (else /dev/null). Returns the child, with
// *master the terminal's other side; -1 when no terminal could be had.
pid_t StartOnTerminal(const ScratchDir& dir, const std::string& locale, const std::string& binary,
                      const std::vector<std::string>& args, bool input_too, int* master) {
  *master = posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0) return -1;
  // Copied into a string because ptsname returns a pointer to storage it may reuse.
  const std::string slave_name = ptsname(*master);
  std::vector<std::string> words = {binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  const pid_t pid = fork();
  if (pid == 0) {
    // The new session has no controlling terminal, so on Linux the open below, made without
    // O_NOCTTY, gives it this one.
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    const int in = input_too ? slave : open("/dev/null", O_RDONLY);
    if (slave < 0 || in < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    termios mode;
    tcgetattr(slave, &mode);
    // Raw mode also turns echo off, so an answer written to the master doesn't come back as output
    // unless the program changes the mode. It is set before execv so that it holds from the
    // program's first byte.
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    dup2(in, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    // Only the parent should hold the master; left open, it would pass through execv into the
    // program.
    close(*master);
    SetLocaleVariable("LC_ALL", locale);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

}  // namespace

ProgramResult RunOnTerminal(const ScratchDir& dir, const std::string& locale,
                            const std::string& binary, const std::vector<std::string>& args) {
  ProgramResult result;
  int master = -1;
  const pid_t pid = StartOnTerminal(dir, locale, binary, args, false, &master);
  if (pid < 0) return result;
  char buffer[4096];
  // Reads before waiting, since a child with much output would block on a full terminal while the
  // parent waited for it. Once the last slave descriptor is closed, read gives 0 or an error (EIO
  // on Linux), and either ends the loop.
  for (ssize_t got; (got = read(master, buffer, sizeof buffer)) > 0;)
    result.out.append(buffer, got);
  int raw = 0;
  waitpid(pid, &raw, 0);
  close(master);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

TerminalRun RunOnOwnTerminal(const ScratchDir& dir, const std::string& locale,
                             const std::string& binary, const std::vector<std::string>& args,
                             const std::string& prompt, const std::string& answer) {
  TerminalRun run;
  int master = -1;
  const pid_t pid = StartOnTerminal(dir, locale, binary, args, true, &master);
  if (pid < 0) return run;
  // Reads until the program ends, at most a minute; the answer goes once the prompt is seen
  // and the program has been watched for a second.
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point prompted_at;
  bool answered = false;
  int raw = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    pollfd watch = {master, POLLIN, 0};
    // The 100 ms limit lets the checks below go on while the program is silent. A failed read is
    // passed over here; waitpid decides when the run has ended.
    if (poll(&watch, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) run.result.out.append(buffer, static_cast<size_t>(got));
    }
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      ended = true;
      break;
    }
    // Searches all the output so far, so a prompt split between two reads is still found.
    if (!run.prompted && run.result.out.find(prompt) != std::string::npos) {
      run.prompted = true;
      prompted_at = std::chrono::steady_clock::now();
    }
    if (run.prompted && !answered &&
        std::chrono::steady_clock::now() - prompted_at > std::chrono::seconds(1)) {
      // The waitpid above did not report an end in this turn, so the program has outlived the
      // prompt by more than a second.
      run.waited = true;
      answered = write(master, answer.data(), answer.size()) ==
                 static_cast<ssize_t>(answer.size());
    }
  }
  // The minute is over: the child is killed and then reaped. ended stays false, which makes the
  // status -1.
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
  }
  // Collects output written between the last read and the program's end. It stops when nothing
  // comes for 100 ms or read has no more to give.
  for (pollfd watch = {master, POLLIN, 0}; poll(&watch, 1, 100) > 0;) {
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    run.result.out.append(buffer, static_cast<size_t>(got));
  }
  close(master);
  run.result.status = ended && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(bytes.substr(start, end + 1 - start));
  }
  // Only a rest without a newline is added, so "a\nb" gives "a\n" and "b", "a\n" gives one line
  // and empty input none. Join gives back the same bytes.
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

std::vector<std::string> ExampleLines() {
  return LinesOf(ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT"));
}

std::string Example(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name);
}

std::string Data(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/tests/data/" + name);
}

std::string WithLine(int line, const std::string& utf8) {
  std::vector<std::string> lines = ExampleLines();
  // Replaces the whole element, line end included, which is why CR LF is added again. The index
  // must be that of a line the example has.
  lines[static_cast<size_t>(line)] = Sjis(utf8) + "\r\n";
  return Join(lines);
}

namespace {

// The code points of UTF-8 text; a stray byte stands for itself.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte; each following byte then adds six. For 「, E3 80 8C,
    // n is 3 and the mask 0x0F, so the code grows from 0x3 to 0xC0 to 0x300C. Text cut off inside
    // a character ends the loop early.
    char32_t code = n == 1 ? c : c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    out.push_back(code);
    i += n;
  }
  return out;
}

// East Asian Width W and F (Unicode's EastAsianWidth.txt), as far as text here can hold them.
bool Wide(char32_t c) {
  // Both ends of each range belong to it. Half-width katakana, from 0xFF61, fall just outside the
  // range ending at 0xFF60 and so count one column.
  static const char32_t kRanges[][2] = {
      {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x2E80, 0x303E},
      {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},
      {0xAC00, 0xD7A3}, {0xF900, 0xFAFF}, {0xFE10, 0xFE19}, {0xFE30, 0xFE6F},
      {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x20000, 0x3FFFD},
  };
  for (const auto& r : kRanges) {
    if (c >= r[0] && c <= r[1]) return true;
  }
  return false;
}

// Kana, kanji and full-width letters and digits: the Japanese text a Latin word is spaced from.
bool JapaneseLetter(char32_t c) {
  // 0x30FB, the middle dot, is left out between the two katakana ranges, so a Latin word may
  // follow it without a space.
  return (c >= 0x3041 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF10 && c <= 0xFF19) ||
         (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
}

bool LatinLetterOrDigit(char32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Utf8Of(const std::vector<char32_t>& text, size_t from, size_t to) {
  std::string out;
  // to is exclusive and may lie past the end of the text.
  for (size_t i = from; i < to && i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

int DisplayColumns(const std::string& utf8) {
  int columns = 0;
  // "A「" gives 1 + 2 = 3 columns.
  for (char32_t c : CodePoints(utf8)) columns += Wide(c) ? 2 : 1;
  return columns;
}

// Works in three passes: mark what is quoted, check each unquoted Latin word against the list,
// then look for neighbours that lack a space. Word faults therefore come before spacing faults,
// whatever their place in the message.
std::vector<std::string> JapaneseMessageFaults(const std::string& message) {
  // The words that Japanese text keeps in Latin letters: the programs, encodings and bytes,
  // the letter Z of the hit codes, and the labels the report itself prints in Latin letters.
  static const char* const kAllowed[] = {
      "tova", "tova-check", "Shift-JIS", "UTF-8", "UTF-16", "EUC-JP", "BE", "LE", "CR", "LF",
      "BOM", "NUL", "EF", "BB", "BF", "Z", "Att", "Eva", "Mov", "Com", "Sns", "AP", "BC",
      "Credit", "ISO-2022-JP", "Base64", "Quoted-Printable", "HTML"};
  const std::vector<char32_t> text = CodePoints(message);
  std::vector<std::string> faults;
  // Outside quotes only: 「」 nest; "..." and '...' do not.
  std::vector<bool> quoted(text.size(), false);
  int depth = 0;
  char32_t open = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (open == 0 && c == U'「') ++depth;
    // The same mark closes an open quote, and a different one inside it is plain text. Within 「」
    // these marks are not looked at, and within them 「 is not counted. A quote that is never
    // closed covers the rest of the message.
    if (depth == 0 && (c == '"' || c == '\'')) open = open == c ? 0 : open == 0 ? c : open;
    // Depth rises before this line and falls after it, so both brackets count as quoted. The tests
    // on c itself do the same for a closing mark, for which open is already 0 again.
    quoted[i] = depth > 0 || open != 0 || c == '"' || c == '\'';
    if (open == 0 && c == U'」' && depth > 0) --depth;
  }
  for (size_t i = 0; i < text.size();) {
    if (quoted[i] || !LatinLetterOrDigit(text[i])) {
      ++i;
      continue;
    }
    // A run of letters, digits and inner hyphens: "tova-check", "UTF-8", "0x1A", "12".
    size_t end = i;
    bool letters = false;
    while (end < text.size() && !quoted[end] &&
           (LatinLetterOrDigit(text[end]) || text[end] == '-' || text[end] == '_')) {
      letters = letters || (text[end] >= 'A' && text[end] <= 'Z') ||
                (text[end] >= 'a' && text[end] <= 'z');
      ++end;
    }
    while (end > i + 1 && text[end - 1] == '-') --end;
    // Trailing hyphens were taken off above, but inner ones stay, so "UTF-8" is looked up as one
    // word. A run without letters, such as "12", is skipped below.
    const std::string word = Utf8Of(text, i, end);
    if (!letters || word[0] == '-') {
      i = end;
      continue;
    }
    bool allowed = i > 0 && text[i - 1] == '\\';  // an escape such as \x94
    allowed = allowed || (word.size() > 2 && word[0] == '0' && word[1] == 'x');
    // The match is exact, including case: "tova" passes and "Tova" is a fault.
    for (const char* a : kAllowed) allowed = allowed || word == a;
    if (!allowed) faults.push_back("English word \"" + word + "\"");
    i = end;
  }
  for (size_t i = 1; i < text.size(); ++i) {
    if (quoted[i] || quoted[i - 1]) continue;
    // Both neighbours must be outside quotes. "は12" gives one fault, naming "は1", since the pair
    // "12" is Latin on both sides.
    const bool touch = (JapaneseLetter(text[i - 1]) && LatinLetterOrDigit(text[i])) ||
                       (LatinLetterOrDigit(text[i - 1]) && JapaneseLetter(text[i]));
    if (touch) faults.push_back("no space in \"" + Utf8Of(text, i - 1, i + 1) + "\"");
  }
  return faults;
}

std::vector<std::string> JapaneseFindingFaults(const std::string& out) {
  std::vector<std::string> faults;
  for (size_t begin = 0, end; begin < out.size(); begin = end + 1) {
    end = out.find('\n', begin);
    // A last line without a newline runs to the end of out; begin then passes the size and the
    // loop stops.
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(begin, end - begin);
    // FILE:LINE:COLUMN: CODE message (the file name may hold colons of its own)
    size_t at = line.find(": ");
    // Takes the first ": " that follows a digit, the end of the column number. In "E03.TXT:15:24:
    // sensor-type ..." that is the one after 24; in a name like "a: b.TXT" the first ": " follows
    // a letter and is passed over.
    while (at != std::string::npos && at > 0 && !(line[at - 1] >= '0' && line[at - 1] <= '9')) {
      at = line.find(": ", at + 1);
    }
    const size_t code_end = at == std::string::npos ? std::string::npos : line.find(' ', at + 2);
    // True both when no position was found and when no space follows the code, so a blank line is
    // reported too.
    if (code_end == std::string::npos) {
      faults.push_back("not a finding: " + line);
      continue;
    }
    for (const std::string& fault : JapaneseMessageFaults(line.substr(code_end + 1))) {
      faults.push_back(fault + ": " + line);
    }
  }
  return faults;
}

}  // namespace test
}  // namespace tova
