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
// dropped, then each slot takes the bytes up to and including a newline, or 269 of them; a
// first slot holding the header marker (before any NUL) goes, with the slot after it, as
// often as the new first slot holds it again.
std::vector<std::string> PlainSlots(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1a'));
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  size_t at = 0;
  auto next_slot = [&text, &at] {
    size_t end = std::min(text.size(), at + kLineSlotSize - 1);
    const size_t newline = text.find('\n', at);
    if (newline != std::string::npos && newline < end) end = newline + 1;
    const std::string slot = text.substr(at, end - at);
    at = end;
    return slot;
  };
  std::vector<std::string> slots{next_slot()};
  while (std::string(slots[0].c_str()).find(Sjis("機体返却")) != std::string::npos) {
    next_slot();
    slots[0] = next_slot();
  }
  while (slots.size() < kEntryLineCount) slots.push_back(next_slot());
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

// load_entry_bytes with every slot read by read_line_plain, the step-by-step reading; returns
// what load_entry_bytes returns.
size_t LoadPlainly(const std::string& bytes, LineTable& lines, LoadTrace& trace) {
  EntryFileReader reader;
  reader.open_bytes(bytes.data(), bytes.size());
  auto read_slot = [&](int i) {
    trace.slots[i] = {reader.physical_line(), 0, reader.mid_line()};
    trace.slots[i].length = reader.read_line_plain(lines.line(i));
  };
  read_slot(0);
  while (contains_header_marker(lines.line(0))) {
    reader.read_line_plain(lines.line(0));
    read_slot(0);
    trace.header_lines_dropped += 2;
  }
  for (int i = 1; i < kEntryLineCount; ++i) read_slot(i);
  return reader.taken();
}

// The loader cuts the usual line from one scan of the text, 64 bytes a step, and reads every
// other line step by step: lines of 0 to 300 bytes (so across every place of a step's end),
// ending in LF, CR LF, a lone CR or the text's end, with a lone CR, a NUL or a 0x1A inside,
// behind headers, and random texts, give the slots of the plain rules, from memory and (every
// seventh, the files' writing being slow) from a file, and the same slots, trace and bytes
// taken as the step-by-step reading.
TEST(LoadEntryBytes, ScanAgreesWithThePlainRulesAndTheStepByStepReading) {
  const std::string header = Sjis("機体返却\r\n") + "second\r\n";
  std::vector<std::string> texts;
  for (size_t length = 0; length <= 300; ++length) {
    for (const char* end : {"\n", "\r\n", "\r", "\r\r\n", ""}) {
      std::string line(length, 'x');
      texts.push_back(line + end + line + end + line + end + "tail");
      texts.push_back(header + line + end + line + "\r\n" + line);
      if (length == 0) continue;
      std::string odd = line;
      odd[length / 2] = '\r';
      texts.push_back(line + end + odd + end + line + end);
      odd[length / 2] = '\0';
      texts.push_back(line + end + odd + "\n" + line + "\r");
      odd[length / 2] = '\x1a';
      texts.push_back(line + end + line + end + odd + end + line);
    }
  }
  // Short lines after a first line of every length up to two steps, and a header marker as
  // the first line again.
  for (size_t first = 0; first <= 130; ++first) {
    texts.push_back(std::string(first, 'f') + "\r\n" + NumberedLines(70, "\r\n"));
    texts.push_back(std::string(first, 'f') + "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\r\n\r");
    texts.push_back(header + header + std::string(first, 'f') + "\n" + NumberedLines(59));
  }
  uint32_t state = 64;
  const std::string pieces[] = {"a", "bb", ",", "\r\n", "\n", "\r", std::string(1, '\0'),
                                "\x81", "\x1a", Sjis("機体返却"), std::string(70, 'z')};
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    const size_t count = (state = state * 1103515245u + 12345u) >> 16 & 511;
    for (size_t i = 0; i < count; ++i) {
      state = state * 1103515245u + 12345u;
      const uint32_t pick = (state >> 16) % 64;
      text += pieces[pick < 10 ? pick : pick < 13 ? 10 : pick % 5];
    }
    texts.push_back(text);
  }
  ScratchDir dir;
  size_t n = 0;
  for (const std::string& text : texts) {
    // Bytes of their own, no more than the text, so that a read past them does not go
    // unseen under AddressSanitizer.
    const std::vector<char> exact(text.begin(), text.end());
    const char* const bytes = text.empty() ? text.data() : exact.data();
    LineTable lines;
    LoadTrace trace;
    const size_t taken = load_entry_bytes(bytes, text.size(), lines, &trace);
    const std::vector<std::string> expected = PlainSlots(text);
    LineTable plain_lines;
    LoadTrace plain;
    ASSERT_EQ(LoadPlainly(text, plain_lines, plain), taken) << ::testing::PrintToString(text);
    ASSERT_EQ(plain.header_lines_dropped, trace.header_lines_dropped);
    LineTable from_file = lines;
    if (n++ % 7 == 0) {
      dir.write("entry.txt", text);
      std::string err;
      ASSERT_TRUE(load_entry(dir.file("entry.txt"), from_file, &err));
    }
    for (int i = 0; i < kEntryLineCount; ++i) {
      const size_t length = static_cast<size_t>(trace.slots[i].length);
      ASSERT_EQ(expected[i], std::string(lines.line(i), length))
          << "slot " << i << " of " << ::testing::PrintToString(text);
      ASSERT_EQ(expected[i], std::string(from_file.line(i), length))
          << "slot " << i << " from the file of " << ::testing::PrintToString(text);
      ASSERT_EQ('\0', lines.line(i)[length]);
      ASSERT_EQ('\0', from_file.line(i)[length]);
      ASSERT_EQ(plain.slots[i].physical_line, trace.slots[i].physical_line) << i;
      ASSERT_EQ(plain.slots[i].length, trace.slots[i].length) << i;
      ASSERT_EQ(plain.slots[i].starts_mid_line, trace.slots[i].starts_mid_line) << i;
    }
  }
}

// A file larger than the reader's buffer: the lines across the buffer's end, wherever it
// falls (inside a line, on the CR of a CR LF, on a lone CR, on a 0x1A), and the lines of
// the next read, give the slots of the plain rules.
TEST_F(LoadEntry, FilesLargerThanTheBufferGiveThePlainSlots) {
  const std::string header = Sjis("機体返却\r\n") + "x\r\n";
  std::string headers;
  while (headers.size() + header.size() < 65536 - 70) headers += header;
  for (size_t shift = 0; shift < 70; ++shift) {
    for (const char* odd : {"\r\n", "\r", "\x1a", "\n\r"}) {
      const std::string bytes = headers + std::string(shift, 'y') + odd + "a\rb\r\n" +
                                std::string(shift, 'z') + "\r\n" + NumberedLines(60, "\r\n");
      ASSERT_TRUE(Load(bytes));
      const std::vector<std::string> expected = PlainSlots(bytes);
      for (int i = 0; i < kEntryLineCount; ++i) {
        ASSERT_EQ(expected[i], Slot(i)) << "shift " << shift << ", slot " << i;
      }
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
