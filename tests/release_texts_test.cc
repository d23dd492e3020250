// The user guides of the release archives: for Windows, README.txt and
// はじめにお読みください.txt with CR LF line ends, the Japanese one UTF-8 with a byte order mark
// (Notepad opens both as they should); for Linux the same texts in UTF-8 with LF.

#include <string>

#include "gtest/gtest.h"
#include "test_util.h"
#include "text/encoding.h"

namespace tova {
namespace {

using test::ReadFile;

const char kBom[] = "\xEF\xBB\xBF";

std::string Text(const std::string& style, const std::string& name) {
  return ReadFile(std::string(TOVA_RELEASE_TEXTS_DIR) + "/" + style + "/" + name);
}

bool EveryLineEndsInCrLf(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
  }
  return !text.empty() && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

std::string WithoutCr(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '\r') out += c;
  }
  return out;
}

TEST(ReleaseTexts, WindowsGuidesOpenInNotepad) {
  const std::string japanese = Text("windows", "はじめにお読みください.txt");
  const std::string english = Text("windows", "README.txt");
  ASSERT_FALSE(japanese.empty());
  ASSERT_FALSE(english.empty());
  EXPECT_EQ(0u, japanese.find(kBom));
  EXPECT_TRUE(is_valid_utf8(japanese));
  EXPECT_TRUE(EveryLineEndsInCrLf(japanese));
  EXPECT_TRUE(is_valid_utf8(english));
  EXPECT_TRUE(EveryLineEndsInCrLf(english));
  EXPECT_EQ(std::string::npos, english.find(kBom));
  // The instructions fit the zip: its folder and what it holds.
  for (const std::string& guide : {japanese, english}) {
    for (const char* part : {TOVA_WINDOWS_PACKAGE, "tova.exe", "tova-check.exe",
                             "はじめにお読みください.txt", "README.txt", "examples\\"}) {
      EXPECT_NE(std::string::npos, guide.find(part)) << part;
    }
  }
}

TEST(ReleaseTexts, LinuxGuidesAreTheSameTextsInUtf8) {
  const std::string japanese = Text("linux", "はじめにお読みください.txt");
  const std::string english = Text("linux", "README.txt");
  EXPECT_EQ(std::string::npos, japanese.find('\r'));
  EXPECT_EQ(std::string::npos, english.find('\r'));
  EXPECT_EQ(std::string::npos, japanese.find(kBom));
  EXPECT_EQ(ReadFile(std::string(TOVA_SOURCE_DIR) + "/README.ja.md"), japanese);
  EXPECT_EQ(WithoutCr(Text("windows", "README.txt")), english);
  EXPECT_EQ(WithoutCr(Text("windows", "はじめにお読みください.txt")), kBom + japanese);
  // The English guide is the user part of README.md, without the developers' part.
  EXPECT_EQ(0u, english.find("# TOVA\n\n## For game masters\n"));
  EXPECT_EQ(std::string::npos, english.find("For developers"));
  EXPECT_EQ(std::string::npos, english.find("<!--"));
}

}  // namespace
}  // namespace tova
