/*
 * Checks read_roster_row on real files: EntryText lays out an entry in UTF-8 and converts it to
 * Shift-JIS, Row writes it to a scratch file and reads it back as a RosterRow. The expected texts
 * are Shift-JIS too, padded with spaces to the cell widths. The last test skips Row, since it
 * needs the error that Row would report as a failure.
 */
#include "entry/roster_row.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ScratchDir;
using test::Sjis;

// A file whose logical lines 0, 1, 4 and 6 are given (UTF-8); the others are "-".
std::string EntryText(const char* line0, const char* line1, const char* line4, const char* line6) {
  return Sjis(std::string(line0) + "\n" + line1 + "\n-\n-\n" + line4 + "\n-\n" + line6 + "\n-\n");
}

class RosterRowReading : public ::testing::Test {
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

// In the first case the quotes cut off ジョン and then ",20,", so tokens 3 to 5 are 男", 3 and 2, and
// the figures start at 1. Quoting the 20 makes token 2 a lone comma, and the figures start one
// value earlier, at 2.
TEST_F(RosterRowReading, LineFourTokensFollowTheQuoting) {
  static const struct {
    const char* line4;
    int16_t battles, wins, escape, destroyed;  // tokens 8, 7, 6 and 9
  } kCases[] = {
      {"\"ジョン\",20,\"男\",3,2,1,7,12,4", 12, 7, 1, 4},
      {"\"ジョン\",\"20\",\"男\",3,2,1,7,12,4", 7, 1, 2, 12},  // the second value quoted too
      {"\"ジョン\"", 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    const RosterRow row = Row(EntryText("0", "", c.line4, ""));
    EXPECT_EQ(c.battles, row.battles) << c.line4;
    EXPECT_EQ(c.wins, row.wins) << c.line4;
    EXPECT_EQ(c.escape, row.escapes) << c.line4;
    EXPECT_EQ(c.destroyed, row.destroyed) << c.line4;
    EXPECT_EQ(Sjis("ジョン") + std::string(10, ' '), row.pilot) << c.line4;
  }
}

TEST_F(RosterRowReading, CellsAreCutToWholeCharacters) {
  static const struct {
    const char* owner_line;
    const char* owner;  // before padding to 14
  } kCases[] = {
      {"\"山田太郎\"(やまだ)", "山田太郎"},
      {"あいうえおかきく", "あいうえおかき"},  // 16 bytes: cut to 14
      {"aあいうえおかき", "aあいうえおか"},    // 15 bytes: byte 14 is a first byte
      {"", "\n"},                              // an empty line: its newline is the token
  };
  for (const auto& c : kCases) {
    std::string expected = Sjis(c.owner);
    // A cut that would split a character drops it whole: the 15-byte name keeps 13 bytes and gets
    // one space.
    expected.resize(14, ' ');
    EXPECT_EQ(expected, Row(EntryText("0", c.owner_line, "", "")).owner) << c.owner_line;
  }
  std::string pilot = Sjis("あいうえおかきく");
  EXPECT_EQ(pilot, Row(EntryText("0", "", "\"あいうえおかきくけ\",1", "")).pilot);
}

// The brackets are found by their own marks, so their order is free. Their numbers must be
// full-width digits: the plain 12 reads as 0.
TEST_F(RosterRowReading, LineSixAndMachineValue) {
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

TEST_F(RosterRowReading, HeaderIsTestedOnTheFirstPhysicalLineOnly) {
  RosterRow row = Row(Sjis("機体返却\nx\n") +
                      EntryText("700", "\"O\"", "\"P\",2,\"x\",1,2,3,4,5,6", "紋章《花》"));
  EXPECT_EQ(700, row.machine_value);
  EXPECT_EQ("O" + std::string(13, ' '), row.owner);
  EXPECT_EQ(5, row.battles);
  EXPECT_EQ(Sjis("花"), row.emblem);

  row = Row(Sjis("500\n\"O\"\n機体返却\n-\n\"P\",2,\"x\",1,2,3,4,5,6\n-\n紋章《花》\n"));
  EXPECT_EQ(500, row.machine_value);
  EXPECT_EQ(5, row.battles);
}

TEST_F(RosterRowReading, UnreadableFileGivesBlankCellsAndSaysWhy) {
  std::string err;
  // The cells are blanked before the first read, so a failed open still leaves them padded.
  const RosterRow row = read_roster_row(dir_.file("missing.txt"), &err);
  EXPECT_EQ("No such file or directory", err);
  EXPECT_EQ(std::string(14, ' '), row.owner);
  EXPECT_EQ(std::string(16, ' '), row.pilot);
  EXPECT_EQ(0, row.battles + row.wins + row.escapes + row.destroyed + row.draws + row.kills);
  EXPECT_EQ(0, row.machine_value);
  EXPECT_EQ("", row.emblem);
}

}  // namespace
}  // namespace tova
