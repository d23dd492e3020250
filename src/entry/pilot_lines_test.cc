#include "entry/pilot_lines.h"

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;
using test::Sjis;
using test::Utf8;

EntryRecord ParsePilot(LineTable lines) {
  EntryRecord entry;
  parse_pilot_lines(lines, entry);
  return entry;
}

std::string Spaces(int n) { return std::string(n, ' '); }

TEST(ParsePilotLines, MoneyLine) {
  static const struct {
    const char* line0;
    int32_t machine_value;
    int32_t cash;
  } kCases[] = {
      {"1500,300\n", 1500, 300},
      {"1500 , 300\n", 1500, 300},
      {"-200,50\n", -200, 50},
      {"900\n", 900, 0},  // a number not read is 0, not the previous entry's
      {"\"1500\",300\n", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : kCases) {
    const EntryRecord entry = ParsePilot(MakeLines({{0, c.line0}}));
    EXPECT_EQ(c.machine_value, entry.machine_value) << c.line0;
    EXPECT_EQ(c.cash, entry.cash) << c.line0;
  }
}

TEST(ParsePilotLines, OwnerRunsToAQuoteOrAnOpeningParenthesis) {
  static const struct {
    const char* line1;
    std::string owner;  // UTF-8 before padding
  } kCases[] = {
      {"\"山田太郎\"(やまだ)\n", "山田太郎"},
      {"山田(やまだ)\n", "山田"},
      {"\"山田,太郎\"\n", "山田,太郎"},  // the comma is no delimiter here
      {"山田\n", "山田\n"},              // neither: the whole line, newline included
      {"", ""},
  };
  for (const auto& c : kCases) {
    std::string expected = Sjis(c.owner);
    expected.resize(24, ' ');
    EXPECT_EQ(expected, ParsePilot(MakeLines({{1, Sjis(c.line1)}})).owner_name) << c.line1;
  }
}

TEST(ParsePilotLines, PilotLineValuesShiftWhenOneIsEmpty) {
  static const struct {
    const char* line4;
    const char* pilot;
    int16_t attack, evade, escape, wins, battles, destroyed;
  } kCases[] = {
      {"\"Ace\",20,\"x\",3,2,1,7,12,4\n", "Ace", 3, 2, 1, 7, 12, 4},
      {"\"Ace\",20,\"x\",,2,1,7,12,4\n", "Ace", 2, 1, 7, 12, 4,
       0},                                                          // empty value: later ones shift
      {"\"Ace\",20,\"x\",3,2,1,7,12\n", "Ace", 3, 2, 1, 7, 12, 0},  // battles ends the line
      {"\"Ace\",20,\"x\",3,2,1,7,12,4,99\n", "Ace", 3, 2, 1, 7, 12, 4},  // the rest after value 8
      {"\"Ace\",\"20\",\"x\",-3,+2,1,7,12, 4\n", "Ace", -3, 2, 1, 7, 12, 4},
      {"Ace,20,x,3,2,1,7,12,4\n", "Ace", 3, 2, 1, 7, 12, 4},  // quoting does not matter
      {"", "", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    const EntryRecord e = ParsePilot(MakeLines({{4, c.line4}}));
    std::string pilot = c.pilot;
    pilot.resize(24, ' ');
    EXPECT_EQ(pilot, e.pilot_name) << c.line4;
    EXPECT_EQ(c.attack, e.attack_mod) << c.line4;
    EXPECT_EQ(c.evade, e.evade_mod) << c.line4;
    EXPECT_EQ(c.escape, e.escape_mod) << c.line4;
    EXPECT_EQ(c.wins, e.wins) << c.line4;
    EXPECT_EQ(c.battles, e.battles) << c.line4;
    EXPECT_EQ(c.destroyed, e.destroyed) << c.line4;
  }
}

TEST(ParsePilotLines, NamesAreCutWithoutSplittingACharacter) {
  // 30 bytes: a, b, c, then 13 full-width characters and a: byte 24 is a first byte.
  const std::string pilot = Sjis("abcアイウエオカキクケコサシスa");
  const EntryRecord e = ParsePilot(MakeLines({{4, "\"" + pilot + "\",1,\"x\",0,0,0,0,0\n"}}));
  EXPECT_EQ(Sjis("abcアイウエオカキクケコ") + " ", e.pilot_name);
  EXPECT_EQ(Spaces(24), ParsePilot(MakeLines({})).pilot_name);
}

TEST(ParsePilotLines, LineSixLookupsEachStartFromTheBeginning) {
  static const struct {
    const char* line6;
    std::string emblem;  // UTF-8, or raw bytes marked below
    int32_t kills, draws, debt;
  } kCases[] = {
      {"紋章《★》〔１２〕［３］借金：１０００Ｃｒ\n", "★", 12, 3, 1000},
      {"x《ＡＢ》\n", "Ａ", 0, 0, 0},
      {"x《AB》\n", "AB", 0, 0, 0},
      {"x《ABC》\n", "AB", 0, 0, 0},
      {"x《A》\n", "A", 0, 0, 0},
      {"x［３］《Ｘ》〔１２〕\n", "Ｘ", 12, 3, 0},  // order on the line does not matter
      {"x〔12〕［３４］\n", "", 0, 34, 0},          // half-width digits read 0
      {"x〔１２３４５６〕\n", "", 12345, 0, 0},
      {"x〔９９９９９〕\n", "", 99999, 0, 0},       // exact beyond 16 bits
      {"x《花\n", "花", 0, 0, 0},                   // no closing bracket
      {"x《》Ａ》\n", "Ａ", 0, 0, 0},               // empty pair: the text behind it
      {"《Ｘ》〔１〕\n", "", 1, 0, 0},              // begins with the opener: none
      {"《Ｘ》《Ｙ》\n", "Ｙ", 0, 0, 0},            // the next opener counts
      {"注：なし　借金：５０Ｃｒ\n", "", 0, 0, 0},  // the first ： counts
      {"借金：５０Ｃｒ\n", "", 0, 0, 50},
      {"", "", 0, 0, 0},
  };
  for (const auto& c : kCases) {
    const std::string line = Sjis(c.line6);
    LineTable lines = MakeLines({{6, line}});
    EntryRecord e;
    parse_pilot_lines(lines, e);
    EXPECT_EQ(Sjis(c.emblem), e.emblem) << c.line6;
    EXPECT_EQ(c.kills, e.kills) << c.line6;
    EXPECT_EQ(c.draws, e.draws) << c.line6;
    EXPECT_EQ(c.debt, e.debt) << c.line6;
    EXPECT_EQ(line, lines.line(6)) << "line 6 stays whole: " << c.line6;
  }
  // The emblem keeps its first two bytes even when they split a character.
  EXPECT_EQ("A\x83", ParsePilot(MakeLines({{6, "x" + Sjis("《Aア》")}})).emblem);
}

TEST(ParsePilotLines, MechanicLine) {
  const EntryRecord e = ParsePilot(MakeLines({{58, Sjis("\"整備\",\"佐藤\",160\n")}}));
  std::string name = Sjis("佐藤");
  name.resize(24, ' ');
  EXPECT_EQ(name, e.mechanic_name);
  EXPECT_EQ(160, e.mtl);
  const EntryRecord missing = ParsePilot(MakeLines({{58, "\"x\""}}));
  EXPECT_EQ(Spaces(24), missing.mechanic_name);
  EXPECT_EQ(0, missing.mtl);
  // The newline is no delimiter of this line: behind a lone value it is the mechanic's name.
  EXPECT_EQ("\n" + Spaces(23), ParsePilot(MakeLines({{58, "\"x\"\n"}})).mechanic_name);
}

// The whole text of a cut name is kept only when the record asks for it (the page shows it;
// the report does not), and a reused record keeps nothing of the entry before.
TEST(ParsePilotLines, WholeNamesKeptOnlyWhenAsked) {
  const std::string long_name(30, 'A');  // cut at 24 bytes
  static const struct {
    bool asked;
    bool cut;
  } kCases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& c : kCases) {
    const std::string owner = c.cut ? long_name : std::string("Yamada");
    EntryRecord entry;
    entry.keep_whole_names = c.asked;
    LineTable first = MakeLines({{1, "\"" + long_name + "\"\n"}});
    parse_pilot_lines(first, entry);  // an entry before with a cut name
    LineTable lines = MakeLines({{1, "\"" + owner + "\"\n"}});
    parse_pilot_lines(lines, entry);
    const std::string whole = c.asked && c.cut ? owner : std::string();
    EXPECT_EQ(whole, entry.owner_whole) << "asked " << c.asked << " cut " << c.cut;
    EXPECT_EQ((owner + Spaces(24)).substr(0, 24), entry.owner_name) << owner;
  }
}

}  // namespace
}  // namespace tova
