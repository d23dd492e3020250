// End-to-end tests: the real tova binary on real files in a scratch directory, with START.txt
// and standard output compared byte for byte.
//
// Expected files in tests/data:
// - examples.START.txt, examples.stdout: tova RSK01.TXT HEN02.TXT E03.TXT /w on the example
//   entries. Every line was checked by hand against the report formats: the roster row values
//   against lines 0, 1, 4 and 6 of each file; on each sheet the two-form lines (debt, class,
//   armour, amplifier), every figure recomputed (holdings, losses, win rate and bounty with
//   their rounding, attack and evasion totals, MTL bonus, escape total), the full-width and
//   ASCII space runs of each line counted; in the weapon tables the row rule chosen for each
//   slot, the hit-rate and power codes with their hit and reaction bonuses, the guard figures
//   and both totals.
// - empty_entry.report.txt (UTF-8, LF): the report for one entry file that does not exist,
//   written from the formats alone: blank names of their widths, zeros, single-space
//   designations, rule 3 weapon rows and full performance rows (the names are spaces, not "0").

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "driver/report_file.h"
#include "gtest/gtest.h"
#include "sjis_test_util.h"

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs tova in dir with args.
Result RunTova(const ScratchDir& dir, const std::vector<std::string>& args) {
  std::string command = "cd " + Quote(dir.path()) + " && " + Quote(TOVA_BINARY);
  for (const std::string& arg : args) command += " " + Quote(arg);
  command += " >" + Quote(dir.path() + "/.out") + " 2>" + Quote(dir.path() + "/.err") + " </dev/null";
  const int raw = std::system(command.c_str());
  Result result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = dir.read(".out");
  result.err = dir.read(".err");
  std::remove((dir.path() + "/.out").c_str());
  std::remove((dir.path() + "/.err").c_str());
  return result;
}

std::string Data(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/tests/data/" + name);
}

std::string Example(const std::string& name) {
  return ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name);
}

// The report text of a UTF-8 fixture as START.txt holds it: Shift-JIS with CR LF.
std::string ReportBytes(const std::string& utf8) { return to_crlf(Sjis(utf8)); }

const char kRule[] = "+---+--------------+----------------+-------------------+-----+------+\r\n";

std::string EmptyRosterReport() {
  return "T O V A Ver1.33\r\n\r\n" + std::string(kRule) +
         ReportBytes("|No.|  オーナー名  |  パイロット名  | 戦- 勝-分-脱 壊-殺| 機体|EMBLEM|\n") +
         kRule + kRule + "\r\n";
}

std::string CountLine(int n) {
  char count[16];
  std::snprintf(count, sizeof count, "%4d", n);
  return Sjis("機体数：") + count + "\n";
}

