#include "entry/entry_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ScratchDir;
using test::Sjis;

// Lines "L0\n" to "L<count-1>\n".
std::string NumberedLines(int count, const char* eol = "\n") {
  std::string text;
  for (int i = 0; i < count; ++i) text += "L" + std::to_string(i) + eol;
  return text;
}

class LoadEntry : public ::testing::Test {
 protected:
  // Loads bytes written to a scratch file; returns whether load_entry reported success.
  bool Load(const std::string& bytes) {
    dir_.write("entry.txt", bytes);
    std::string err;
    return load_entry(dir_.file("entry.txt"), lines_, &err);
  }

  std::string Slot(int i) { return lines_.line(i); }

  ScratchDir dir_;
  LineTable lines_;
};

TEST_F(LoadEntry, FillsSlotsInOrderAndEmptiesTheRest) {
  ASSERT_TRUE(Load("a\nb\nc"));
  EXPECT_EQ("a\n", Slot(0));
  EXPECT_EQ("b\n", Slot(1));
  EXPECT_EQ("c", Slot(2));  // a last line without newline is stored without newline
  for (int i = 3; i < kEntryLineCount; ++i) EXPECT_EQ("", Slot(i)) << i;
}

TEST_F(LoadEntry, EmptyFileAndHeaderOnlyFileGiveEmptySlots) {
  for (const std::string& bytes : {std::string(), Sjis("機体返却\n"), Sjis("機体返却\nx\n")}) {
    ASSERT_TRUE(Load(bytes));
    for (int i = 0; i < kEntryLineCount; ++i) EXPECT_EQ("", Slot(i)) << i;
  }
}

TEST_F(LoadEntry, DropsTheHeaderAsOftenAsTheNewFirstLineHoldsTheMarker) {
  ASSERT_TRUE(Load(Sjis("返却:機体返却の申請\n") + "second\n" + NumberedLines(59) + "extra\n"));
  EXPECT_EQ("L0\n", Slot(0));
  EXPECT_EQ("L58\n", Slot(58));

  ASSERT_TRUE(Load(Sjis("機体返却\nx\n機体返却\ny\n") + NumberedLines(3)));
  EXPECT_EQ("L0\n", Slot(0));
  EXPECT_EQ("L2\n", Slot(2));

  // A marker in the dropped second line or in a later line has no effect.
  ASSERT_TRUE(Load(Sjis("機体返却\n機体返却\nfirst\n機体返却\n")));
  EXPECT_EQ("first\n", Slot(0));
  EXPECT_EQ(Sjis("機体返却\n"), Slot(1));

  ASSERT_TRUE(Load(Sjis("a\nb\n機体返却\n")));
  EXPECT_EQ("a\n", Slot(0));
  EXPECT_EQ(Sjis("機体返却\n"), Slot(2));
}

TEST_F(LoadEntry, DropsEveryCarriageReturn) {
  ASSERT_TRUE(Load(NumberedLines(59, "\r\n")));
  EXPECT_EQ("L0\n", Slot(0));
  EXPECT_EQ("L58\n", Slot(58));
  ASSERT_TRUE(Load("a\rb\r\r\nc\r"));
  EXPECT_EQ("ab\n", Slot(0));
  EXPECT_EQ("c", Slot(1));
}

TEST_F(LoadEntry, LongLinesContinueInTheNextSlot) {
  ASSERT_TRUE(Load(std::string(300, 'x') + "\nnext\n"));
  EXPECT_EQ(std::string(269, 'x'), Slot(0));
  EXPECT_EQ(std::string(31, 'x') + "\n", Slot(1));
  EXPECT_EQ("next\n", Slot(2));

  ASSERT_TRUE(Load(std::string(268, 'y') + "\nnext\n"));  // fits with its newline
  EXPECT_EQ(std::string(268, 'y') + "\n", Slot(0));
  EXPECT_EQ("next\n", Slot(1));

  ASSERT_TRUE(Load(std::string(269, 'z') + "\nnext\n"));  // its newline alone moves on
  EXPECT_EQ(std::string(269, 'z'), Slot(0));
  EXPECT_EQ("\n", Slot(1));
  EXPECT_EQ("next\n", Slot(2));

  // Carriage returns are not counted.
  ASSERT_TRUE(Load(std::string(268, 'w') + "\r\n"));
  EXPECT_EQ(std::string(268, 'w') + "\n", Slot(0));
}

