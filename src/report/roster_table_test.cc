#include "report/roster_table.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ScratchDir;
using test::Sjis;
using test::Utf8;

const char kRule[] = "+---+--------------+----------------+-------------------+-----+------+\n";

// A file whose logical lines 0, 1, 4 and 6 are given (UTF-8); the others are "-".
std::string EntryText(const char* line0, const char* line1, const char* line4, const char* line6) {
  return Sjis(std::string(line0) + "\n" + line1 + "\n-\n-\n" + line4 + "\n-\n" + line6 + "\n-\n");
}

class RosterTable : public ::testing::Test {
 protected:
  RosterRow Row(const std::string& bytes) {
    dir_.write("e.txt", bytes);
    std::string err;
    RosterRow row = read_roster_row(dir_.file("e.txt"), &err);
    EXPECT_EQ("", err);
    return row;
  }

  ScratchDir dir_;
};

TEST_F(RosterTable, LineFourTokensFollowTheQuoting) {
  static const struct {
    const char* line4;
    int16_t battles, wins, escape, destroyed;  // N8, N7, N6, N9
  } kCases[] = {
      {"\"ジョン\",20,\"男\",3,2,1,7,12,4", 12, 7, 1, 4},
      {"\"ジョン\",\"20\",\"男\",3,2,1,7,12,4", 7, 1, 2, 12},  // the second value quoted too
      {"\"ジョン\"", 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    const RosterRow row = Row(EntryText("0", "", c.line4, ""));
    EXPECT_EQ(c.battles, row.n8) << c.line4;
    EXPECT_EQ(c.wins, row.n7) << c.line4;
    EXPECT_EQ(c.escape, row.n6) << c.line4;
    EXPECT_EQ(c.destroyed, row.n9) << c.line4;
    EXPECT_EQ(Sjis("ジョン") + std::string(10, ' '), row.pilot) << c.line4;
  }
}

TEST_F(RosterTable, CellsAreCutToWholeCharacters) {
  static const struct {
    const char* owner_line;
    const char* owner;  // before padding to 14
  } kCases[] = {
      {"\"山田太郎\"(やまだ)", "山田太郎"},
      {"あいうえおかきく", "あいうえおかき"},   // 16 bytes: cut to 14
      {"aあいうえおかき", "aあいうえおか"},     // 15 bytes: byte 14 is a first byte
      {"", "\n"},  // an empty line: its newline is the token
  };
  for (const auto& c : kCases) {
    std::string expected = Sjis(c.owner);
    expected.resize(14, ' ');
    EXPECT_EQ(expected, Row(EntryText("0", c.owner_line, "", "")).owner) << c.owner_line;
  }
  std::string pilot = Sjis("あいうえおかきく");
  EXPECT_EQ(pilot, Row(EntryText("0", "", "\"あいうえおかきくけ\",1", "")).pilot);
}

TEST_F(RosterTable, LineSixAndMachineValue) {
  RosterRow row = Row(EntryText("123456,7", "", "", "紋章《★》〔１２〕［３］"));
  EXPECT_EQ(123456, row.machine_value);
  EXPECT_EQ(Sjis("★"), row.emblem);
  EXPECT_EQ(12, row.kills);
  EXPECT_EQ(3, row.draws);
  row = Row(EntryText(",,-5", "", "", "x〔12〕［ＡＢＣ］《長い紋章》"));
  EXPECT_EQ(-5, row.machine_value);  // leading commas are skipped by the tokenizer
  EXPECT_EQ(0, row.kills);
  EXPECT_EQ(0, row.draws);
  EXPECT_EQ(Sjis("長い紋章"), row.emblem);  // held whole
}

TEST_F(RosterTable, HeaderIsTestedOnTheFirstPhysicalLineOnly) {
  RosterRow row = Row(Sjis("機体返却\nx\n") + EntryText("700", "\"O\"", "\"P\",2,\"x\",1,2,3,4,5,6", "紋章《花》"));
  EXPECT_EQ(700, row.machine_value);
  EXPECT_EQ("O" + std::string(13, ' '), row.owner);
  EXPECT_EQ(5, row.n8);
  EXPECT_EQ(Sjis("花"), row.emblem);

  row = Row(Sjis("500\n\"O\"\n機体返却\n-\n\"P\",2,\"x\",1,2,3,4,5,6\n-\n紋章《花》\n"));
  EXPECT_EQ(500, row.machine_value);
  EXPECT_EQ(5, row.n8);
}

TEST_F(RosterTable, WritesHeadRowsAndFoot) {
  dir_.write("a.txt", EntryText("5000,300", "\"山田\"", "\"ジョン\",20,\"男\",3,2,1,7,12,4",
                                "紋章《★》〔１２〕［３］"));
  StringReportSink report;
  std::FILE* errors = std::tmpfile();
  Diagnostics diagnostics(errors);
  write_roster_table({dir_.file("a.txt"), dir_.file("missing.txt")}, report, diagnostics);

  const std::string expected =
      std::string(kRule) + Sjis("|No.|  オーナー名  |  パイロット名  | 戦- 勝-分-脱 壊-殺| 機体|EMBLEM|\n") +
      kRule + Sjis("|  1|山田          |ジョン          | 12-  7- 3- 1- 4-12| 5000|《★》|\n") +
      Sjis("|  2|              |                |  0-  0- 0- 0- 0- 0|    0|《》|\n") + kRule +
      "\n";
  EXPECT_EQ(expected, report.text()) << Utf8(report.text());
  EXPECT_EQ(1, diagnostics.exit_status());
  std::fclose(errors);
}

TEST_F(RosterTable, NoEntriesGiveHeadAndFootOnly) {
  StringReportSink report;
  Diagnostics diagnostics(stderr);
  write_roster_table({}, report, diagnostics);
  EXPECT_EQ(std::string(kRule) +
                Sjis("|No.|  オーナー名  |  パイロット名  | 戦- 勝-分-脱 壊-殺| 機体|EMBLEM|\n") +
                kRule + kRule + "\n",
            report.text());
  EXPECT_EQ(0, diagnostics.exit_status());
}

}  // namespace
}  // namespace tova
