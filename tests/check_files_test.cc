// End-to-end tests of tova-check on real files of every kind: modes, owners, links, FIFOs,
// devices, big and endless files, and standard output on a full disk.

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::LinesOf;
using test::Join;
using test::ExampleLines;

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;

using Result = test::ProgramResult;
using test::RunProgram;
using test::WithLine;

// Runs the shell command in dir; out and err are what it printed.
Result Shell(const ScratchDir& dir, const std::string& command) {
  const std::string out = dir.file(".out");
  const std::string err = dir.file(".err");
  const int status = std::system(
      ("cd '" + dir.path() + "' && { " + command + "; } >'" + out + "' 2>'" + err + "'").c_str());
  Result r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

std::string FaultyExample() { return WithLine(46, "30,４０,30"); }

// The names in dir other than those given.
std::vector<std::string> OtherNames(const ScratchDir& dir, std::vector<std::string> known) {
  std::vector<std::string> others;
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = file.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

TEST(TovaCheckFiles, TheMendedSheetAndItsBackupKeepTheModeOwnerAndGroup) {
  const bool root = geteuid() == 0;
  for (const mode_t mode : {0600, 0640, 0604, 0664, 0755}) {
    ScratchDir dir;
    dir.write("RSK01.TXT", FaultyExample());
    ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), mode));
    if (root) {
      ASSERT_EQ(0, chown(dir.file("RSK01.TXT").c_str(), 1234, 55));
    }
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << mode << r.err;
    EXPECT_NE(FaultyExample(), dir.read("RSK01.TXT"));
    EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT.orig"));
    for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
      struct stat st;
      ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
      EXPECT_EQ(mode, st.st_mode & 07777) << name << " " << std::oct << mode;
      if (root) {
        EXPECT_EQ(1234u, st.st_uid) << name;
        EXPECT_EQ(55u, st.st_gid) << name;
      }
    }
  }
}

TEST(TovaCheckFiles, AReadOnlySheetIsLeftWithAMessage) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), 0444));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: 'RSK01.TXT' is read-only: it is left as it was\n", r.err);
  EXPECT_NE(std::string::npos, r.out.find("[not mended: the file is read-only]")) << r.out;
  EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT"));
  EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {"RSK01.TXT"}));
}

TEST(TovaCheckFiles, ALinkIsFollowedAndStaysALink) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("sheets").c_str(), 0755));
  dir.write("sheets/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, symlink("sheets/RSK01.TXT", dir.file("link.TXT").c_str()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "link.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("link.TXT:47:4: fullwidth-digits ")) << r.out;
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("link.TXT").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("sheets/RSK01.TXT"));
  EXPECT_EQ(FaultyExample(), dir.read("link.TXT.orig"));
  EXPECT_EQ(std::vector<std::string>{"RSK01.TXT"}, [&] {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir.file("sheets")))
      names.push_back(f.path().filename().string());
    return names;
  }());
}

TEST(TovaCheckFiles, FifosDevicesAndFoldersAreNotMended) {
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo(dir.file("fifo.TXT").c_str(), 0644));
  ASSERT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
  static const struct {
    const char* path;
    const char* says;
  } kCases[] = {
      {"fifo.TXT", "'fifo.TXT' is a FIFO (named pipe), not a regular file"},
      {"/dev/zero", "'/dev/zero' is a device, not a regular file"},
      {"folder.TXT", "'folder.TXT' is a directory, not a regular file"},
  };
  for (const auto& c : kCases) {
    // Nothing opens the FIFO for writing: were it read, the run would wait for ever.
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", c.path});
    EXPECT_EQ(2, r.status) << c.path;
    EXPECT_NE(std::string::npos, r.err.find(c.says)) << r.err;
  }
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("fifo.TXT").c_str(), &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ((std::vector<std::string>{}), OtherNames(dir, {"fifo.TXT", "folder.TXT"}));
}

