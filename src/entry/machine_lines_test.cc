/*
 * Checks parse_machine_lines by building a line table from a few numbered lines, parsing it into a
 * new record and comparing single fields. The cases are written out by hand, except in one test
 * that holds プロコマ against a second way of cutting it on generated values. Japanese text is turned
 * into Shift-JIS first, because widths and cuts count bytes of that encoding.
 */
#include "entry/machine_lines.h"

#include <cstdint>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "entry/field_value.h"
#include "test_util.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {
namespace {

using test::MakeLines;
using test::Sjis;
using test::Utf8;

// The table comes by value because the parser takes a non-const reference, to which the temporary
// from MakeLines could not bind.
EntryRecord ParseMachine(LineTable lines) {
  EntryRecord entry;
  parse_machine_lines(lines, entry);
  return entry;
}

// Names have a fixed width, so "0" is expected as the digit and 23 spaces.
std::string Padded(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

// A leading half-width 0 is enough: "0mm" and "00" blank the name as "0" does. The numbers behind
// a blanked name are still read.
TEST(ParseMachineLines, ZeroRuleAppliesToEquipmentButNotToFrameOrCom) {
  const EntryRecord e = ParseMachine(MakeLines({
      {8, "\"0\",5\n"},
      {10, "\"0\",4,0,\"a\",\"b\",\"0\",0,2,3\n"},
      {14, "\"0mm\",0,0,2,1,\"x\"\n"},
      {15, "\"00\",0,2,3\n"},
      {16, Sjis("\"０式\",2\n")},  // a full-width zero does not count
  }));
  EXPECT_EQ(Padded("0", 24), e.frame_name);
  EXPECT_EQ(Padded("0", 24), e.com_name);
  EXPECT_EQ(std::string(24, ' '), e.md_name);
  EXPECT_EQ(std::string(24, ' '), e.sensor_name);
  EXPECT_EQ(std::string(24, ' '), e.aux_move_name);
  EXPECT_EQ(Padded(Sjis("０式"), 24), e.escape_device_name);
  EXPECT_EQ(5, e.frame_evade);
  EXPECT_EQ(4, e.com_level);
  EXPECT_EQ(2, e.md_attack);
  EXPECT_EQ(3, e.md_evade);
  EXPECT_EQ(2, e.aux_move_attack);
  EXPECT_EQ(3, e.aux_move_evade);
  EXPECT_EQ(2, e.escape_device_bonus);
}

// A "／" at the start is skipped, so "／Ｂ" has no separator left and gives nothing. In "Ａ／／Ｂ" the
// first one separates and the second stays in the text.
TEST(ParseMachineLines, ProcomIsTheTextBehindTheSlash) {
  static const struct {
    const char* value5;
    const char* procom;
  } kCases[] = {
      {"Ａ／Ｂ", "Ｂ"}, {"Ａ／Ｂ／Ｃ", "Ｂ／Ｃ"}, {"Ａ／／Ｂ", "／Ｂ"}, {"／Ｂ", ""},
      {"Ａ", ""},       {"0／Ｂ", " "},           {"Ａ／", ""},         {"0", " "},
  };
  for (const auto& c : kCases) {
    const std::string line =
        Sjis(std::string("\"ＣＯＭ\",1,0,\"x\",\"") + c.value5 + "\",\"ＭＤ\",0,7,8\n");
    const EntryRecord e = ParseMachine(MakeLines({{10, line}}));
    EXPECT_EQ(Sjis(c.procom), e.procom_name) << c.value5;
    EXPECT_EQ(7, e.md_attack) << c.value5;
  }
}

// プロコマ read in place against the splitter's cuts of the value copied and ended in NUL, on
// random values: separators at the start, doubled and at the end, first bytes that take a
// separator's first byte along, lone first bytes at the end.
TEST(ParseMachineLines, ProcomReadInPlaceAgreesWithTheSplitterOnRandomValues) {
  const std::string slash = Sjis("／");
  // The separator is the bytes 0x81 0x5e, so the single pieces can join into one, and 0x88 before
  // a separator takes 0x81 as its second byte. A comma ends value 5 early.
  const std::vector<std::string> kPieces = {slash,  slash,  Sjis("Ｂ"), "a", "0",
                                            "\x81", "\x5e", "\x88",     " ", ","};
  uint32_t state = 3;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    std::string value;
    const size_t pieces = next() % 8;
    for (size_t i = 0; i < pieces; ++i) value += kPieces[next() % kPieces.size()];
    const std::string line = "\"c\",1,0,\"x\",\"" + value + "\",\"m\",0,7,8\n";
    // Value 5 as the parser cuts it from the line, which may differ from value.
    FieldSplitter fields;
    // An empty value gives no field of its own: its delimiters run together and the cut returns
    // "m", the value behind it.
    fields.first(line.c_str(), kQuoteCommaSet);
    for (int k = 0; k < 3; ++k) fields.next(k < 2 ? kCommaSet : kQuoteCommaSet);
    const std::string value5(fields.next(kQuoteCommaSet));
    std::string expected = " ";
    if (value5.empty() || value5[0] != '0') {
      std::string copy = value5;
      FieldSplitter splitter;
      // The first call passes over the text before the separator; the second goes on in the same
      // copy and returns what is behind it, or null when nothing is left.
      splitter.split_field(&copy[0], SJIS_PROCOM_SEPARATOR);
      const char* rest = splitter.split_field(nullptr, "");
      expected = rest != nullptr ? rest : "";
    }
    const EntryRecord e = ParseMachine(MakeLines({{10, line}}));
    ASSERT_EQ(expected, e.procom_name) << Utf8(value);
  }
}

TEST(ParseMachineLines, NamesAreFilledBytewise) {
  // 26 bytes: a, then twelve full-width characters, then b. Byte 24 is the first byte of the
  // twelfth character, which loses its second byte.
  const std::string name = Sjis("aアイウエオカキクケコサシb");
  const EntryRecord e = ParseMachine(MakeLines({{8, "\"" + name + "\",1\n"}}));
  EXPECT_EQ(name.substr(0, 24), e.frame_name);
  EXPECT_EQ('\x83', e.frame_name[23]);

  const EntryRecord amp = ParseMachine(MakeLines({{48, "\"ABCDEFGHIJKLMNOPQR\",5,0,0,30\n"}}));
  EXPECT_EQ("ABCDEFGHIJKLMNOP", amp.amplifier_name);
  EXPECT_EQ("5", amp.amplifier_pct);
  EXPECT_EQ("30", amp.amplifier_minutes);  // without the newline
}

// The type is cut at double quotes alone, so an unquoted LC takes the newline along and does not
// match. Without a newline the cut is exactly LC and gives 10.
TEST(ParseMachineLines, SensorTypeMustBeQuotedLcOrWc) {
  static const struct {
    const char* line14;
    int16_t attack;
  } kCases[] = {
      {"\"S\",0,0,3,1,\"LC\"\n", 10}, {"\"S\",0,0,3,1,\"WC\"\n", 10},
      {"\"S\",0,0,3,1,\"lc\"\n", 3},  {"\"S\",0,0,3,1,\"LCX\"\n", 3},
      {"\"S\",0,0,3,1,LC\n", 3},      {"\"S\",0,0,3,1,LC", 10},
      {"\"S\",0,0,3,1\n", 3},         {"\"S\",0,0,3,1,\"LC\",\"x\"\n", 10},
  };
  for (const auto& c : kCases) {
    const EntryRecord e = ParseMachine(MakeLines({{14, c.line14}}));
    EXPECT_EQ(c.attack, e.sensor_attack) << c.line14;
    EXPECT_EQ(1, e.sensor_evade) << c.line14;
  }
}

TEST(ParseMachineLines, ArmourPartsKeepTheirText) {
  EntryRecord e = ParseMachine(MakeLines({{13, Sjis("\"複合装甲\",2,3,1,1,10,1\n")}}));
  EXPECT_EQ(Sjis("複合装甲"), e.armor_name);
  EXPECT_EQ("2", e.armor_head);
  EXPECT_EQ("10", e.armor_right_leg);
  EXPECT_EQ("1\n", e.armor_left_leg);  // the last value keeps the newline
  // A seventh value puts a comma behind the sixth, which then has no newline to keep.
  e = ParseMachine(MakeLines({{13, "\"A\",1,2,3,4,5,6,7\n"}}));
  EXPECT_EQ("6", e.armor_left_leg);
  e = ParseMachine(MakeLines({{13, "\"A\",1,,3\n"}}));
  EXPECT_EQ("3\n", e.armor_body);  // an empty value shifts the later ones
  EXPECT_EQ("", e.armor_right_arm);
}

// The 120 behind the engine's name is not read. A machine name without quotes runs to the end of
// the line, newline included.
TEST(ParseMachineLines, EngineMachineNameReactionAndMobility) {
  const EntryRecord e = ParseMachine(MakeLines({
      {12, Sjis("\"Ｖ８エンジン\",120\n")},
      {49, "\"Blue, the Falcon\"\n"},
      {51, "120,8\n"},
  }));
  EXPECT_EQ(Sjis("Ｖ８エンジン"), e.engine_name);
  EXPECT_EQ("Blue, the Falcon", e.machine_name);
  EXPECT_EQ(120, e.reaction);
  EXPECT_EQ(8, e.mobility);
  EXPECT_EQ("plain\n", ParseMachine(MakeLines({{49, "plain\n"}})).machine_name);
}

// A missing value 5 gives an empty プロコマ, while one beginning with 0 gives a space.
TEST(ParseMachineLines, EmptyLinesGiveBlankNamesAndZeros) {
  const EntryRecord e = ParseMachine(MakeLines({}));
  EXPECT_EQ(std::string(24, ' '), e.frame_name);
  EXPECT_EQ(std::string(24, ' '), e.md_name);  // an empty text is not subject to the zero rule
  EXPECT_EQ(std::string(16, ' '), e.amplifier_name);
  EXPECT_EQ("", e.procom_name);
  EXPECT_EQ("", e.engine_name);
  EXPECT_EQ("", e.machine_name);
  EXPECT_EQ(0, e.reaction);
  EXPECT_EQ(0, e.sensor_attack);
}

}  // namespace
}  // namespace tova
