#include "text/field_splitter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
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

// The splitter as it was before it handed out views (it cut the text in place and read the
// delimiter set on every call), kept here word for word as the reference that the views and
// the new in-place cut must agree with.
namespace in_place {

using Byte = unsigned char;

// The end of a text: the NUL byte, or a lead byte directly followed by the NUL byte.
bool at_end(const Byte* p) { return p[0] == 0 || (is_lead_byte(p[0]) && p[1] == 0); }

int width_at(const Byte* p) { return is_lead_byte(p[0]) ? 2 : 1; }

// The bytes at which a scan must stop and look closer: NUL and every lead byte.
struct StopBits {
  uint64_t words[4] = {};
  constexpr StopBits() {
    words[0] = 1;  // NUL
    for (int c = 0x81; c <= 0xFC; ++c) {
      if (c <= 0x9F || c >= 0xE0) words[c >> 6] |= uint64_t{1} << (c & 63);
    }
  }
};
constexpr StopBits kLeadAndNul;

// A delimiter set read once per call: single-byte delimiters as a bitmap that also marks the
// bytes where a scan must stop (NUL and lead bytes), double-byte ones as their codes (lead
// byte * 256 + second byte). Order and repetition do not matter; a lone lead byte at the end
// of the set matches nothing, and a single-byte character never matches a double-byte one.
class DelimiterSet {
 public:
  explicit DelimiterSet(const Byte* set) : set_(set) {
    for (int i = 0; i < 4; ++i) stop_[i] = kLeadAndNul.words[i];
    for (const Byte* p = set; !at_end(p); p += width_at(p)) {
      if (!is_lead_byte(p[0])) {
        stop_[p[0] >> 6] |= uint64_t{1} << (p[0] & 63);
      } else if (double_count_ < kMaxDouble) {
        double_[double_count_++] = code_at(p);
      } else {
        many_doubles_ = true;
      }
    }
  }

  // Whether the byte c is a single-byte delimiter, NUL or a lead byte.
  bool stops_at(Byte c) const { return (stop_[c >> 6] >> (c & 63)) & 1u; }

  // Whether the double-byte character at p (a lead byte and a byte other than NUL) is in the set.
  bool contains_double(const Byte* p) const {
    const unsigned code = code_at(p);
    for (int i = 0; i < double_count_; ++i) {
      if (double_[i] == code) return true;
    }
    return many_doubles_ && find_in_set(code);
  }

 private:
  static constexpr int kMaxDouble = 4;

  static unsigned code_at(const Byte* p) { return static_cast<unsigned>(p[0] << 8 | p[1]); }

  bool find_in_set(unsigned code) const {
    for (const Byte* p = set_; !at_end(p); p += width_at(p)) {
      if (is_lead_byte(p[0]) && code_at(p) == code) return true;
    }
    return false;
  }

  const Byte* set_;
  uint64_t stop_[4];
  unsigned double_[kMaxDouble];
  int double_count_ = 0;
  bool many_doubles_ = false;
};

// The first character at or after p that is not in set; the end of the text if only
// delimiters remain.
Byte* skip_delimiters(Byte* p, const DelimiterSet& set) {
  for (;;) {
    const Byte c = p[0];
    if (!set.stops_at(c) || c == 0) return p;
    if (!is_lead_byte(c)) {
      ++p;  // a single-byte delimiter
    } else if (p[1] != 0 && set.contains_double(p)) {
      p += 2;
    } else {
      return p;
    }
  }
}

// The first character at or after p that is in set, or, when the text ends first, its end
// (the NUL byte, or a lone lead byte before it) with *found false. The end-of-text test comes
// first, so the terminator is never looked up in the set.
Byte* find_delimiter(Byte* p, const DelimiterSet& set, bool* found) {
  for (;;) {
    while (!set.stops_at(*p)) ++p;  // plain single-byte characters
    const Byte c = p[0];
    if (c == 0 || (is_lead_byte(c) && p[1] == 0)) {
      *found = false;
      return p;
    }
    if (!is_lead_byte(c) || set.contains_double(p)) {
      *found = true;
      return p;
    }
    p += 2;
  }
}

class InPlaceSplitter {
 public:
  char* split_field(char* text, const char* delimiters) {
    const DelimiterSet set(reinterpret_cast<const Byte*>(delimiters));
    Byte* start = reinterpret_cast<Byte*>(text != nullptr ? text : split_position_);
    start = skip_delimiters(start, set);
    bool found = false;
    Byte* end = find_delimiter(start, set, &found);
    field_size_ = static_cast<size_t>(end - start);
    if (found) {
      const int width = width_at(end);
      std::memset(end, 0, width);
      split_position_ = reinterpret_cast<char*>(end + width);
      return reinterpret_cast<char*>(start);
    }
    // The text ends: the field runs to its terminator, a lone lead byte before it included, and
    // the position stays on the terminator.
    if (at_end(start)) {
      field_size_ = 0;
      split_position_ = reinterpret_cast<char*>(end + (*end != 0 ? 1 : 0));
      return nullptr;
    }
    if (*end != 0) {
      ++end;
      ++field_size_;
    }
    split_position_ = reinterpret_cast<char*>(end);
    return reinterpret_cast<char*>(start);
  }

