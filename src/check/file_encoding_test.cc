// The file's encoding and line ends: each named once and converted to Shift-JIS without loss.

#include <cstdio>
#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/file_encoding.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::WithLine;

// The file's encoding and line ends: one finding of the file, the lossless conversion to
// Shift-JIS with CR LF as its mend, and fix_entry_bytes gives the example again.
TEST(Encodings, EachIsNamedOnceAndConvertedWithoutLoss) {
  const std::string sjis = Example();
  const std::string utf8 = test::Utf8(sjis);
  auto utf16 = [&](bool big, bool bom) {
    std::string out = bom ? (big ? "\xfe\xff" : "\xff\xfe") : "";
    // The example's UTF-8 as UTF-16, character by character (all of it is in the BMP).
    for (size_t i = 0; i < utf8.size();) {
      const unsigned char c = static_cast<unsigned char>(utf8[i]);
      unsigned code = c;
      size_t n = 1;
      if (c >= 0xE0) {
        code = (c & 0x0F) << 12 | (utf8[i + 1] & 0x3F) << 6 | (utf8[i + 2] & 0x3F);
        n = 3;
      } else if (c >= 0xC0) {
        code = (c & 0x1F) << 6 | (utf8[i + 1] & 0x3F);
        n = 2;
      }
      const char hi = static_cast<char>(code >> 8);
      const char lo = static_cast<char>(code & 0xFF);
      out += big ? std::string{hi, lo} : std::string{lo, hi};
      i += n;
    }
    return out;
  };
  std::string cr;
  for (char c : sjis) {
    if (c != '\n') cr += c;
  }
  std::string mixed;  // CR alone on every other line
  bool odd = false;
  for (char c : sjis) {
    if (c == '\n' && (odd = !odd)) continue;
    mixed += c;
  }
  std::string euc;
  ASSERT_TRUE(sjis_to_euc_jp(sjis, &euc));
  const struct {
    const char* what;
    std::string bytes;
    RuleCode code;
  } kRows[] = {
      {"UTF-8", utf8, RuleCode::kUtf8Sheet},
      {"UTF-8 with a byte order mark", "\xef\xbb\xbf" + utf8, RuleCode::kUtf8Sheet},
      {"UTF-16 LE with a byte order mark", utf16(false, true), RuleCode::kUtf16Sheet},
      {"UTF-16 BE with a byte order mark", utf16(true, true), RuleCode::kUtf16Sheet},
      {"UTF-16 LE", utf16(false, false), RuleCode::kUtf16Sheet},
      {"UTF-16 BE", utf16(true, false), RuleCode::kUtf16Sheet},
      {"EUC-JP", euc, RuleCode::kEucJpSheet},
      {"CR-only line ends", cr, RuleCode::kLineEnds},
      {"a mixture of CR and CR LF line ends", mixed, RuleCode::kLineEnds},
  };
  for (const auto& row : kRows) {
    EXPECT_TRUE(Report(sjis) != Report(row.bytes)) << row.what;
    const FixOutcome fix = fix_entry_bytes(Session(), row.bytes, "RSK01.TXT");
    ASSERT_EQ(1u, fix.findings.size()) << row.what << "\n" << Places(fix.findings);
    const Finding& f = fix.findings[0];
    EXPECT_EQ(rule_code_text(row.code), std::string(rule_code_text(f.code))) << row.what;
    EXPECT_NE(std::string::npos, f.message.find(row.what)) << f.message;
    EXPECT_TRUE(f.fixed) << row.what;
    EXPECT_TRUE(mend_keeps_meaning(f, row.bytes)) << row.what;
    EXPECT_TRUE(sjis == fix.bytes) << row.what;
  }
  // A character without a Shift-JIS form: no mend, and nothing deleted.
  const std::string emoji = utf8 + "\xf0\x9f\x98\x80\r\n";
  const FixOutcome fix = fix_entry_bytes(Session(), emoji, "RSK01.TXT");
  ASSERT_EQ(1u, fix.findings.size()) << Places(fix.findings);
  EXPECT_FALSE(fix.findings[0].fixable);
  EXPECT_NE(std::string::npos, fix.findings[0].why_not.find("no Shift-JIS form"));
  EXPECT_TRUE(emoji == fix.bytes);
  // LF line ends, and CR LF mixed with LF, are read by tova as they are.
  std::string lf;
  for (char c : sjis) {
    if (c != '\r') lf += c;
  }
  EXPECT_EQ("", Places(check_entry_bytes(Session(), lf, "RSK01.TXT").findings));
  std::vector<std::string> half = test::LinesOf(sjis);
  for (size_t i = 0; i < half.size(); i += 2) half[i].erase(half[i].size() - 2, 1);  // CR
  EXPECT_EQ("", Places(check_entry_bytes(Session(), Join(half), "RSK01.TXT").findings));
}

TEST(Encodings, EucJpArithmeticAgreesWithIconv) {
  const std::string sjis = Example("HEN02.TXT") + Example("E03.TXT");
  std::string euc;
  ASSERT_TRUE(sjis_to_euc_jp(sjis, &euc));
  test::ScratchDir dir;
  dir.write("in", sjis);
  const std::string command = "iconv -f CP932 -t EUC-JP " + dir.file("in");
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(nullptr, pipe);
  std::string expected;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) expected.append(buffer, n);
  pclose(pipe);
  EXPECT_TRUE(expected == euc);
}

}  // namespace
}  // namespace tova