TEST_F(LoadEntry, EndOfFileMarkEndsTheText) {
  ASSERT_TRUE(Load(NumberedLines(10) + "\x1a"));
  EXPECT_EQ("L9\n", Slot(9));
  EXPECT_EQ("", Slot(10));

  ASSERT_TRUE(Load(NumberedLines(9) + "L9\x1a"));
  EXPECT_EQ("L9", Slot(9));

  ASSERT_TRUE(
      Load("a\nb\x1a"
           "c\nd\n"));  // bytes after an early mark are never read
  EXPECT_EQ("b", Slot(1));
  EXPECT_EQ("", Slot(2));
}

TEST_F(LoadEntry, NulByteStaysInsideItsSlot) {
  ASSERT_TRUE(Load(std::string("ab\0cd\nnext\n", 11)));
  EXPECT_EQ(0, std::memcmp("ab\0cd\n", lines_.line(0), 7));
  EXPECT_EQ("next\n", Slot(1));
}

TEST_F(LoadEntry, OverwritesEverySlotOfThePreviousEntry) {
  ASSERT_TRUE(Load(NumberedLines(59)));
  ASSERT_TRUE(Load("only\n"));
  EXPECT_EQ("only\n", Slot(0));
  EXPECT_EQ("", Slot(1));
  EXPECT_EQ("", Slot(58));
}

TEST_F(LoadEntry, UnreadableFileLoadsAsEmptyAndSaysWhy) {
  ASSERT_TRUE(Load(NumberedLines(59)));
  std::string err;
  EXPECT_FALSE(load_entry(dir_.file("missing.txt"), lines_, &err));
  EXPECT_EQ("No such file or directory", err);
  for (int i = 0; i < kEntryLineCount; ++i) EXPECT_EQ("", Slot(i)) << i;

  ASSERT_EQ(0, mkdir(dir_.file("folder").c_str(), 0755));
  err.clear();
  EXPECT_FALSE(load_entry(dir_.file("folder"), lines_, &err));
  EXPECT_EQ("Is a directory", err);
  EXPECT_EQ("", Slot(0));
}

TEST_F(LoadEntry, FromMemoryEqualsFromTheFile) {
  std::string random;
  uint32_t state = 7;
  for (int i = 0; i < 30000; ++i) {
    state = state * 1103515245u + 12345u;
    random += "ab,\"\r\n\x81\x1a"[(state >> 16) % 8];
  }
  for (const std::string& bytes :
       {NumberedLines(70, "\r\n"), Sjis("機体返却\nx\n") + NumberedLines(10), random,
        std::string(100000, 'x'),
        std::string("a\nb\x1a"
                    "c\n")}) {
    ASSERT_TRUE(Load(bytes));
    LineTable from_memory;
    load_entry_bytes(bytes.data(), bytes.size(), from_memory);
    for (int i = 0; i < kEntryLineCount; ++i) {
      ASSERT_STREQ(lines_.line(i), from_memory.line(i)) << i;
    }
  }
}