 private:
  char empty_text_[1] = {'\0'};
  char* split_position_ = empty_text_;
  size_t field_size_ = 0;
};

}  // namespace in_place

using in_place::InPlaceSplitter;

TEST(FieldSplitter, ViewsAgreeWithTheInPlaceSplitterOnRandomText) {
  // Bytes that matter: ASCII delimiters, lead bytes, second bytes that look like delimiters,
  // the newline, and a NUL now and then inside the text.
  const char kBytes[] = {',',    '"',    'a',    '0',    '\x81', '\x82', '\x5c', '\x4f', '\n',
                         '\xe0', '\x9f', '\x40', '\x6d', '\xa0', '\xfc', '\x2c', ' ',    '\0',
                         '\x6e', '\x75', '\x93', '\x47', '\x95', '\x5b', '(',    '\x7f', '\x80'};
  const std::vector<std::string> kSets = {",",        "\",",
                                          "\"",       "\n",
                                          "",         "\"(",
                                          Sjis("《"), Sjis("》"),
                                          Sjis("］"), Sjis("／"),
                                          "\x82,",    Sjis("〔〕［］《》") + ",",
                                          "\x81",     Sjis("表") + "\\"};
  std::vector<DelimiterSet> sets;
  for (const std::string& set : kSets) sets.emplace_back(set.c_str());
  uint32_t state = 20;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const size_t length = next() % 40;
    for (size_t i = 0; i < length; ++i) text += kBytes[next() % sizeof kBytes];
    std::string cut = text;      // the reference cuts it in place
    std::string kept = text;     // the views read it
    std::string cut_too = text;  // split_field cuts it in place
    InPlaceSplitter reference;
    FieldSplitter views;
    FieldSplitter in_place;
    views.start(kept.c_str());
    for (int call = 0; call < 8; ++call) {
      const size_t s = next() % kSets.size();
      const char* expected = reference.split_field(call == 0 ? &cut[0] : nullptr, kSets[s].c_str());
      const std::string_view field = views.next(sets[s]);
      const char* same = in_place.split_field(call == 0 ? &cut_too[0] : nullptr, sets[s]);
      const std::string shown = Utf8(text) + " call " + std::to_string(call) + " set " + kSets[s];
      ASSERT_EQ(expected != nullptr, !field.empty()) << shown;
      ASSERT_EQ(expected != nullptr, same != nullptr) << shown;
      if (expected == nullptr) continue;
      ASSERT_EQ(expected - cut.data(), field.data() - kept.data()) << shown;
      ASSERT_EQ(std::string(expected), std::string(field)) << shown;
      ASSERT_EQ(expected - cut.data(), same - cut_too.data()) << shown;
    }
    ASSERT_EQ(text, kept) << Utf8(text);    // the views leave the text as it was
    ASSERT_EQ(cut, cut_too) << Utf8(text);  // split_field writes what the old one wrote
  }
}

// next_number16 reads the number in the scan that cuts the field: it must give what
// read_decimal16 gives on the field next cuts, and leave the splitter where next leaves it,
// on texts of digits, signs, blanks and the bytes around them, with sets that hold a sign or
// a digit too.
TEST(FieldSplitter, NumbersReadInTheCutAgreeWithTheFieldsCut) {
  const char kBytes[] = {'0',    '1',    '7',    '9',    '5',    '-',    '+',    ',',
                         ',',    ' ',    '\t',   '\n',   '"',    'a',    '\x81', '\x82',
                         '\x4f', '\x2c', '\x30', '\xe0', '\x40', '\x5b', '\0'};
  const std::vector<std::string> kSets = {",",  "\n", "",     "\",", "-,",   "3", Sjis("》"),
                                          Sjis("〔〕") + ",", "\x82,", " ,", "\x81", "a"};
  std::vector<DelimiterSet> sets;
  for (const std::string& set : kSets) sets.emplace_back(set.c_str());
  uint32_t state = 32;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const size_t length = next() % 32;
    for (size_t i = 0; i < length; ++i) text += kBytes[next() % sizeof kBytes];
    FieldSplitter fields;
    FieldSplitter numbers;
    fields.start(text.c_str());
    numbers.start(text.c_str());
    for (int call = 0; call < 6; ++call) {
      const size_t s = next() % kSets.size();
      const std::string shown = Utf8(text) + " call " + std::to_string(call) + " set " + kSets[s];
      if (next() % 3 == 0) {  // a text field between the numbers, at the same place
        const std::string_view field = fields.next(sets[s]);
        const std::string_view same = numbers.next(sets[s]);
        ASSERT_EQ(static_cast<const void*>(field.data()), same.data()) << shown;
        ASSERT_EQ(field.size(), same.size()) << shown;
        continue;
      }
      const int16_t expected = read_decimal16(fields.next(sets[s]));
      ASSERT_EQ(expected, numbers.next_number16(sets[s])) << shown;
    }
    const std::string_view rest = fields.next(sets[2]);  // the rest, from the same place
    const std::string_view same_rest = numbers.next(sets[2]);
    ASSERT_EQ(static_cast<const void*>(rest.data()), same_rest.data()) << Utf8(text);
    ASSERT_EQ(rest.size(), same_rest.size()) << Utf8(text);
  }
}

