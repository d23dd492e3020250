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
#include "report_util.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;
using test::Utf8;

using Result = test::ProgramResult;
using test::CountLine;
using test::Data;
using test::EmptyRosterReport;
using test::Example;
using test::kLocales;
using test::kRule;
using test::Renumbered;
using test::ReportBytes;
using test::ReportOfOne;
using test::ReportParts;
using test::RunTova;
using test::SplitReport;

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

}  // namespace
}  // namespace tova
