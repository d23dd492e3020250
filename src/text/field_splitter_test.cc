#include "text/field_splitter.h"

#include <algorithm>
#include <cstdint>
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

// The splitting rules written as plainly as possible, one character at a time, for the fast
// scan to be checked against: returns the field and its end position as offsets into text.
struct PlainSplit {
  bool found;
  size_t field, size, next;
};

PlainSplit PlainSplitField(const std::string& text, size_t at, const std::string& set) {
  auto lead = [](unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); };
  auto end = [&](size_t i) { return text[i] == 0 || (lead(text[i]) && text[i + 1] == 0); };
  auto width = [&](size_t i) { return lead(text[i]) ? 2u : 1u; };
  auto in_set = [&](size_t i) {
    for (size_t j = 0; set[j] != 0 && !(lead(set[j]) && set[j + 1] == 0);
         j += lead(set[j]) ? 2 : 1) {
      const size_t w = lead(set[j]) ? 2 : 1;
      if (w == width(i) && set.compare(j, w, text, i, w) == 0) return true;
    }
    return false;
  };
  while (!end(at) && in_set(at)) at += width(at);
  const size_t field = at;
  while (!end(at) && !in_set(at)) at += width(at);
  if (!end(at)) return {true, field, at - field, at + width(at)};
  if (end(field)) return {false, field, 0, at + (text[at] != 0 ? 1 : 0)};
  if (text[at] != 0) ++at;  // a lone lead byte at the end belongs to the field
  return {true, field, at - field, at};
}

TEST(FieldSplitter, AgreesWithThePlainRulesOnRandomText) {
  // Bytes that matter: ASCII delimiters, lead bytes, second bytes that look like delimiters,
  // NUL-free random others.
  const char kBytes[] = {',',    '"',    'a',    '0',    '\x81', '\x82', '\x5c', '\x4f',
                         '\xe0', '\x9f', '\x40', '\x6d', '\xa0', '\xfc', '\x2c', ' '};
  const std::vector<std::string> kSets = {
      ",", "\",", "", Sjis("《"), Sjis("］"), "\x82,", Sjis("〔〕［］《》") + ",", "\x81"};
  uint32_t state = 2024;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const size_t length = next() % 24;
    for (size_t i = 0; i < length; ++i) text += kBytes[next() % sizeof kBytes];
    std::string cut = text;
    const std::string reference = text + std::string(2, '\0');
    FieldSplitter splitter;
    size_t at = 0;
    for (int call = 0; call < 6; ++call) {
      const std::string& set = kSets[next() % kSets.size()];
      const PlainSplit plain = PlainSplitField(reference, at, set);
      const char* field = splitter.split_field(call == 0 ? &cut[0] : nullptr, set.c_str());
      ASSERT_EQ(plain.found, field != nullptr) << Utf8(text) << " call " << call;
      if (field != nullptr) {
        ASSERT_EQ(plain.field, static_cast<size_t>(field - cut.data())) << Utf8(text);
        ASSERT_EQ(plain.size, splitter.field_size()) << Utf8(text);
        ASSERT_EQ(reference.substr(plain.field, plain.size), std::string(field)) << Utf8(text);
      }
      at = std::min(plain.next, text.size());
    }
  }
}

}  // namespace
}  // namespace tova