// A text with room behind it as a slot of the line table holds it: the text ends at the
// slot's last byte (or a few before), and exactly kRoomAfterText bytes follow, so that a read
// beyond the room is caught by AddressSanitizer. The bytes behind the NUL are digits and
// commas, which a scan that looked past the NUL would take for more of the number.
class SlotText {
 public:
  explicit SlotText(const std::string& text, size_t slack)
      : bytes_(new char[kSize]) {
    for (size_t i = 0; i < kSize; ++i) bytes_[i] = "7,1\n"[i % 4];
    text_ = bytes_.get() + kSlot - 1 - slack - text.size();
    std::memcpy(text_, text.c_str(), text.size() + 1);
  }
  const char* text() const { return text_; }

 private:
  static constexpr size_t kSlot = 270;
  static constexpr size_t kSize = kSlot + kRoomAfterText;
  std::unique_ptr<char[]> bytes_;
  char* text_;
};

// The numbers read with room (four bytes at once where the number is short) must be what the
// plain reading gives, and leave the splitter at the same place, on texts of digit runs of 0
// to 12 digits, signs, newlines and other bytes, ending at the end of a slot, with every
// delimiter set the parsers use and sets that hold a digit, a sign or a newline.
TEST(FieldSplitter, NumbersReadWithRoomAgreeWithThePlainReading) {
  const std::vector<std::string> kPieces = {
      ",",  ",",  ",,", "-",  "+", "\n", "\"", " ", "a", "(", "\x81\x40", "\x82", "\x93\x2c",
      "\x30\xe0", Sjis("》"), Sjis("《"), "\t", "\x7f", "\xa0"};
  const std::vector<std::string> kSets = {",",      "\",",  "",         "\n",       "\"",
                                          "\"(",   "-,",   "3",        Sjis("》"), Sjis("《"),
                                          ",\n",   "\x82,", Sjis("〔〕") + ",", "a"};
  std::vector<DelimiterSet> sets;
  for (const std::string& set : kSets) sets.emplace_back(set.c_str());
  uint32_t state = 48;
  auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
  for (int round = 0; round < 40000; ++round) {
    std::string text;
    for (size_t pieces = next() % 12; pieces > 0; --pieces) {
      if (next() % 2 == 0) {
        const size_t digits = next() % 13;
        for (size_t i = 0; i < digits; ++i) text += static_cast<char>('0' + next() % 10);
      } else {
        text += kPieces[next() % kPieces.size()];
      }
    }
    if (next() % 2 == 0) text += "\n";
    const SlotText slot(text, next() % 4 == 0 ? next() % 8 : 0);
    FieldSplitter plain;
    FieldSplitter roomy;
    plain.start(text.c_str());
    roomy.start_with_room(slot.text());
    for (int call = 0; call < 8; ++call) {
      const size_t s = next() % kSets.size();
      const std::string shown = Utf8(text) + " call " + std::to_string(call) + " set " + kSets[s];
      if (next() % 4 == 0) {  // a text field between the numbers, at the same place
        const std::string_view field = plain.next(sets[s]);
        const std::string_view same = roomy.next(sets[s]);
        ASSERT_EQ(field, same) << shown;
        if (!field.empty()) {
          ASSERT_EQ(field.data() - text.c_str(), same.data() - slot.text()) << shown;
        }
      } else if (next() % 2 == 0) {
        int16_t numbers[5];
        const int count = 1 + static_cast<int>(next() % 5);
        roomy.next_numbers16(sets[s], numbers, count);
        for (int i = 0; i < count; ++i) {
          ASSERT_EQ(read_decimal16(plain.next(sets[s])), numbers[i]) << shown << " number " << i;
        }
      } else {
        ASSERT_EQ(read_decimal16(plain.next(sets[s])), roomy.next_number16(sets[s])) << shown;
      }
    }
    const std::string_view rest = plain.next(sets[2]);  // the rest, from the same place
    const std::string_view same_rest = roomy.next(sets[2]);
    ASSERT_EQ(rest, same_rest) << Utf8(text);
    if (!rest.empty()) {
      ASSERT_EQ(rest.data() - text.c_str(), same_rest.data() - slot.text()) << Utf8(text);
    }
  }
}

}  // namespace
}  // namespace tova
