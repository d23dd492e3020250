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
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/report_file.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;

using Result = test::ProgramResult;

// Runs tova in dir with args; see RunProgram for file_size_limit.
Result RunTova(const ScratchDir& dir, const std::vector<std::string>& args,
               long file_size_limit = 0) {
  return test::RunProgram(dir, TOVA_BINARY, args, file_size_limit);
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

// The locales the byte-for-byte tests run under: redirected output and ASCII names are the
// same bytes in both.
const char* const kLocales[] = {"C", "C.UTF-8"};

TEST(EndToEnd, ExampleEntriesGiveTheCheckedReport) {
  for (const char* locale : kLocales) {
    ScratchDir dir;
    for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
    const Result r =
        test::RunInLocale(dir, locale, TOVA_BINARY, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
    EXPECT_EQ(0, r.status) << locale;
    EXPECT_EQ(Data("examples.stdout"), r.out) << locale;
    EXPECT_EQ("", r.err) << locale;
    EXPECT_EQ(Data("examples.START.txt"), dir.read("START.txt")) << locale;
  }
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

  // A device is no report file: refused before it is opened.
  ScratchDir full;
  full.write("E03.TXT", Example("E03.TXT"));
  ASSERT_EQ(0, symlink("/dev/full", full.file("START.txt").c_str()));
  r = RunTova(full, {"E03.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ("->E03.TXT\n" + CountLine(1), r.out);
  EXPECT_EQ("tova: cannot write report file 'START.txt': Not a regular file\n", r.err);
}

// START.txt is written only where a careful tool would write it: a FIFO is refused at once (a
// FIFO without a reader would hold the run for ever), a file without a write bit is left as it
// is whoever runs tova (root too, as these tests may run), and a symbolic link is followed only
// when it belongs to the user or to root, the link kept. The run goes on with exit status 1.
TEST(EndToEnd, ReportFileIsRefusedUnlessItIsARegularWritableFileOrATrustedLink) {
  const std::string refused = "tova: cannot write report file 'START.txt': ";
  {
    ScratchDir dir;
    dir.write("E03.TXT", Example("E03.TXT"));
    ASSERT_EQ(0, mkfifo(dir.file("START.txt").c_str(), 0644));
    const Result r = RunTova(dir, {"E03.TXT", "/a"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(refused + "Not a regular file\n", r.err);
  }
  for (const char* option : {"/w", "/a"}) {
    ScratchDir dir;
    dir.write("E03.TXT", Example("E03.TXT"));
    dir.write("START.txt", "kept\r\n");
    ASSERT_EQ(0, chmod(dir.file("START.txt").c_str(), 0444));
    const Result r = RunTova(dir, {"E03.TXT", option});
    EXPECT_EQ(1, r.status) << option;
    EXPECT_EQ(refused + "Permission denied\n", r.err) << option;
    EXPECT_EQ("kept\r\n", dir.read("START.txt")) << option;
  }
  if (geteuid() == 0) {  // only root can give a link to another user
    ScratchDir dir;
    dir.write("E03.TXT", Example("E03.TXT"));
    dir.write("target.txt", "kept\r\n");
    ASSERT_EQ(0, symlink("target.txt", dir.file("START.txt").c_str()));
    ASSERT_EQ(0, lchown(dir.file("START.txt").c_str(), 65534, 65534));
    const Result r = RunTova(dir, {"E03.TXT", "/w"});
    EXPECT_EQ(1, r.status);
    EXPECT_EQ(refused + "A symbolic link of another user\n", r.err);
    EXPECT_EQ("kept\r\n", dir.read("target.txt"));
  }
  // A link of the user's own is written through, emptied or appended, and stays a link.
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  ASSERT_EQ(0, mkdir(dir.file("reports").c_str(), 0755));
  dir.write("reports/round12.txt", "old\r\n");
  ASSERT_EQ(0, symlink("reports/round12.txt", dir.file("START.txt").c_str()));
  ASSERT_EQ(0, RunTova(dir, {"E03.TXT", "/w"}).status);
  ScratchDir plain;
  plain.write("E03.TXT", Example("E03.TXT"));
  ASSERT_EQ(0, RunTova(plain, {"E03.TXT", "/w"}).status);
  EXPECT_EQ(plain.read("START.txt"), dir.read("reports/round12.txt"));
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("START.txt").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(0, RunTova(dir, {"E03.TXT"}).status);
  EXPECT_EQ(plain.read("START.txt") + plain.read("START.txt"), dir.read("reports/round12.txt"));
}

TEST(EndToEnd, ReportFileAmongTheEntriesIsReadAsFarAsItIsWritten) {
  ScratchDir dir;
  const Result r = RunTova(dir, {"START.txt", "/w"});
  EXPECT_EQ(0, r.status);
  // The roster reads START.txt when the banner and the roster head are in it: line 1 is the
  // empty line after the banner, line 4 the rule below the head.
  const std::string row = "|  1|\r\n" + std::string(13, ' ') +
                          "|+---+-----------|  0-  0- 0- 0- 0- 0|    0|" + Sjis("《》") + "|\r\n";
  EXPECT_NE(std::string::npos, dir.read("START.txt").find(row)) << Utf8(dir.read("START.txt"));
  // tova says so once, whatever name the report has among the entries, as the shell's *.txt
  // gives it from the second run on; the status stays 0 and the report the same.
  const std::string note =
      "tova: entry file 'START.txt' is the report itself: it reads what this run has written "
      "so far\n";
  EXPECT_EQ(note, r.err);
  dir.write("A.txt", Example("E03.TXT"));
  const Result twice = RunTova(dir, {"A.txt", "START.txt", "./START.txt", "/w"});
  EXPECT_EQ(0, twice.status);
  EXPECT_EQ(note, twice.err);
  const Result japanese =
      test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_BINARY, {"START.txt", "/w"});
  EXPECT_EQ("tova: エントリーファイル 'START.txt' はレポートそのものです。この実行で書いたところ"
            "までを読みます\n",
            japanese.err);
  // Named otherwise, nothing is said.
  EXPECT_EQ("", RunTova(dir, {"A.txt", "/w"}).err);
}

}  // namespace
}  // namespace tova

// Bad input: whatever a mailbox brings must give a complete report, the console output, and
// standard error lines only for what could not be read or written.
namespace tova {
namespace {

// A report cut into its parts: everything before the first roster row (banner and head),
// the roster rows, the foot, and the entry blocks, each starting with its sheet title.
struct ReportParts {
  std::string head;
  std::vector<std::string> rows;
  std::string foot;
  std::vector<std::string> blocks;
};

ReportParts SplitReport(const std::string& report) {
  ReportParts parts;
  const std::string rule(kRule);
  const std::string title = Sjis("【No.");
  const size_t rows_begin = report.find(rule, report.find(rule) + 1) + rule.size();
  size_t foot_begin = report.find(rule + "\r\n" + title, rows_begin);
  if (foot_begin == std::string::npos) foot_begin = report.rfind(rule);
  parts.head = report.substr(0, rows_begin);
  // A row may hold line breaks of its own: each ends where the next row's number begins.
  for (size_t at = rows_begin, k = 2; at < foot_begin; ++k) {
    char next_row[16];
    std::snprintf(next_row, sizeof next_row, "\r\n|%3zu|", k);
    size_t end = report.find(next_row, at);
    end = end == std::string::npos || end > foot_begin ? foot_begin : end + 2;
    parts.rows.push_back(report.substr(at, end - at));
    at = end;
  }
  const size_t blocks_begin = foot_begin + rule.size() + 2;
  parts.foot = report.substr(foot_begin, blocks_begin - foot_begin);
  for (size_t at = blocks_begin; at < report.size();) {
    size_t next = report.find("\r\n" + title, at);
    next = next == std::string::npos ? report.size() : next + 2;
    parts.blocks.push_back(report.substr(at, next - at));
    at = next;
  }
  return parts;
}

// block (an entry block of the report) as entry number k read from a file labelled label.
std::string Renumbered(const std::string& block, int k, const std::string& label) {
  const size_t title_end = block.find("\r\n");
  return Sjis("【No.") + std::to_string(k) + Sjis("　[") + label + Sjis("]】") +
         block.substr(title_end);
}

// row (a roster row of the report) as the row of entry number k.
std::string Renumbered(const std::string& row, int k) {
  char number[16];
  std::snprintf(number, sizeof number, "|%3d|", k);
  return number + row.substr(row.find('|', 1) + 1);
}

// The report of one run of tova on the single file name in dir, made afresh.
std::string ReportOfOne(const ScratchDir& dir, const std::string& name) {
  const Result r = RunTova(dir, {name, "/w"});
  EXPECT_EQ(0, r.status) << name;
  return dir.read("START.txt");
}

// START.txt among the entries, by any name, reads exactly what the report held at that point:
// the roster reads it after the head and the rows before it, the loader after the blocks
// before it. Thirty entries before it make the report longer than one write.
// The roster keeps as many entry files open as the limit of open files allows, for the
// entries' own reading; the others are opened again by name. Runs that keep all, some or none
// of the entries open give the same report, console and errors, whatever the entries are
// (missing, a folder, the report itself); descriptors the run was started with count against
// the limit, so that no entry fails to open for the files kept.
TEST(EndToEnd, EntriesKeptOpenOrOpenedAgainGiveTheSameReport) {
  std::vector<std::string> names;
  for (int k = 1; k <= 60; ++k) names.push_back("E" + std::to_string(k) + ".TXT");
  names[3] = "missing.TXT";
  names[10] = "folder.TXT";
  names[12] = "START.txt";
  names[50] = "START.txt";
  const std::string examples[] = {Example("RSK01.TXT"), Example("HEN02.TXT"), Example("E03.TXT")};
  // Runs tova on the entries after the shell commands set_up; the report goes to *report.
  auto run = [&](const std::string& set_up, std::string* report) {
    ScratchDir dir;
    for (size_t i = 0; i < names.size(); ++i) dir.write(names[i], examples[i % 3]);
    std::remove(dir.file("missing.TXT").c_str());
    std::remove(dir.file("folder.TXT").c_str());
    EXPECT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
    dir.write("START.txt", "old\r\n");
    std::vector<std::string> args = {"-c", set_up + " && exec \"$0\" \"$@\"", TOVA_BINARY};
    args.insert(args.end(), names.begin(), names.end());
    const Result r = test::RunProgram(dir, "/bin/bash", args);
    *report = dir.read("START.txt");
    return r;
  };
  std::string none_kept, some_kept, all_kept, inherited_kept;
  const Result none = run("ulimit -n 64", &none_kept);  // leaves no room to keep any
  const Result some = run("ulimit -n 80", &some_kept);  // keeps the first dozen
  const Result all = run("ulimit -n 1024", &all_kept);
  const Result inherited = run(  // 150 descriptors open from the start leave no room to keep any
      "ulimit -n 200 && for i in $(seq 150); do exec {fd}<\"$0\" || exit; done", &inherited_kept);
  EXPECT_EQ(1, none.status);
  EXPECT_NE(std::string::npos, none.err.find("missing.TXT")) << none.err;
  EXPECT_NE(std::string::npos, none.err.find("folder.TXT")) << none.err;
  EXPECT_EQ(0u, none_kept.find("old\r\nT O V A Ver1.33\r\n"));
  for (const auto& [result, report] : {std::pair(&some, &some_kept), std::pair(&all, &all_kept),
                                       std::pair(&inherited, &inherited_kept)}) {
    EXPECT_EQ(none.status, result->status);
    EXPECT_EQ(none.out, result->out);
    EXPECT_EQ(none.err, result->err);
    EXPECT_TRUE(none_kept == *report)
        << "differs at byte "
        << std::distance(none_kept.begin(), std::mismatch(none_kept.begin(), none_kept.end(),
                                                          report->begin(), report->end())
                                                .first);
  }
}

TEST(EndToEnd, ReportFileByAnyNameReadsEverythingFormattedBeforeIt) {
  const std::string entry = Example("E03.TXT");
  std::vector<std::string> names;
  for (int k = 1; k <= 30; ++k) names.push_back("E" + std::to_string(k) + ".TXT");
  // Runs tova on the thirty entries and last_name in dir; returns the report, with *row and
  // *block set to where the roster row and the block of entry 31 begin.
  auto run = [&](const ScratchDir& dir, const std::string& last_name, size_t* row, size_t* block) {
    for (const std::string& name : names) dir.write(name, entry);
    std::vector<std::string> args = names;
    args.push_back(last_name);
    args.push_back("/w");
    const Result r = RunTova(dir, args);
    EXPECT_EQ(0, r.status) << r.err;
    const std::string report = dir.read("START.txt");
    *row = report.find("\r\n| 31|") + 2;
    *block = report.find(Sjis("【No.31　["));
    EXPECT_NE(std::string::npos, *block) << last_name;
    return report;
  };
  for (const std::string report_name :
       {"START.txt", "./START.txt", "sub/../START.txt", "link.txt", "hard.txt"}) {
    ScratchDir dir;
    ASSERT_EQ(0, mkdir(dir.file("sub").c_str(), 0755));
    dir.write("START.txt", "");
    ASSERT_EQ(0, symlink("START.txt", dir.file("link.txt").c_str()));
    ASSERT_EQ(0, link(dir.file("START.txt").c_str(), dir.file("hard.txt").c_str()));
    size_t row = 0, block = 0;
    const std::string report = run(dir, report_name, &row, &block);
    const std::string label = report_name.substr(report_name.rfind('/') + 1);

    // What the file held when the roster read it, and when the loader read it, read as an
    // entry file of its own in place of START.txt.
    ScratchDir roster_dir;
    roster_dir.write("view.txt", report.substr(0, row));
    size_t view_row = 0, view_block = 0;
    const std::string roster_view = run(roster_dir, "view.txt", &view_row, &view_block);
    // Row 31 is the last: it runs up to the roster's foot.
    EXPECT_EQ(roster_view.substr(view_row, roster_view.find(kRule, view_row) - view_row),
              report.substr(row, report.find(kRule, row) - row))
        << report_name;

    ScratchDir sheet_dir;
    sheet_dir.write("view.txt", report.substr(0, block));
    const std::string sheet_view = run(sheet_dir, "view.txt", &view_row, &view_block);
    EXPECT_EQ(Renumbered(sheet_view.substr(view_block), 31, label), report.substr(block))
        << report_name;
  }
}

TEST(BadInput, EmptyFileIsAnEmptyEntryWithoutComplaint) {
  ScratchDir dir;
  dir.write("empty.txt", "");
  const Result r = RunTova(dir, {"empty.txt", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("->empty.txt\n" + CountLine(1), r.out);
  EXPECT_EQ("", r.err);
  std::string expected = Data("empty_entry.report.txt");
  expected.replace(expected.find("missing.txt"), 11, "empty.txt");
  EXPECT_EQ(ReportBytes(expected), dir.read("START.txt"));
}

TEST(BadInput, RandomBytesGiveACompleteReport) {
  ScratchDir dir;
  std::string bytes;
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    bytes += static_cast<char>(state >> 24);
  }
  dir.write("random.bin", bytes);
  const Result r = RunTova(dir, {"random.bin", "random.bin", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("->random.bin\n->random.bin\n" + CountLine(2), r.out);
  EXPECT_EQ("", r.err);
  // The same file twice gives the same row and block twice, numbered 1 and 2.
  const ReportParts parts = SplitReport(dir.read("START.txt"));
  ASSERT_EQ(2u, parts.rows.size());
  ASSERT_EQ(2u, parts.blocks.size());
  EXPECT_EQ(Renumbered(parts.rows[0], 2), parts.rows[1]);
  EXPECT_EQ(Renumbered(parts.blocks[0], 2, "random.bin"), parts.blocks[1]);
  EXPECT_EQ(0u, parts.blocks[0].find(Sjis("【No.1　[random.bin]】\r\n")));
}

TEST(BadInput, TenMegabyteLineFillsEverySlot) {
  ScratchDir dir;
  dir.write("long.txt", std::string(10 << 20, 'x') + "\n");
  const Result r = RunTova(dir, {"long.txt", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  const std::string report = dir.read("START.txt");
  // Every slot holds 269 bytes of x and the rest of the line is never read: the report is the
  // one of a file of 59 slots' worth of x.
  ScratchDir slots;
  slots.write("long.txt", std::string(59 * 269, 'x'));
  EXPECT_EQ(ReportOfOne(slots, "long.txt"), report);
  // The roster's cells and the sheet's names are all x.
  EXPECT_NE(std::string::npos,
            report.find("|  1|" + std::string(14, 'x') + "|" + std::string(16, 'x') +
                        "|  0-  0- 0- 0- 0- 0|    0|" + Sjis("《》") + "|\r\n"));
  EXPECT_NE(std::string::npos, report.find(Sjis("オーナー名：") + std::string(24, 'x') +
                                           Sjis("　ドーラー名：") + std::string(24, 'x') + "\r\n"));
  EXPECT_NE(std::string::npos,
            report.find(" 1 " + std::string(30, 'x') + " " + std::string(18, ' ')));
}

TEST(BadInput, NulBytesAndLoneLeadBytesEverywhere) {
  ScratchDir dir;
  const std::string example = Example("RSK01.TXT");
  std::string with_nuls;
  std::string with_leads;
  for (char c : example) {
    with_nuls += c;
    if (c == ',') with_nuls += '\0';      // every value after the first of a line is cut off
    if (c == '\r') with_leads += '\x81';  // a lead byte before every line end
    with_leads += c;
  }
  dir.write("nuls.txt", with_nuls);
  dir.write("leads.txt", with_leads + "\x9f");
  dir.write("only.txt", std::string(3000, '\x81') + std::string(300, '\0'));
  const Result r = RunTova(dir, {"nuls.txt", "leads.txt", "only.txt", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  const std::string report = dir.read("START.txt");
  // Each file gives the row and block it gives alone: nothing of one entry reaches the next.
  const ReportParts parts = SplitReport(report);
  ASSERT_EQ(3u, parts.blocks.size());
  const char* names[] = {"nuls.txt", "leads.txt", "only.txt"};
  for (int k = 1; k <= 3; ++k) {
    const ReportParts alone = SplitReport(ReportOfOne(dir, names[k - 1]));
    ASSERT_EQ(1u, alone.blocks.size());
    EXPECT_EQ(Renumbered(alone.rows[0], k), parts.rows[k - 1]) << names[k - 1];
    EXPECT_EQ(Renumbered(alone.blocks[0], k, names[k - 1]), parts.blocks[k - 1]) << names[k - 1];
  }
  // With NULs after the commas, line 0 reads 5000 and nothing more.
  EXPECT_NE(std::string::npos, report.find(Sjis("機体名　　：ブルーファルコン( 5000Cr)")));
}

// A run whose report cannot be written whole (here files are limited to 4 KB, as a full disk
// limits them) leaves START.txt as it was: emptied, the new report was made beside it and is
// dropped; appended, what was appended is cut off; missing, it is missing again. Nothing of
// the run is left in the folder, the console and the message are as always, the status 1.
TEST(BadInput, FailedRunLeavesTheReportAsItWas) {
  const std::string before = "the report of an earlier run\r\n";
  for (const char* option : {"/w", "/a", "missing"}) {
    ScratchDir dir;
    for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
    const bool missing = std::string(option) == "missing";
    if (!missing) dir.write("START.txt", before);
    std::vector<std::string> args = {"RSK01.TXT", "HEN02.TXT", "E03.TXT"};
    args.push_back(missing ? "/w" : option);
    const Result r = RunTova(dir, args, 4096);
    EXPECT_EQ(1, r.status) << option;
    EXPECT_EQ(Data("examples.stdout"), r.out) << option;
    EXPECT_EQ("tova: cannot write report file 'START.txt': File too large\n", r.err) << option;
    EXPECT_EQ(missing ? "" : before, dir.read("START.txt")) << option;
    EXPECT_EQ(missing ? -1 : 0, access(dir.file("START.txt").c_str(), F_OK)) << option;
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(file.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"E03.TXT", "HEN02.TXT", "RSK01.TXT"};
    if (!missing) expected.push_back("START.txt");
    EXPECT_EQ(expected, names) << option;
  }
  // Replaced whole, START.txt keeps its mode.
  ScratchDir dir;
  dir.write("E03.TXT", Example("E03.TXT"));
  dir.write("START.txt", before);
  ASSERT_EQ(0, chmod(dir.file("START.txt").c_str(), 0640));
  ASSERT_EQ(0, RunTova(dir, {"E03.TXT", "/w"}).status);
  struct stat st;
  ASSERT_EQ(0, stat(dir.file("START.txt").c_str(), &st));
  EXPECT_EQ(0640u, st.st_mode & 07777);
  EXPECT_EQ(0u, dir.read("START.txt").find("T O V A Ver1.33\r\n"));
}

TEST(Scale, FiveThousandEntriesWithLongNames) {
  ScratchDir dir;
  // Three directory levels make names of exactly 300 bytes: 96 + 1 + 96 + 1 + 94 + 1 + 11.
  const std::string parent =
      std::string(96, 'a') + "/" + std::string(96, 'b') + "/" + std::string(94, 'c');
  std::filesystem::create_directories(dir.file(parent));
  const std::string entry = Example("E03.TXT");
  std::vector<std::string> names;
  std::vector<std::string> labels;
  for (int k = 1; k <= 5000; ++k) {
    char label[16];
    std::snprintf(label, sizeof label, "ENT%04d.TXT", k);
    labels.push_back(label);
    names.push_back(parent + "/" + label);
    ASSERT_EQ(300u, names.back().size());
    dir.write(names.back(), entry);
  }
  names.push_back("/w");
  const Result r = RunTova(dir, names);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  std::string out;
  for (int k = 0; k < 5000; ++k) out += "->" + names[k] + "\n";
  EXPECT_EQ(out + CountLine(5000), r.out);
  // Every entry gets E03.TXT's checked row and block, renumbered and relabelled; the number
  // column grows past its three bytes.
  const ReportParts checked = SplitReport(Data("examples.START.txt"));
  std::string expected = checked.head;
  for (int k = 1; k <= 5000; ++k) expected += Renumbered(checked.rows[2], k);
  expected += checked.foot;
  for (int k = 1; k <= 5000; ++k) expected += Renumbered(checked.blocks[2], k, labels[k - 1]);
  const std::string report = dir.read("START.txt");
  EXPECT_TRUE(expected == report) << "the report differs from the expected one";
  EXPECT_NE(std::string::npos, report.find("\r\n|5000|"));
}

// The regression corpus: generated sheets with the exact report and console output they must
// give, one folder run as a whole.
TEST(Regression, GeneratedSheetsGiveTheirExactReports) {
  for (const char* locale : kLocales) {
    for (const char* folder : {"realistic", "edge", "bytes"}) {
      const std::string from = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/" + folder;
      ScratchDir dir;
      std::vector<std::string> names;
      for (const auto& file : std::filesystem::directory_iterator(from)) {
        names.push_back(file.path().filename().string());
        dir.write(names.back(), ReadFile(file.path().string()));
      }
      ASSERT_FALSE(names.empty()) << folder;
      std::sort(names.begin(), names.end());
      names.push_back("/w");
      const Result r = test::RunInLocale(dir, locale, TOVA_BINARY, names);
      const std::string expected_dir = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression/";
      EXPECT_EQ(std::stoi(ReadFile(expected_dir + folder + ".exit")), r.status) << folder;
      EXPECT_TRUE(ReadFile(expected_dir + folder + ".stdout") == r.out) << folder << " " << locale;
      EXPECT_TRUE(ReadFile(expected_dir + folder + ".START.txt") == dir.read("START.txt"))
          << folder << " " << locale;
    }
  }
}

// The user's encoding at the edges: under a UTF-8 locale a UTF-8 file name is shown in
// Shift-JIS wherever tova shows a name, the console lines keep their Shift-JIS bytes in a file
// and reach a terminal in UTF-8, and the messages are UTF-8; under C nothing changes.
TEST(Locale, Utf8FileNamesAreShownInShiftJisUnderAUtf8Locale) {
  ScratchDir dir;
  dir.write("山田.TXT", Example("E03.TXT"));
  Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_BINARY, {"山田.TXT", "田中.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Sjis("->山田.TXT\n->田中.TXT\n") + CountLine(2), r.out);
  EXPECT_EQ("tova: cannot read entry file '田中.TXT': No such file or directory\n", r.err);
  std::string report = dir.read("START.txt");
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.1　[山田.TXT]】\r\n")));
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.2　[田中.TXT]】\r\n")));
  // The same entry named by its Shift-JIS form gives the same report.
  ScratchDir same;
  same.write(Sjis("山田.TXT"), Example("E03.TXT"));
  ASSERT_EQ(
      1,
      test::RunInLocale(same, "C", TOVA_BINARY, {Sjis("山田.TXT"), Sjis("田中.TXT"), "/w"}).status);
  EXPECT_EQ(same.read("START.txt"), report);

  // Under C the UTF-8 bytes are shown as they are.
  r = test::RunInLocale(dir, "C", TOVA_BINARY, {"山田.TXT", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("->山田.TXT\n" + CountLine(1), r.out);
  EXPECT_NE(std::string::npos, dir.read("START.txt").find(Sjis("【No.1　[") + "山田.TXT"));
}

TEST(Locale, OtherNamesAreShownAsTheirBytes) {
  // A Shift-JIS name (as copied from a Windows disk), a name that is not UTF-8, a name with a
  // character that has no Shift-JIS form: shown as their bytes under every locale.
  const std::string names[] = {Sjis("山田.TXT"), "\xff\xfe.TXT", "\xf0\x9f\x98\x80.TXT"};
  for (const std::string& name : names) {
    ScratchDir dir;
    dir.write(name, Example("E03.TXT"));
    const Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_BINARY, {name, "/w"});
    EXPECT_EQ(0, r.status) << Utf8(name);
    EXPECT_EQ("->" + name + "\n" + CountLine(1), r.out) << Utf8(name);
    EXPECT_NE(std::string::npos,
              dir.read("START.txt").find(Sjis("【No.1　[") + name + Sjis("]】")));
  }
}

TEST(Locale, TerminalShowsUtf8UnderAUtf8LocaleAndShiftJisOtherwise) {
  ScratchDir dir;
  dir.write("山田.TXT", Example("E03.TXT"));
  Result r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {"山田.TXT", "田中.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "->山田.TXT\n->田中.TXT\n機体数：   2\n"
      "tova: cannot read entry file '田中.TXT': No such file or directory\n",
      r.out);
  r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {});
  EXPECT_EQ("Command Error!\nファイルが指定されていません。終了します。\n", r.out);
  // A byte that is not Shift-JIS reaches the terminal as it is.
  dir.write("\xff.TXT", "");
  r = test::RunOnTerminal(dir, "C.UTF-8", TOVA_BINARY, {"\xff.TXT", "/w"});
  EXPECT_EQ("->\xff.TXT\n機体数：   1\n", r.out);
  // Under C the terminal gets the Shift-JIS bytes of today.
  r = test::RunOnTerminal(dir, "C", TOVA_BINARY, {"E03.TXT", "/w"});
  EXPECT_EQ("->E03.TXT\n" + CountLine(1) +
                "tova: cannot read entry file 'E03.TXT': No such file or directory\n",
            r.out);
}

}  // namespace
}  // namespace tova
