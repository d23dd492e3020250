// End-to-end tests of tova on bad input: whatever a mailbox brings must give a complete report,
// the console output, and standard error lines only for what could not be read or written.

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

}  // namespace
}  // namespace tova
