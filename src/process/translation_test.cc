#include "process/translation.h"

#include <gtest/gtest.h>

#include <string>

#include "process/user_text.h"

namespace tova {
namespace {

// Sets the language for one test and English again after it.
class TranslationTest : public ::testing::Test {
 protected:
  void TearDown() override { set_language(""); }
};

TEST_F(TranslationTest, EnglishIsTheMsgidItself) {
  set_language("");
  const char* msgid = "Permission denied";
  EXPECT_EQ(msgid, tr(msgid));
  EXPECT_EQ("tova: cannot read entry file 'A.TXT': why\n",
            tr_format("tova: cannot read entry file '{1}': {2}\n", {"A.TXT", "why"}));
}

TEST_F(TranslationTest, JapaneseComesFromTheCompiledCatalog) {
  set_language("ja");
  EXPECT_STREQ("アクセスが許可されていません", tr("Permission denied"));
  EXPECT_EQ("tova: エントリーファイル 'A.TXT' を読めません: why\n",
            tr_format("tova: cannot read entry file '{1}': {2}\n", {"A.TXT", "why"}));
  // A text the catalog does not hold stays English.
  EXPECT_STREQ("not in the catalog", tr("not in the catalog"));
  EXPECT_EQ("ja", current_language());
}

TEST_F(TranslationTest, ALanguageWithoutCatalogIsEnglish) {
  EXPECT_TRUE(has_catalog("ja"));
  for (const char* language : {"", "en", "C", "xx", "ja_JP", "j"}) {
    EXPECT_FALSE(has_catalog(language)) << language;
    set_language("ja");
    set_language(language);
    EXPECT_EQ("", current_language()) << language;
    EXPECT_STREQ("Permission denied", tr("Permission denied")) << language;
  }
}

TEST(Substitute, PlaceholdersAndOtherBraces) {
  static const struct {
    const char* text;
    const char* expected;
  } kCases[] = {
      {"{1} and {2}", "one and two"},
      {"{2} before {1}", "two before one"},
      {"{1}{1}", "oneone"},
      {"{3} {0} {} {x} {1", "{3} {0} {} {x} {1"},
      {"{{1}}", "{one}"},
      {"", ""},
      {"no placeholder", "no placeholder"},
      {"{0001}", "{0001}"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.expected, substitute(c.text, {"one", "two"})) << c.text;
  // An argument is put in as it stands, braces and all.
  EXPECT_EQ("a{2}b", substitute("a{1}b", {"{2}", "x"}));
}

// Where a placeholder joins Japanese text and a Latin word or number, one half-width space
// stands between them; nowhere else does tr_format put one.
TEST(TrFormat, SpacesLatinWordsFromJapaneseTextAtPlaceholders) {
  set_language("");
  static const struct {
    const char* text;
    const char* arg;
    const char* expected;
  } kCases[] = {
      {"3 行目の{1}は", "Credit", "3 行目の Credit は"},
      {"3 行目の{1}は", "ＴＲ", "3 行目のＴＲは"},
      {"{1}として", "ＴＲの行 (48 行目)", "ＴＲの行 (48 行目) として"},
      {"前に{1}があります", "1 行", "前に 1 行があります"},
      {"「{1}」を", "Credit", "「Credit」を"},
      {"大文字の {1} だけ", "\"LC\"", "大文字の \"LC\" だけ"},
      {"の{1}で", "\"LC\"", "の \"LC\" で"},
      {"the {1} line", "TR", "the TR line"},
      {"紋章{1}…", "《", "紋章《…"},
      {"{1}の", "", "の"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.expected, tr_format(c.text, {c.arg})) << c.text;
  // substitute() puts arguments in as they stand.
  EXPECT_EQ("3 行目のCreditは", substitute("3 行目の{1}は", {"Credit"}));
}

TEST(UserText, Utf8ToShiftJisShowsWhatHasNoFormAsAQuestionMark) {
  EXPECT_EQ("\x83\x5c\x83\x74\x83\x67", utf8_text_to_sjis("ソフト"));
  EXPECT_EQ("a?b", utf8_text_to_sjis("a\xF0\x9F\x98\x80" "b"));  // an emoji
  EXPECT_EQ("?x", utf8_text_to_sjis("\xff" "x"));
  EXPECT_EQ("?", utf8_text_to_sjis("\xe3\x83"));  // cut short
  EXPECT_EQ("ソ\xff", sjis_text_to_utf8("\x83\x5c\xff"));
}

}  // namespace
}  // namespace tova