// Input that goes on past what a sheet can be ends soon with one finding that says how much
// was not read (at least how much, for a stream).
TEST(TovaCheckFiles, EndlessAndHugeInputEndsSoonWithItsFinding) {
  ScratchDir dir;
  std::string big = Join(ExampleLines());
  const std::string line = "\"abc\",1,2,3\r\n";
  while (big.size() < 50u * 1024 * 1024) big += line;
  dir.write("big.TXT", big);
  const struct {
    const char* command;
    std::string says;
  } kCases[] = {
      {"big.TXT", "the file goes on after the sheet: " +
                      std::to_string(big.size() - kSheetReadLimit) + " bytes after the first"},
      {"/dev/zero", "the file goes on after the sheet: at least 65536 bytes after the first"},
      {"/dev/stdin < /dev/zero",
       "the file goes on after the sheet: at least 65536 bytes after the first"},
      {"/dev/stdin", "the file goes on after the sheet: at least"},  // yes | tova-check
  };
  for (const auto& c : kCases) {
    const auto start = std::chrono::steady_clock::now();
    const std::string pipe =
        std::string(c.command) == "/dev/stdin" ? "yes " + std::string(200, 'x') + " | " : "";
    const Result r = Shell(dir, pipe + TOVA_CHECK_BINARY + " " + c.command);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(1, r.status) << c.command << r.err;
    EXPECT_NE(std::string::npos, r.out.find(" file-too-long " + c.says))
        << c.command << "\n"
        << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    // Bounded reading ends at once (about 0.1 s in the release build); unbounded, it would
    // not end. The analysis's time per line is the rest: short lines cost more.
    EXPECT_LT(seconds, 10.0) << c.command;
  }
}

TEST(TovaCheckFiles, AFullDiskOnStandardOutputGivesTwo) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  for (const char* args : {"RSK01.TXT", "--json RSK01.TXT", "--diff RSK01.TXT", "--help"}) {
    const Result r = Shell(dir, std::string(TOVA_CHECK_BINARY) + " " + args + " >/dev/full");
    EXPECT_EQ(2, r.status) << args;
    EXPECT_EQ("tova-check: cannot write to standard output: No space left on device\n", r.err)
        << args;
  }
}

// A name as long as a folder allows (255 bytes with its .orig) is mended: the temporary name
// is short.
TEST(TovaCheckFiles, TheLongestNamesAreMended) {
  for (const size_t length : {239u, 245u, 250u}) {
    ScratchDir dir;
    const std::string name = std::string(length - 4, 'R') + ".TXT";
    dir.write(name, FaultyExample());
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", name});
    EXPECT_EQ(0, r.status) << length << r.err;
    EXPECT_EQ(WithLine(46, "30,40,30"), dir.read(name)) << length;
    EXPECT_EQ(FaultyExample(), dir.read(name + ".orig")) << length;
    EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {name, name + ".orig"})) << length;
  }
}

// A second --fix after a new edit keeps the first FILE.orig, the true original, and says
// where this run's backup went.
TEST(TovaCheckFiles, ASecondFixKeepsTheFirstBackup) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"}).status);
  const std::string edited = WithLine(46, "３０,40,30");
  dir.write("RSK01.TXT", edited);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "tova-check: 'RSK01.TXT.orig' already holds an earlier original and is kept as it is; "
      "the sheet as it was before this run is kept as 'RSK01.TXT.orig.1'\n",
      r.err);
  EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT.orig"));
  EXPECT_EQ(edited, dir.read("RSK01.TXT.orig.1"));
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
  // A FILE.orig that is a folder: the backup cannot be written, and that is said.
  ScratchDir other;
  other.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, mkdir(other.file("RSK01.TXT.orig").c_str(), 0755));
  const Result f = RunProgram(other, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, f.status);
  EXPECT_EQ(
      "tova-check: cannot write the backup 'RSK01.TXT.orig', so 'RSK01.TXT' is left as it "
      "was: Is a directory\n",
      f.err);
  EXPECT_EQ(FaultyExample(), other.read("RSK01.TXT"));
}

