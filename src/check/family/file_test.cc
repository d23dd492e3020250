#include "check/family/file.h"

#include <string>
#include <vector>

#include "check/sheet.h"
#include "gtest/gtest.h"

namespace tova {
namespace {

// The stray bytes of the lines tova reads: each is found at its byte, and its mend removes
// exactly that byte; a double-byte character whose second byte looks like one of them is
// whole, and so is one that ends its line.
TEST(FileFamily, EachStrayByteIsFoundAtItsPlaceAndRemovedAlone) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<RuleCode> codes;  // in order
    std::vector<size_t> offsets;
  } kRows[] = {
      {"a NUL byte", std::string("ab\0cd\r\n", 7), {RuleCode::kNulByte}, {2}},
      {"two NUL bytes",
       std::string("a\0b\0\r\n", 6),
       {RuleCode::kNulByte, RuleCode::kNulByte},
       {1, 3}},
      {"an end mark",
       "ab\x1a"
       "cd\r\nef\r\n",
       {RuleCode::kEndMark},
       {2}},
      {"a lone first byte at the line end", "ab\x82\r\ncd\r\n", {RuleCode::kLoneLeadByte}, {2}},
      {"a first byte before a byte no character has",
       "a\x82\x7f"
       "b\r\n",
       {RuleCode::kLoneLeadByte},
       {1}},
      // tova takes the blank or tab after a lone first byte as its second byte: the mend takes
      // the first byte alone, and the blanks behind it stay for the line's own rules.
      {"a lone first byte before a blank at the line start", "\x83 \x81\x83,8\r\n",
       {RuleCode::kLoneLeadByte}, {0}},
      {"a lone first byte before a tab at the line start", "\xf0\t\"E\",0\r\n",
       {RuleCode::kLoneLeadByte}, {0}},
      {"a lone first byte before two blanks", "\x88  x\r\n", {RuleCode::kLoneLeadByte}, {0}},
      {"a lone first byte before a blank inside a name",
       "\"\x83\x7a\x83 \x83\x6f\x81\x5b\",1\r\n",
       {RuleCode::kLoneLeadByte},
       {3}},
      {"a byte order mark",
       "\xef\xbb\xbf"
       "ab\r\n",
       {RuleCode::kByteOrderMark},
       {0}},
      {"whole characters", "\x82\x60\x81\x40\x88\x9f\r\n", {}, {}},
      {"a character whose second byte is @", "\x82\x40x\r\n", {}, {}},
  };
  for (const auto& row : kRows) {
    const Sheet sheet(row.bytes);
    const std::vector<Finding> found =
        file_mends(sheet, 0, static_cast<int>(sheet.line_count()) - 1);
    ASSERT_EQ(row.codes.size(), found.size()) << row.what;
    for (size_t i = 0; i < found.size(); ++i) {
      const Finding& f = found[i];
      EXPECT_EQ(row.codes[i], f.code) << row.what;
      EXPECT_EQ(row.offsets[i], f.offset) << row.what;
      EXPECT_EQ(static_cast<int>(row.offsets[i]) + 1, f.column) << row.what;
      EXPECT_EQ(row.codes[i] == RuleCode::kByteOrderMark ? 3u : 1u, f.length) << row.what;
      EXPECT_EQ("", f.text) << row.what;
      EXPECT_TRUE(f.fixable) << row.what;
    }
  }
}

// Only the lines that tova reads are looked at.
TEST(FileFamily, StrayBytesOutsideTheLinesReadAreLeft) {
  const Sheet sheet(std::string("a\0\r\nb\0\r\nc\0\r\n", 12));
  const std::vector<Finding> found = file_mends(sheet, 1, 1);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(2, found[0].line);
  EXPECT_EQ(5u, found[0].offset);
}

// CR line ends are pointed at where the first CR stands alone, not at a CR LF before it.
TEST(FileFamily, LineEndsArePointedAtTheFirstLoneCr) {
  const std::string bytes = "a\r\nb\rc\rd\r\n";
  const FileEncoding e = file_encoding(bytes);
  ASSERT_EQ(RuleCode::kLineEnds, e.code);
  size_t point = 99;
  const Finding f = encoding_finding(e, bytes, &point);
  EXPECT_EQ(4u, point);
  EXPECT_EQ(RuleCode::kLineEnds, f.code);
  EXPECT_EQ(0u, f.offset);
  EXPECT_EQ(bytes.size(), f.length);
  EXPECT_EQ(e.sjis, f.text);
}

}  // namespace
}  // namespace tova
