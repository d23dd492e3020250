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
  out.clear();
  for (unsigned char c : sjis) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    }
  }
  return out;
}

LineTable MakeLines(std::initializer_list<std::pair<int, std::string>> lines) {
  LineTable table;
  std::memset(&table, 0, sizeof table);
  for (const auto& [index, text] : lines) {
    std::snprintf(table.line(index), kLineSlotSize, "%s", text.c_str());
  }
  return table;
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
  if (mkdtemp(&pattern[0]) == nullptr) std::abort();
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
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
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {

// The argument vector of words, for execv; it points into words.
std::vector<char*> ArgvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  return argv;
}

// In a child: the locale variables of the test's own environment removed, then name=value set
// (the run's whole locale).
void SetLocaleVariable(const std::string& name, const std::string& value) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANG"}) {
    unsetenv(variable);
  }
  setenv(name.c_str(), value.c_str(), 1);
}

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
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit = {static_cast<rlim_t>(file_size_limit),
                            static_cast<rlim_t>(file_size_limit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    SetLocaleVariable(variable, locale);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  int raw = 0;
  waitpid(pid, &raw, 0);
  ProgramResult result;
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

ProgramResult RunOnTerminal(const ScratchDir& dir, const std::string& locale,
                            const std::string& binary, const std::vector<std::string>& args) {
  ProgramResult result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
  const std::string slave_name = ptsname(master);
  std::vector<std::string> words = {binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    const int in = open("/dev/null", O_RDONLY);
    if (slave < 0 || in < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    // A raw terminal passes the bytes as written: no CR added before each newline.
    termios mode;
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    dup2(in, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    SetLocaleVariable("LC_ALL", locale);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  char buffer[4096];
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
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const std::string slave_name = ptsname(master);
  std::vector<std::string> words = {binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = ArgvOf(words);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    const int slave = open(slave_name.c_str(), O_RDWR);
    if (slave < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    termios mode;
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    SetLocaleVariable("LC_ALL", locale);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  // Reads until the program ends, at most a minute; the answer goes once the prompt is seen
  // and the program has been watched for a second.
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point prompted_at;
  bool answered = false;
  int raw = 0;
  bool ended = false;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
    pollfd watch = {master, POLLIN, 0};
    if (poll(&watch, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) run.result.out.append(buffer, static_cast<size_t>(got));
    }
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      ended = true;
      break;
    }
    if (!run.prompted && run.result.out.find(prompt) != std::string::npos) {
      run.prompted = true;
      prompted_at = std::chrono::steady_clock::now();
    }
    if (run.prompted && !answered &&
        std::chrono::steady_clock::now() - prompted_at > std::chrono::seconds(1)) {
      run.waited = true;
      answered = write(master, answer.data(), answer.size()) ==
                 static_cast<ssize_t>(answer.size());
    }
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &raw, 0);
  }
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

}  // namespace test
}  // namespace tova