// A sheet with a second name is left as it is under both, with the reason.
TEST(TovaCheckFiles, AHardLinkedSheetIsLeftWithTheReason) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, link(dir.file("RSK01.TXT").c_str(), dir.file("other.TXT").c_str()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tova-check: 'RSK01.TXT' has 2 names (hard links): a mended file would part them, so it "
      "is left as it was; mend a copy and copy it over the sheet\n",
      r.err);
  EXPECT_NE(std::string::npos, r.out.find("[not mended: the file has other names (hard links)]"))
      << r.out;
  struct stat one, two;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &one));
  ASSERT_EQ(0, stat(dir.file("other.TXT").c_str(), &two));
  EXPECT_EQ(one.st_ino, two.st_ino);
  EXPECT_EQ(FaultyExample(), dir.read("other.TXT"));
  EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {"RSK01.TXT", "other.TXT"}));
}

// A POSIX access control list as the kernel keeps it: a version, then (tag, permissions, id)
// entries in order.
std::string Acl(std::initializer_list<std::array<unsigned, 3>> entries) {
  std::string bytes = {2, 0, 0, 0};
  for (const auto& e : entries) {
    for (const unsigned v : {e[0] & 0xffff, e[1] & 0xffff}) {
      bytes.push_back(static_cast<char>(v & 0xff));
      bytes.push_back(static_cast<char>(v >> 8));
    }
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(e[2] >> shift));
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = getxattr(path.c_str(), name, &value[0], value.size());
  return n < 0 ? "(none)" : value.substr(0, static_cast<size_t>(n));
}

// The mended sheet and its backup keep the sheet's extended attributes and its access
// control list, and the group bits (the list's mask) stay as they were.
TEST(TovaCheckFiles, ExtendedAttributesAndAccessListsAreKept) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  const std::string sheet = dir.file("RSK01.TXT");
  constexpr unsigned kAnyone = 0xffffffffu;
  // The owner rw, user 1234 rw, the owning group r, the mask rw, others nothing.
  const std::string acl =
      Acl({{0x01, 6, kAnyone}, {0x02, 6, 1234}, {0x04, 4, kAnyone}, {0x10, 6, kAnyone},
           {0x20, 0, kAnyone}});
  if (setxattr(sheet.c_str(), "user.tova-note", "kept", 4, 0) != 0 ||
      setxattr(sheet.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no extended attributes or lists here";
  }
  struct stat before;
  ASSERT_EQ(0, stat(sheet.c_str(), &before));
  const std::string kept_acl = Attribute(sheet, "system.posix_acl_access");
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    EXPECT_EQ("kept", Attribute(dir.file(name), "user.tova-note")) << name;
    EXPECT_EQ(kept_acl, Attribute(dir.file(name), "system.posix_acl_access")) << name;
    struct stat st;
    ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
    EXPECT_EQ(before.st_mode & 07777, st.st_mode & 07777) << name;
  }
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
}

// Runs tova-check with args in dir as the user nobody (the folder opened to them); false when
// that cannot be done here.
bool RunAsNobody(const ScratchDir& dir, const std::string& args, Result* r) {
  if (geteuid() != 0 || chmod(dir.path().c_str(), 0777) != 0) return false;
  if (access("/usr/bin/setpriv", X_OK) != 0) return false;
  const std::string as = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (Shell(dir, as + "test -x " + TOVA_CHECK_BINARY).status != 0) return false;
  *r = Shell(dir, as + TOVA_CHECK_BINARY + " " + args);
  return true;
}

// A sheet the user may write in a folder they may not is left, and the folder named as the
// reason; a set-group-ID sheet whose group the user cannot give loses that bit.
TEST(TovaCheckFiles, WhatAnotherUserMayNotDoIsSaid) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("closed").c_str(), 0755));
  dir.write("closed/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chmod(dir.file("closed/RSK01.TXT").c_str(), 0666));
  Result r;
  if (!RunAsNobody(dir, "--fix closed/RSK01.TXT", &r)) GTEST_SKIP() << "no second user here";
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tova-check: the folder of 'closed/RSK01.TXT' cannot be written (the mended sheet is "
      "made there and put in its place): it is left as it was\n",
      r.err);
  EXPECT_EQ(FaultyExample(), dir.read("closed/RSK01.TXT"));

  ASSERT_EQ(0, mkdir(dir.file("open").c_str(), 0777));
  ASSERT_EQ(0, chown(dir.file("open").c_str(), 65534, 65534));
  dir.write("open/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chown(dir.file("open/RSK01.TXT").c_str(), 65534, 0));  // a group not theirs
  ASSERT_EQ(0, chmod(dir.file("open/RSK01.TXT").c_str(), 02775));
  ASSERT_TRUE(RunAsNobody(dir, "--fix --no-backup open/RSK01.TXT", &r));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("set-user-ID and set-group-ID bits are cleared"))
      << r.err;
  struct stat st;
  ASSERT_EQ(0, stat(dir.file("open/RSK01.TXT").c_str(), &st));
  EXPECT_EQ(0775u, st.st_mode & 07777);
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("open/RSK01.TXT"));
}