TEST(EndToEnd, ExampleEntriesGiveTheCheckedReport) {
  ScratchDir dir;
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
  const Result r = RunTova(dir, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(Data("examples.stdout"), r.out);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(Data("examples.START.txt"), dir.read("START.txt"));
}

TEST(EndToEnd, MissingEntryIsReportedAsAnEmptyEntry) {
  ScratchDir dir;
  const Result r = RunTova(dir, {"missing.txt", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->missing.txt\n" + CountLine(1), r.out);
  EXPECT_EQ("tova: cannot read entry file 'missing.txt': No such file or directory\n", r.err);
  EXPECT_EQ(ReportBytes(Data("empty_entry.report.txt")), dir.read("START.txt"))
      << Utf8(dir.read("START.txt"));
}

TEST(EndToEnd, NoArgumentsPrintTheErrorAndTouchNothing) {
  ScratchDir dir;
  Result r = RunTova(dir, {});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(Sjis("Command Error!\nファイルが指定されていません。終了します。\n"), r.out);
  EXPECT_EQ(-1, access(dir.file("START.txt").c_str(), F_OK));

  dir.write("START.txt", "kept");
  r = RunTova(dir, {});
  EXPECT_EQ("kept", dir.read("START.txt"));
}

TEST(EndToEnd, OptionWordsAloneGiveAnEmptyRoster) {
  ScratchDir dir;
  dir.write("START.txt", "old\r\n");
  Result r = RunTova(dir, {"/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(CountLine(0), r.out);
  EXPECT_EQ(EmptyRosterReport(), dir.read("START.txt"));

  r = RunTova(dir, {"/a"});
  EXPECT_EQ(CountLine(0), r.out);
  EXPECT_EQ(EmptyRosterReport() + EmptyRosterReport(), dir.read("START.txt"));
}

TEST(EndToEnd, RunsWithoutOptionAppendAndSlashWEmpties) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  RunTova(dir, {"E03.TXT"});
  const std::string once = dir.read("START.txt");
  ASSERT_FALSE(once.empty());
  RunTova(dir, {"E03.TXT"});
  EXPECT_EQ(once + once, dir.read("START.txt"));
  RunTova(dir, {"E03.TXT", "/w"});
  EXPECT_EQ(once, dir.read("START.txt"));
  RunTova(dir, {"E03.TXT", "/a"});
  EXPECT_EQ(once + once, dir.read("START.txt"));
}

TEST(EndToEnd, OptionCountsOnlyAsTheLastWordWrittenExactly) {
  ScratchDir dir;
  dir.write("START.txt", "old\r\n");
  const Result r = RunTova(dir, {"a.txt", "/w", "b.txt"});
  EXPECT_EQ("->a.txt\n->/w\n->b.txt\n" + CountLine(3), r.out);
  EXPECT_EQ(0u, dir.read("START.txt").find("old\r\nT O V A Ver1.33\r\n"));  // appended
  EXPECT_NE(std::string::npos, dir.read("START.txt").find(Sjis("【No.2　[w]】")));

  const Result upper = RunTova(dir, {"a.txt", "/W"});
  EXPECT_EQ("->a.txt\n->/W\n" + CountLine(2), upper.out);
}

TEST(EndToEnd, EachEntryIsReportedOnceAndTheRunGoesOn) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("folder").c_str(), 0755));
  dir.write("E03.TXT", Example("E03.TXT"));
  const Result r = RunTova(dir, {"folder", "E03.TXT", "gone", "gone", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "tova: cannot read entry file 'folder': Is a directory\n"
      "tova: cannot read entry file 'gone': No such file or directory\n"
      "tova: cannot read entry file 'gone': No such file or directory\n",
      r.err);
  const std::string report = dir.read("START.txt");
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.4　[gone]】")));
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.2　[E03.TXT]】")));
}

TEST(EndToEnd, UnwritableReportIsReportedOnceAndTheConsoleStaysTheSame) {
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  ASSERT_EQ(0, mkdir(dir.file("START.txt").c_str(), 0755));
  Result r = RunTova(dir, {"E03.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->E03.TXT\n" + CountLine(1), r.out);
  EXPECT_EQ("tova: cannot write report file 'START.txt': Is a directory\n", r.err);

  ScratchDir full;
  full.write("E03.TXT", Example("E03.TXT"));
  ASSERT_EQ(0, symlink("/dev/full", full.file("START.txt").c_str()));
  r = RunTova(full, {"E03.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->E03.TXT\n" + CountLine(1), r.out);
  EXPECT_EQ("tova: cannot write report file 'START.txt': No space left on device\n", r.err);
}

TEST(EndToEnd, ReportFileAmongTheEntriesIsReadAsFarAsItIsWritten) {
  ScratchDir dir;
  const Result r = RunTova(dir, {"START.txt", "/w"});
  EXPECT_EQ(0, r.status);
  // The roster reads START.txt when the banner and the roster head are in it: line 1 is the
  // empty line after the banner, line 4 the rule below the head.
  const std::string row = "|  1|\r\n" + std::string(13, ' ') + "|+---+-----------|  0-  0- 0- 0- 0- 0|    0|" +
                          Sjis("《》") + "|\r\n";
  EXPECT_NE(std::string::npos, dir.read("START.txt").find(row)) << Utf8(dir.read("START.txt"));
}

}  // namespace
}  // namespace tova
