/*
 * Checks the file label and the class test on names alone, then whole sheets written from
 * hand-made records. BlankRecord supplies padded names, a test sets the fields it is about, and
 * SheetLines writes the sheet and cuts it into lines, which are compared by their index from 0.
 * Expected texts stand in UTF-8 and go through Sjis before they are compared with the sheet's
 * bytes.
 */
#include "report/pilot_sheet.h"

#include <sstream>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

// A colon does not separate, so A:E01.TXT stays whole; separators at the end are skipped, and a
// name made only of them gives an empty label.
TEST(FileLabel, IsTheLastRunWithoutSeparators) {
  static const struct {
    const char* name;
    const char* label;
  } kCases[] = {
      {"DATA\\RSK01.TXT", "RSK01.TXT"},
      {"data/e01.txt", "e01.txt"},
      {"A:E01.TXT", "A:E01.TXT"},
      {"DATA\\", "DATA"},
      {"a/b\\c/", "c"},
      {"\\/\\", ""},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.label, file_label(c.name)) << c.name;
}

// 表, ソ and 予 end in the byte 0x5C: as characters they never separate, at the start, at the
// end or before a separator of a name.
TEST(FileLabel, ReadsTheNameCharacterByCharacter) {
  static const struct {
    const char* name;  // UTF-8, as Shift-JIS
    const char* label;
  } kCases[] = {
      {"表.TXT", "表.TXT"},
      {"表x.txt", "表x.txt"},
      {"データ\\ソフト.TXT", "ソフト.TXT"},
      {"データ/ソフト.TXT", "ソフト.TXT"},
      {"RSK予定.TXT", "RSK予定.TXT"},
      {"RSK01予", "RSK01予"},
      {"DATA\\表", "表"},
      {"予\\", "予"},
      {"表/", "表"},
      {"ソ\\E01.TXT", "E01.TXT"},
      {"予定\\ソ\\", "ソ"},
      {"十能\\表ソ予", "表ソ予"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(Sjis(c.label), file_label(Sjis(c.name))) << c.name;
  }
  // A lead byte at the very end is a character of its own.
  EXPECT_EQ("A\x95", file_label("x\\A\x95"));
  // The slash is a character of its own, so the lone lead byte behind it still forms a run of one
  // byte.
  EXPECT_EQ("\x95", file_label("x/\x95"));
}

TEST(FileLabel, ClassIsShownForRskAsThreeCharacters) {
  static const struct {
    const char* label;  // UTF-8, as Shift-JIS
    bool shows;
  } kCases[] = {
      {"RSK01.TXT", true}, {"予RSK.TXT", true}, {"表ソ予RSK", true}, {"RSK予定.TXT", true},
      {"rsk01.txt", false}, {"RS K.TXT", false}, {"RS", false}, {"", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.shows, label_shows_class(Sjis(c.label))) << c.label;
  }
  // コ is 0x83 0x52: its second byte R does not begin "RSK".
  EXPECT_FALSE(label_shows_class("\x83RSK"));
  // Read as x, the pair 0x83 R, S and K: no character R is left to begin the match.
  EXPECT_FALSE(label_shows_class("x\x83RSK"));
  // The first R belongs to 0x83; the second, at offset 2, is a character and begins RSK.
  EXPECT_TRUE(label_shows_class("\x83RRSK"));
}

// The sheet's lines, without their newlines.
std::vector<std::string> SheetLines(int k, const std::string& name, const EntryRecord& e) {
  std::vector<std::string> lines;
  std::string sheet;
  write_pilot_sheet(k, name, e, &sheet);
  std::istringstream in(sheet);
  // getline drops the newline and adds no empty line after the last one. A newline inside a
  // field's text would split its line and shift the indexes behind it.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A record as the parsers leave an entry with empty lines.
EntryRecord BlankRecord() {
  EntryRecord e;
  for (std::string* name :
       {&e.owner_name, &e.pilot_name, &e.mechanic_name, &e.frame_name, &e.com_name, &e.md_name,
        &e.sensor_name, &e.aux_move_name, &e.escape_device_name}) {
    // The padding matters to tests that cut a line at a byte offset, as the mechanic line is cut
    // at 36 below.
    name->assign(24, ' ');
  }
  e.amplifier_name.assign(16, ' ');
  e.class_rank = Sjis("Ｅ");
  return e;
}

// The class follows the label alone: RSK as a directory does not show it, RSK as an extension
// does. Losses are what wins and draws leave of the battles, 3 - 2 - 2 = -1, and a negative result
// is shown as it is.
TEST(PilotSheet, HasNineteenLinesAndShowsTheClassOnlyForRskLabels) {
  static const struct {
    const char* name;
    bool class_shown;
  } kCases[] = {
      {"DATA\\RSK01.TXT", true},
      {"rsk01.txt", false},
      {"RSK\\E01.TXT", false},
      {"A.RSK", true},
  };
  for (const auto& c : kCases) {
    EntryRecord e = BlankRecord();
    e.battles = 3;
    e.wins = 2;
    e.draws = 2;
    const std::vector<std::string> lines = SheetLines(3, c.name, e);
    // An ASSERT, since the indexing below needs the lines to be there.
    ASSERT_EQ(19u, lines.size()) << c.name;
    EXPECT_EQ(Sjis("【No.3　[") + file_label(c.name) + Sjis("]】"), lines[0]);
    const std::string record =
        c.class_shown ? Sjis("戦績　　　：  3戦  2勝(Ｅクラス) -1敗  2分  0体破壊  0人殺害")
                      : Sjis("戦績　　　：  3戦  2勝 -1敗  2分  0体破壊  0人殺害");
    EXPECT_EQ(record, lines[4]) << c.name << ": " << Utf8(lines[4]);
  }
}

// The amount is machine value plus cash, 5000 - 300 = 4700, and the debt is shown beside it
// without being taken off: 5000 + 300 stays 5300 with a debt of 300. Without a debt, blanks fill
// its place so that the emblem keeps its column. The last case goes one past the largest int32_t
// and wraps to the smallest.
TEST(PilotSheet, MoneyLineShowsTheDebtOnlyWhenThereIsOne) {
  static const struct {
    int32_t machine_value, cash, debt;
    const char* line;
  } kCases[] = {
      {5000, -300, 0, "所持金　　： 4700Cr             　　　エンブレム：《★》"},
      {5000, 300, 300, "所持金　　： 5300Cr(借金  300Cr)　　　エンブレム：《★》"},
      {0, 0, -5, "所持金　　：    0Cr(借金   -5Cr)　　　エンブレム：《★》"},
      {2147483647, 1, 0, "所持金　　：-2147483648Cr             　　　エンブレム：《★》"},
  };
  for (const auto& c : kCases) {
    EntryRecord e = BlankRecord();
    e.machine_value = c.machine_value;
    e.cash = c.cash;
    e.debt = c.debt;
    e.emblem = Sjis("★");
    EXPECT_EQ(Sjis(c.line), SheetLines(1, "x", e)[3]) << c.line;
  }
}

TEST(PilotSheet, FiguresAndRealNumbers) {
  EntryRecord e = BlankRecord();
  e.attack_mod = 3;
  e.evade_mod = -2;
  e.escape_mod = 0;
  e.win_rate = 12.5f;
  e.mtl = 160;
  e.bounty = 312.5f;
  e.machine_value = 40000;
  e.machine_name = Sjis("ブルー");
  e.reaction = 120;
  e.mobility = 8;
  e.move_pct = "30";
  e.still_pct = "50";
  // The newline ends with the reading of the number: the sheet shows 20% and its line is not
  // broken.
  e.defend_pct = "20\n";
  e.attack_total = 59;
  e.evade_total = -4;
  e.escape_device_bonus = 2;
  const std::vector<std::string> lines = SheetLines(1, "x", e);
  EXPECT_EQ(Sjis("修正値　　：攻撃 +3　回避 -2　脱出 +0 　　　　　　　　　　　　　勝率　：12.50%"),
            lines[5]);
  EXPECT_EQ(Sjis("メカニック：") + std::string(24, ' ') +
                Sjis("　ＭＴＬ　　：  160(+2)　　 首賞金： 313Cr"),
            lines[6]);
  EXPECT_EQ(Sjis("機体名　　：ブルー(40000Cr)"), lines[8]);
  EXPECT_EQ(Sjis("反応性能　：120　　　　　　　 移動力　　：  8　　　　　[移動30%静止50%防御20%]"),
            lines[9]);
  EXPECT_EQ(Sjis("攻撃修正　： 59　　　　　　　 回避修正　： -4　　　　　　　 脱出修正　：  2"),
            lines[10]);

  // Three digits before the point widen the win rate's field instead of being cut.
  e.win_rate = 100.0f;
  e.bounty = 0.0f;
  e.mtl = -10;
  EXPECT_EQ(Sjis("修正値　　：攻撃 +3　回避 -2　脱出 +0 　　　　　　　　　　　　　勝率　：100.00%"),
            SheetLines(1, "x", e)[5]);
  // The 36 bytes skipped are the heading, six double-byte characters or 12 bytes, and the 24
  // spaces of the mechanic's name.
  EXPECT_EQ(Sjis("　ＭＴＬ　　：  -10(-1)　　 首賞金：   0Cr"),
            SheetLines(1, "x", e)[6].substr(36));
}

// Either the name or the parts can lead to the line without armour: 0式 does so although its parts
// add up to 6, and 装甲 does so when its parts add up to 0, as in 5 - 5 with the unreadable x
// counting nothing. When armour is shown, the parts appear as their original text, so 02 keeps its
// zero and an empty part stays empty.
TEST(PilotSheet, ArmourLine) {
  static const struct {
    const char* name;
    const char* parts[6];
    const char* line;
  } kCases[] = {
      {"0式", {"1", "1", "1", "1", "1", "1"}, "追加装甲　：無し"},
      {"装甲", {"0", "0", "0", "0", "0", "0\n"}, "追加装甲　：無し"},
      {"装甲", {"5", "-5", "0", "0", "", "x"}, "追加装甲　：無し"},  // the sum is 0
      {"装甲",
       {"0", "0", "0", "0", "0", "1\n"},
       "追加装甲　：装甲[頭部(0)-胴部(0)-右腕(0)-左腕(0)-右脚(0)-左脚(1\n)]"},
      {"", {"02", "", "", "", "", ""}, "追加装甲　：[頭部(02)-胴部()-右腕()-左腕()-右脚()-左脚()]"},
  };
  for (const auto& c : kCases) {
    EntryRecord e = BlankRecord();
    e.armor_name = Sjis(c.name);
    e.armor_head = c.parts[0];
    e.armor_body = c.parts[1];
    e.armor_right_arm = c.parts[2];
    e.armor_left_arm = c.parts[3];
    e.armor_right_leg = c.parts[4];
    e.armor_left_leg = c.parts[5];
    std::string sheet;
    write_pilot_sheet(1, "x", e, &sheet);
    // Searched in the whole sheet, because the left leg's text 1 and newline breaks the armour
    // line in two. The newlines around the expected text make it match from a line's start to a
    // line's end.
    EXPECT_NE(std::string::npos, sheet.find("\n" + Sjis(c.line) + "\n")) << c.line;
  }
}

TEST(PilotSheet, AmplifierLine) {
  EntryRecord e = BlankRecord();
  // A name of 0 and padding counts as no amplifier: name and figures give way to blanks, and the
  // team stays in its column.
  e.amplifier_name = "0" + std::string(15, ' ');
  e.team_designation = Sjis("桜組");
  EXPECT_EQ(Sjis("反応増幅　：　　　　　　　　　　　　　チーム指定：桜組"),
            SheetLines(1, "x", e)[18]);
  e.amplifier_name = Sjis("ブースター") + std::string(6, ' ');
  e.amplifier_pct = "5";
  e.amplifier_minutes = "30";
  EXPECT_EQ(Sjis("反応増幅　：ブースター      [+5%30分]チーム指定：桜組"),
            SheetLines(1, "x", e)[18]);
  e.amplifier_pct = "-12";
  // An empty text reads as 0 and is shown padded to two places.
  e.amplifier_minutes = "";
  EXPECT_EQ(Sjis("反応増幅　：ブースター      [-12% 0分]チーム指定：桜組"),
            SheetLines(1, "x", e)[18]);
}

}  // namespace
}  // namespace tova