// With --json, a FIFO, a device or a folder under --fix has its object, as a file that cannot
// be read; names with a real newline and with a backslash and an n are told apart.
TEST(TovaCheckFiles, EveryFileHasItsObjectAndEveryNameItsOwnLook) {
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo(dir.file("fifo.TXT").c_str(), 0644));
  ASSERT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
  for (const char* path : {"fifo.TXT", "/dev/null", "folder.TXT"}) {
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", "--fix", path});
    EXPECT_EQ(2, r.status) << path;
    const nlohmann::json json = nlohmann::json::parse(r.out);
    EXPECT_EQ(path, json["file"]) << r.out;
    EXPECT_EQ(false, json["readable"]) << r.out;
    EXPECT_NE("", json["error"].get<std::string>()) << r.out;
  }
  dir.write("a\nb.TXT", FaultyExample());
  dir.write("a\\nb.TXT", FaultyExample());
  const Result real = RunProgram(dir, TOVA_CHECK_BINARY, {"a\nb.TXT"});
  const Result literal = RunProgram(dir, TOVA_CHECK_BINARY, {"a\\nb.TXT"});
  EXPECT_EQ(0u, real.out.find("$'a\\nb.TXT':47:4: fullwidth-digits ")) << real.out;
  EXPECT_EQ(0u, literal.out.find("a\\nb.TXT:47:4: fullwidth-digits ")) << literal.out;
}

#ifdef TOVA_FAIL_CALL_LIBRARY
// Runs tova-check with args in dir with the fault library preloaded and the environment
// given (NAME=VALUE words), in the C locale.
Result RunFailing(const ScratchDir& dir, const std::string& environment,
                  const std::string& args) {
  // Under the sanitizers the library comes before their runtime, which then must not object.
  return Shell(dir, "LC_ALL=C ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" +
                        std::string(TOVA_FAIL_CALL_LIBRARY) + "' " + environment + " " +
                        TOVA_CHECK_BINARY + " " + args);
}

