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
#include <unistd.h>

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

// Bad input: whatever a mailbox brings must give a complete report, the console output, and
// standard error lines only for what could not be read or written.
namespace tova {
namespace {

// The report's closing pieces, which every entry block must have exactly once.
void ExpectCompleteEntryBlocks(const std::string& report, int entries) {
  auto count = [&report](const std::string& piece) {
    int n = 0;
    for (size_t at = report.find(piece); at != std::string::npos; at = report.find(piece, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(0u, report.find("T O V A Ver1.33\r\n\r\n"));
  EXPECT_EQ(entries, count(Sjis("No ------------武装名------------")));
  EXPECT_EQ(entries, count(Sjis("No --命中率- ---威力--")));
  EXPECT_EQ(entries, count(Sjis(" 総合防御率：")));
  const std::string end = "\r\n" + std::string(78, '-') + "\r\n\r\n";
  ASSERT_GE(report.size(), end.size());
  EXPECT_EQ(end, report.substr(report.size() - end.size()));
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
  const std::string report = dir.read("START.txt");
  ExpectCompleteEntryBlocks(report, 2);
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.2　[random.bin]】")));
}

TEST(BadInput, TenMegabyteLineFillsEverySlot) {
  ScratchDir dir;
  dir.write("long.txt", std::string(10 << 20, 'x') + "\n");
  const Result r = RunTova(dir, {"long.txt", "/w"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  const std::string report = dir.read("START.txt");
  ExpectCompleteEntryBlocks(report, 1);
  // Every slot holds 269 bytes of x: the roster's cells and the sheet's names are all x.
  EXPECT_NE(std::string::npos,
            report.find("|  1|" + std::string(14, 'x') + "|" + std::string(16, 'x') +
                        "|  0-  0- 0- 0- 0- 0|    0|" + Sjis("《》") + "|\r\n"));
  EXPECT_NE(std::string::npos, report.find(Sjis("オーナー名：") + std::string(24, 'x') +
                                           Sjis("　ドーラー名：") + std::string(24, 'x') + "\r\n"));
  EXPECT_NE(std::string::npos, report.find(" 1 " + std::string(30, 'x') + " " + std::string(18, ' ')));
  EXPECT_LT(report.size(), 20000u);  // the rest of the line is never read
}

TEST(BadInput, NulBytesAndLoneLeadBytesEverywhere) {
  ScratchDir dir;
  const std::string example = Example("RSK01.TXT");
  std::string with_nuls;
  std::string with_leads;
  for (char c : example) {
    with_nuls += c;
    if (c == ',') with_nuls += '\0';  // every value after the first of a line is cut off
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
  ExpectCompleteEntryBlocks(report, 3);
  // With NULs after the commas, line 0 reads 5000 and nothing more.
  EXPECT_NE(std::string::npos, report.find(Sjis("機体名　　：ブルーファルコン( 5000Cr)")));
}

TEST(BadInput, FailedAppendKeepsWhatTheReportHeld) {
  ScratchDir dir;
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) dir.write(name, Example(name));
  const std::string before = "the report of an earlier run\r\n";
  dir.write("START.txt", before);
  const Result r = RunTova(dir, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/a"}, 4096);
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Data("examples.stdout"), r.out);
  EXPECT_EQ("tova: cannot write report file 'START.txt': File too large\n", r.err);
  const std::string report = dir.read("START.txt");
  EXPECT_EQ(4096u, report.size());
  EXPECT_EQ(before + Data("examples.START.txt").substr(0, 4096 - before.size()), report);
}

TEST(Scale, FiveThousandEntriesWithLongNames) {
  ScratchDir dir;
  // Three directory levels make names of exactly 300 bytes: 96 + 1 + 96 + 1 + 94 + 1 + 11.
  const std::string parent = std::string(96, 'a') + "/" + std::string(96, 'b') + "/" + std::string(94, 'c');
  std::filesystem::create_directories(dir.file(parent));
  const std::string entry = Example("E03.TXT");
  std::vector<std::string> names;
  for (int k = 1; k <= 5000; ++k) {
    char label[16];
    std::snprintf(label, sizeof label, "RSK%04d.TXT", k);
    names.push_back(parent + "/" + label);
    ASSERT_EQ(300u, names.back().size());
    dir.write(names.back(), entry);
  }
  names.push_back("/w");
  const Result r = RunTova(dir, names);
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.err);
  EXPECT_EQ(0u, r.out.find("->" + names[0] + "\n"));
  EXPECT_EQ(r.out.size() - CountLine(5000).size(), r.out.rfind(CountLine(5000)));
  const std::string report = dir.read("START.txt");
  ExpectCompleteEntryBlocks(report, 5000);
  EXPECT_NE(std::string::npos, report.find("\r\n|5000|"));  // the number column grows
  EXPECT_NE(std::string::npos, report.find(Sjis("【No.5000　[RSK5000.TXT]】")));
}

}  // namespace
}  // namespace tova
