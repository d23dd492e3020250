#include "entry/designation_line.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

struct Designations {
  std::string appear, enemy, alliance, friend_, team;
};

Designations Parse(const std::string& line7) {
  EntryRecord e;
  parse_designation_line(line7.c_str(), e);
  return {e.appear_position, e.enemy_designation, e.alliance_designation, e.friend_designation,
          e.team_designation};
}

TEST(ParseDesignationLine, FindsEachMarkerFromTheStartOfTheLine) {
  static const struct {
    const char* line7;
    const char* appear;
    const char* enemy;
    const char* alliance;
    const char* friend_;
    const char* team;
  } kCases[] = {
      {"", " ", " ", " ", " ", " "},
      {"なし\n", " ", " ", " ", " ", " "},
      {"出現位置［Ａ３］敵［Ｂ１］\n", "Ａ３", "Ｂ１", " ", " ", " "},
      {"出現位置［Ａ３］敵［赤］同盟［青］味方［白］チーム［Ｔ１］\n", "Ａ３", "赤", "青", "白",
       "Ｔ１"},
      {"置［］敵［Ｘ］\n", "敵［Ｘ", "Ｘ", " ", " ", " "},  // empty pair: the text behind it
      {"チーム［\n", " ", " ", " ", " ", "\n"},
      {"チーム［", " ", " ", " ", " ", ""},
      {"チーム［Ｔ１\n", " ", " ", " ", " ", "Ｔ１\n"},                 // no closing bracket
      {"敵［Ａ］敵［Ｂ］\n", " ", "Ａ", " ", " ", " "},                 // the first one counts
      {"チーム［ＡＢ］出現位置［Ｃ］\n", "Ｃ", " ", " ", " ", "ＡＢ"},  // order does not matter
      {"敵［置［Ｘ］］\n", "Ｘ", "置［Ｘ", " ", " ", " "},  // a marker inside another value
  };
  for (const auto& c : kCases) {
    const Designations d = Parse(Sjis(c.line7));
    EXPECT_EQ(Sjis(c.appear), d.appear) << c.line7;
    EXPECT_EQ(Sjis(c.enemy), d.enemy) << c.line7;
    EXPECT_EQ(Sjis(c.alliance), d.alliance) << c.line7;
    EXPECT_EQ(Sjis(c.friend_), d.friend_) << c.line7;
    EXPECT_EQ(Sjis(c.team), d.team) << c.line7;
  }
}

TEST(ParseDesignationLine, MarkersAreFoundAtOddByteOffsets) {
  // "x" shifts the pairing; the byte-wise search still finds 敵［.
  EXPECT_EQ(Sjis("Ｐ"), Parse("x" + Sjis("敵［Ｐ］\n")).enemy);
  // The marker's bytes may even start inside a character: 0x88 0x92 is one character, then
  // the letter u (0x75) and ［ complete 0x92 0x75 0x81 0x6D.
  EXPECT_EQ("Q", Parse("\x88\x92\x75\x81\x6dQ\x81\x6e").appear);
}

TEST(ParseDesignationLine, ValuesAreTakenWithinTheirWindowOnly) {
  const std::string closed18 = std::string(18, 'a');
  EXPECT_EQ(closed18, Parse(Sjis("置［") + closed18 + Sjis("］") + "tail\n").appear);
  const std::string closed43 = std::string(43, 'b');
  EXPECT_EQ(closed43, Parse(Sjis("敵［") + closed43 + Sjis("］") + "tail\n").enemy);

  // Longer values are the window's bytes and never a byte beyond it.
  EXPECT_EQ(std::string(20, 'a'), Parse(Sjis("置［") + std::string(30, 'a') + Sjis("］")).appear);
  EXPECT_EQ(std::string(45, 'b'), Parse(Sjis("敵［") + std::string(50, 'b') + "\n").enemy);
  // A closing bracket cut by the window's end leaves its first byte in the value.
  EXPECT_EQ(std::string(19, 'a') + "\x81",
            Parse(Sjis("置［") + std::string(19, 'a') + Sjis("］")).appear);
}

// The value read in place against the splitter's cut of the window copied and ended in NUL,
// on random lines around the markers: closers whole and split by the window's end, first
// bytes that take a closer's first byte along, lone first bytes at the end.
TEST(ParseDesignationLine, ValuesReadInPlaceAgreeWithTheSplitterOnRandomLines) {
  const std::string close = Sjis("］");
  const std::vector<std::string> kPieces = {close,  close, Sjis("赤"), Sjis("Ａ"),
                                            "a",    "3",   "\x81",     "\x6e",
                                            "\x88", " ",   "\n",       Sjis("敵［")};
  const std::vector<std::string> kMarkers = {Sjis("敵［"), Sjis("置［")};
  uint32_t state = 11;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    const std::string& marker = kMarkers[next() % kMarkers.size()];
    std::string line = next() % 2 == 0 ? "x" : "";
    const size_t pieces = next() % 12;
    for (size_t i = 0; i < pieces; ++i) line += kPieces[next() % kPieces.size()];
    if (next() % 4 != 0) line.insert(next() % (line.size() + 1), marker);
    const size_t window = next() % 24;
    std::string expected = " ";
    const size_t at = line.find(marker);
    if (at != std::string::npos) {
      std::string copy = line.substr(at + marker.size(), window);
      FieldSplitter splitter;
      const char* value = splitter.split_field(&copy[0], SJIS_DESIGNATION_CLOSE);
      expected = value != nullptr ? value : "";
    }
    ASSERT_EQ(expected, designation_after(line.c_str(), marker.c_str(), window))
        << Utf8(line) << " window " << window;
  }
}

TEST(ParseDesignationLine, LeavesTheLineWhole) {
  const std::string line = Sjis("出現位置［Ａ３］敵［Ｂ１］\n");
  std::string copy = line;
  EntryRecord e;
  parse_designation_line(copy.c_str(), e);
  EXPECT_EQ(line, copy);
}

}  // namespace
}  // namespace tova
