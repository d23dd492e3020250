#include "text/field_splitter.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Sjis;
using test::Utf8;

constexpr char kNone[] = "<none>";

// Splits text with one call per delimiter set (the first passes the text), and returns the
// fields, kNone for a call that yields none.
std::vector<std::string> Split(std::string* text, const std::vector<std::string>& sets) {
  FieldSplitter splitter;
  std::vector<std::string> fields;
  for (size_t i = 0; i < sets.size(); ++i) {
    const char* field = splitter.split_field(i == 0 ? &(*text)[0] : nullptr, sets[i].c_str());
    fields.push_back(field != nullptr ? field : kNone);
  }
  return fields;
}

TEST(FieldSplitter, FollowsTheSplittingRules) {
  static const struct {
    const char* text;  // UTF-8, converted to Shift-JIS
    std::vector<std::string> sets;
    std::vector<std::string> fields;
  } kCases[] = {
      {"a,,b", {",", ",", ","}, {"a", "b", kNone}},  // consecutive delimiters: no empty field
      {",a,", {",", ","}, {"a", kNone}},
      {"", {","}, {kNone}},
      {",,,", {",", ","}, {kNone, kNone}},
      {"abc", {",", ","}, {"abc", kNone}},                   // no delimiter at all
      {"\"Ace\",x", {"\",", "\","}, {"Ace", "x"}},           // quote and comma as one set
      {"a,b", {",\"", ""}, {"a", "b"}},                      // empty set: the rest
      {"a,,b,c", {",", ""}, {"a", ",b,c"}},                  // empty set skips nothing
      {"前《星》後", {"《", "》", ""}, {"前", "星", "後"}},  // double-byte delimiters
      {"《《星》", {"《", "》"}, {"星》", kNone}},  // leading openers skipped: no opener counts
      {"x／／y", {"／", ""}, {"x", "／y"}},
      {"ＡＢ", {"B", "B"}, {"ＡＢ", kNone}},  // Ｂ is 0x82 0x61: no single-byte match
      {"a《b》c〔d〕e［f］g：h",
       {"《》〔〕［］：", "《》〔〕［］：", "《》〔〕［］：", "", ""},
       {"a", "b", "c", "d〕e［f］g：h", kNone}},  // seven double-byte delimiters
  };
  for (const auto& c : kCases) {
    std::string text = Sjis(c.text);
    std::vector<std::string> sets;
    for (const std::string& set : c.sets) sets.push_back(Sjis(set));
    std::vector<std::string> expected;
    for (const std::string& field : c.fields)
      expected.push_back(field == kNone ? field : Sjis(field));
    EXPECT_EQ(expected, Split(&text, sets)) << c.text;
  }
}

TEST(FieldSplitter, OverwritesOnlyTheDelimiterItStopsAt) {
  std::string text = ",a,b";
  FieldSplitter splitter;
  EXPECT_STREQ("a", splitter.split_field(&text[0], ","));
  EXPECT_EQ(std::string(",a\0b", 4), text);  // the leading comma stays, the one after a is NUL

  std::string sjis = Sjis("前《星》");
  splitter.split_field(&sjis[0], Sjis("《").c_str());
  EXPECT_EQ(std::string("\x91\x4f\0\0", 4), sjis.substr(0, 4));  // two NUL bytes for 《
}

TEST(FieldSplitter, NeverSplitsADoubleByteCharacter) {
  // 表 is 0x95 0x5C: its second byte is the backslash, which is the only delimiter here.
  std::string text = Sjis("表") + "\\x";
  FieldSplitter splitter;
  EXPECT_EQ(Sjis("表"), splitter.split_field(&text[0], "\\"));
  EXPECT_STREQ("x", splitter.split_field(nullptr, "\\"));
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, "\\"));
}

TEST(FieldSplitter, LoneLeadByteAtTheEndEndsTheText) {
  std::string text = "abc\x82";
  FieldSplitter splitter;
  EXPECT_EQ("abc\x82", std::string(splitter.split_field(&text[0], ",")));
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, ","));

  std::string after_comma = "a,\x82";
  EXPECT_STREQ("a", splitter.split_field(&after_comma[0], ","));
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, ","));  // not a one-byte field

  // A lone lead byte at the end of the set matches nothing.
  std::string plain =
      "a\x82"
      "b";
  EXPECT_EQ(plain, std::string(splitter.split_field(&plain[0], "\x82")));
}

TEST(FieldSplitter, ContinuingBeforeAnyTextOrAfterTheEndYieldsNone) {
  FieldSplitter splitter;
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, ","));
  std::string text = "a";
  EXPECT_STREQ("a", splitter.split_field(&text[0], ","));
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, ","));
  EXPECT_EQ(nullptr, splitter.split_field(nullptr, ""));
}

TEST(FieldSplitter, SetOrderAndRepetitionDoNotMatter) {
  for (const char* set : {"\",\"", "\",", ",\"", ",,\"\""}) {
    std::string text = "\"n\",v";
    EXPECT_EQ((std::vector<std::string>{"n", "v", kNone}), Split(&text, {set, set, set})) << set;
  }
}

}  // namespace
}  // namespace tova