// Lines that run across the end of the reader's 64 KB buffer (the header rule drops the
// lines before them) read as from memory, wherever the buffer ends: inside a line, between a
// CR and its LF, right after a line, inside a stray CR's line.
TEST_F(LoadEntry, LinesAcrossTheEndOfTheReadBufferReadAsFromMemory) {
  const std::string header = Sjis("機体返却\r\n") + "x\r\n";
  std::string headers;
  while (headers.size() + header.size() < 65536 - 48) headers += header;
  for (int shift = 0; shift < 48; ++shift) {
    const std::string bytes = headers + std::string(static_cast<size_t>(shift), 'y') + "\r\n" +
                              "a\rb\r\n" + NumberedLines(60, "\r\n");
    ASSERT_TRUE(Load(bytes));
    LineTable from_memory;
    load_entry_bytes(bytes.data(), bytes.size(), from_memory);
    for (int i = 0; i < kEntryLineCount; ++i) {
      ASSERT_STREQ(from_memory.line(i), lines_.line(i)) << "shift " << shift << ", slot " << i;
    }
    EXPECT_EQ(std::string(static_cast<size_t>(shift), 'y') + "\n", Slot(0)) << shift;
    EXPECT_EQ("ab\n", Slot(1)) << shift;
    EXPECT_EQ("L56\n", Slot(58)) << shift;
  }
}

// The slots the rules give, read the plain way: the text ends at a 0x1A, every CR is
// dropped, then each slot takes the bytes up to and including a newline, or 269 of them.
std::vector<std::string> PlainSlots(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  std::vector<std::string> slots;
  size_t at = 0;
  for (int i = 0; i < kEntryLineCount; ++i) {
    size_t end = std::min(text.size(), at + kLineSlotSize - 1);
    const size_t newline = text.find('\n', at);
    if (newline != std::string::npos && newline < end) end = newline + 1;
    slots.push_back(text.substr(at, end - at));
    at = end;
  }
  return slots;
}

// The loader's search for a line's end goes some bytes at a time: lines of every length
// around those steps, with every kind of end and stray CRs and NULs inside, and random
// texts, give the slots of the plain reading, NUL bytes included.
TEST(LoadEntryBytes, AgreesWithThePlainRulesOnLinesOfEveryLength) {
  std::vector<std::string> texts;
  for (size_t length = 0; length <= 40; ++length) {
    for (const char* end : {"\n", "\r\n", "\r", "\r\r\n", ""}) {
      std::string line(length, 'x');
      texts.push_back(line + end + line + end + "tail");
      if (length > 0) line[length / 2] = '\r';
      texts.push_back(line + end + line + end);
      if (length > 0) line[length / 2] = '\0';
      texts.push_back(line + end + line + "\n" + line);
    }
  }
  uint32_t state = 32;
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const size_t size = (state = state * 1103515245u + 12345u) >> 16 & 1023;
    for (size_t i = 0; i < size; ++i) {
      state = state * 1103515245u + 12345u;
      text += "aaaaaaaaaaaaaaaaaaaaaaaaaaaa,\r\n\n\0\x81"[(state >> 16) % 34];
    }
    texts.push_back(text);
  }
  texts.push_back(std::string(300, 'x') + "\r\n" + std::string(268, 'y') + "\n");
  for (const std::string& text : texts) {
    LineTable lines;
    LoadTrace trace;
    load_entry_bytes(text.data(), text.size(), lines, &trace);
    const std::vector<std::string> expected = PlainSlots(text);
    for (int i = 0; i < kEntryLineCount; ++i) {
      ASSERT_EQ(expected[i], std::string(lines.line(i), static_cast<size_t>(trace.slots[i].length)))
          << "slot " << i << " of " << ::testing::PrintToString(text);
    }
  }
}

TEST(ContainsHeaderMarker, SearchesBytewiseAnywhere) {
  EXPECT_TRUE(contains_header_marker(Sjis("機体返却").c_str()));
  EXPECT_TRUE(contains_header_marker(Sjis("x機体返却申請\n").c_str()));
  EXPECT_TRUE(contains_header_marker(("a" + Sjis("機体返却")).c_str()));  // odd offset too
  EXPECT_FALSE(contains_header_marker(Sjis("機体返").c_str()));
  EXPECT_FALSE(contains_header_marker(""));
}

}  // namespace
}  // namespace tova