// Each file call of --fix fails in turn, one run per call and occurrence, on a sheet and on a
// link to one: whatever fails, the run either mends the sheet with its original kept (exit 0,
// or 2 when only the folder could not be synced after the rename, which it says), or leaves
// the sheet as it was with a message and 2, nothing reported fixed; the link stays a link to
// the sheet, and nothing is left beside them that the messages do not name.
TEST(TovaCheckFiles, EveryFailingSystemCallFailsSafe) {
  const std::string faulty = FaultyExample();
  const std::string mended = WithLine(46, "30,40,30");
  static const struct {
    const char* args;
    const char* sheet;   // the file mended
    const char* backup;  // where its original goes
  } kSetups[] = {
      {"--fix RSK01.TXT", "RSK01.TXT", "RSK01.TXT.orig"},
      {"--fix link.TXT", "sheets/RSK01.TXT", "link.TXT.orig"},
  };
  int runs = 0;
  for (const auto& setup : kSetups) {
    const bool link = std::string(setup.sheet) != "RSK01.TXT";
    auto lay_out = [&](const ScratchDir& dir) {
      if (link) {
        ASSERT_EQ(0, mkdir(dir.file("sheets").c_str(), 0755));
        ASSERT_EQ(0, symlink("sheets/RSK01.TXT", dir.file("link.TXT").c_str()));
      }
      dir.write(setup.sheet, faulty);
    };
    // A run without a fault counts the calls.
    ScratchDir counting;
    lay_out(counting);
    const std::string log = counting.file(".calls");
    const Result clean = RunFailing(counting, "TOVA_CALL_LOG='" + log + "'", setup.args);
    ASSERT_EQ(0, clean.status) << clean.err;
    std::vector<std::pair<std::string, int>> calls;
    {
      std::istringstream in(ReadFile(log));
      std::string name;
      int count = 0;
      while (in >> name >> count) calls.push_back({name, count});
    }
    ASSERT_FALSE(calls.empty());
    for (const auto& [name, count] : calls) {
      for (int nth = 1; nth <= count; ++nth) {
        ++runs;
        const std::string what = std::string(setup.args) + ": " + name + " #" + std::to_string(nth);
        ScratchDir dir;
        lay_out(dir);
        const Result r = RunFailing(
            dir, "TOVA_FAIL_CALL=" + name + " TOVA_FAIL_AT=" + std::to_string(nth), setup.args);
        const std::string now = dir.read(setup.sheet);
        if (link) {
          struct stat st;
          ASSERT_EQ(0, lstat(dir.file("link.TXT").c_str(), &st)) << what;
          EXPECT_TRUE(S_ISLNK(st.st_mode)) << what << "\n" << r.out << r.err;
        }
        std::vector<std::string> known = {setup.sheet, link ? "sheets" : setup.sheet,
                                          link ? "link.TXT" : setup.sheet};
        if (r.status == 0 || (r.status == 2 && now == mended)) {
          EXPECT_EQ(mended, now) << what << "\n" << r.err;
          EXPECT_EQ(faulty, dir.read(setup.backup)) << what;
          EXPECT_NE(std::string::npos, r.out.find("[fixed]")) << what;
          if (r.status == 2) {
            EXPECT_NE(std::string::npos, r.err.find("is mended, but its folder")) << what << r.err;
          }
        } else {
          EXPECT_EQ(2, r.status) << what << "\n" << r.out << r.err;
          EXPECT_EQ(faulty, now) << what;
          EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << what << "\n" << r.out;
          EXPECT_EQ(0u, r.err.find("tova-check: ")) << what << "\n" << r.err;
          if (dir.read(setup.backup) == faulty) known.push_back(setup.backup);
        }
        known.push_back(setup.backup);
        for (const std::string& other : OtherNames(dir, known)) {
          EXPECT_NE(std::string::npos, r.err.find(other)) << what << ": " << other << " is left";
        }
        if (link) {
          for (const auto& f : std::filesystem::directory_iterator(dir.file("sheets"))) {
            const std::string name_left = f.path().filename().string();
            if (name_left != "RSK01.TXT") {
              EXPECT_NE(std::string::npos, r.err.find(name_left)) << what << ": " << name_left;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(runs, 20);
}

// Extended attributes that cannot be given: that is said, and without its access control
// list the new file's group bits are the list's entry for the owning group, never its wider
// mask.
TEST(TovaCheckFiles, WithoutItsAccessListTheGroupGainsNothing) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  const std::string sheet = dir.file("RSK01.TXT");
  constexpr unsigned kAnyone = 0xffffffffu;
  // The owning group r, the mask rw: the mode's group bits show rw.
  const std::string acl =
      Acl({{0x01, 6, kAnyone}, {0x02, 6, 1234}, {0x04, 4, kAnyone}, {0x10, 6, kAnyone},
           {0x20, 0, kAnyone}});
  if (setxattr(sheet.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no access control lists here";
  const Result r =
      RunFailing(dir, "TOVA_FAIL_CALL=fsetxattr TOVA_FAIL_AT=every", "--fix RSK01.TXT");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos,
            r.err.find("'RSK01.TXT' could not be given the original's extended attributes and "
                       "access control lists: system.posix_acl_access: Input/output error"))
      << r.err;
  for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    struct stat st;
    ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << name;
    EXPECT_EQ("(none)", Attribute(dir.file(name), "system.posix_acl_access")) << name;
  }
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
}
#endif  // TOVA_FAIL_CALL_LIBRARY

}  // namespace
}  // namespace tova
