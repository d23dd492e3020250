// End-to-end tests of sheets as they arrive by mail: messages and bodies that Python's email,
// quopri and base64 modules made from the example sheets (tests/data/mail/make_mail.py), as a
// Japanese mail program of each decade sends them. tova-check names each once where it begins,
// --fix writes exactly the sheet inside (the bytes it was made from), and what is not certain
// is never mended.

#include <string>
#include <vector>

#include "check_util.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Data;
using test::PlacesIn;
using test::RunProgram;
using test::ScratchDir;
using Result = test::ProgramResult;

// tova-check on file in dir, its output in UTF-8.
Result Check(const ScratchDir& dir, const std::vector<std::string>& args) {
  return test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, args);
}

TEST(TovaCheckMail, EachKindIsNamedWhereItBeginsAndMendedToTheSheetInside) {
  static const struct {
    const char* file;
    const char* code;
    const char* words;  // of its finding's message
    const char* sheet;  // the sheet it was made from
  } kCases[] = {
      // The 90s: ISO-2022-JP in 7bit, and with half-width kana after ESC ( I.
      {"iso2022jp_7bit.eml", "mail-message", "the text body in ISO-2022-JP", "RSK01.TXT"},
      {"iso2022jp_kana.eml", "mail-message", "the text body in ISO-2022-JP", "KANA.TXT"},
      // The 2000s: Shift_JIS in 8bit, saved with LF line ends.
      {"shift_jis_8bit.eml", "mail-message", "the text body of a saved message", "E03.TXT"},
      // Today: UTF-8 in Base64 beside its HTML form, and in Quoted-Printable.
      {"utf8_base64.eml", "mail-message", "the Base64 text body in UTF-8", "RSK01.TXT"},
      {"utf8_qp.eml", "mail-message", "the Quoted-Printable text body in UTF-8", "RSK01.TXT"},
      // The sheet attached beside a note, its name in Japanese once.
      {"attachment.eml", "mail-message", "the Base64 attachment 'E03.TXT'", "E03.TXT"},
      {"attachment_named.eml", "mail-message", "the Base64 attachment '山田のシート.txt'",
       "RSK01.TXT"},
      // Bodies saved without their header.
      {"iso2022jp_body.txt", "iso-2022-jp-sheet", "ISO-2022-JP", "KANA.TXT"},
      {"base64_body.txt", "base64-sheet", "written in Base64", "RSK01.TXT"},
      {"qp_body.txt", "quoted-printable", "written in Quoted-Printable", "RSK01.TXT"},
      {"html_body.html", "html-body", "HTML mail body", "RSK01.TXT"},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    const std::string bytes = Data(std::string("mail/") + c.file);
    const std::string sheet = Data(std::string("mail/") + c.sheet);
    ASSERT_FALSE(bytes.empty()) << c.file;
    dir.write(c.file, bytes);
    dir.write(c.sheet, sheet);
    const Result check = Check(dir, {c.file});
    EXPECT_EQ(1, check.status) << c.file << "\n" << check.out << check.err;
    std::vector<std::string> places = PlacesIn(check.out, c.file);
    ASSERT_FALSE(places.empty()) << c.file << "\n" << check.out;
    EXPECT_EQ(std::string("1:1: ") + c.code, places[0]) << c.file;
    EXPECT_NE(std::string::npos, check.out.find(c.words)) << c.file << "\n" << check.out;
    // After the mail's one finding, the sheet's own, at the places of the sheet inside.
    places.erase(places.begin());
    EXPECT_EQ(PlacesIn(Check(dir, {c.sheet}).out, c.sheet), places) << c.file;

    const Result fix = Check(dir, {"--fix", "--no-backup", c.file});
    EXPECT_NE(2, fix.status) << c.file << "\n" << fix.err;
    // Exactly the sheet inside, with its own faults mended as they are in the sheet alone.
    Check(dir, {"--fix", "--no-backup", c.sheet});
    EXPECT_TRUE(dir.read(c.sheet) == dir.read(c.file))
        << c.file << ": --fix did not write the sheet inside\n" << test::Utf8(dir.read(c.file));
    if (places.empty()) {
      EXPECT_TRUE(sheet == dir.read(c.file)) << c.file;
    }
  }
}

// What is not certainly the sheet inside is named and left as it is.
TEST(TovaCheckMail, WhatIsNotCertainIsNeverMended) {
  const std::string two = Data("mail/two_sheets.eml");
  const std::string qp = Data("mail/qp_body.txt");
  std::string jis = Data("mail/iso2022jp_body.txt");
  // A message cut before its attachment's closing boundary.
  const std::string attachment = Data("mail/attachment.eml");
  const std::string cut = attachment.substr(0, attachment.rfind("\r\n--"));
  std::string broken_qp = qp;
  broken_qp.replace(broken_qp.find('='), 3, "=G1");
  // JIS X 0212 (ESC $ ( D), which Shift-JIS has no character of.
  jis.insert(jis.find("\x1b$B"), "\x1b$(D\x30\x21");
  static const struct {
    const char* what;
    const std::string& bytes;
    const char* code;
    const char* why;
  } kCases[] = {
      {"a Base64 body that lost a letter", Data("mail/base64_broken.txt"), "base64-sheet",
       "Base64 is broken"},
      {"a Quoted-Printable escape broken", broken_qp, "quoted-printable", ""},
      {"ISO-2022-JP with JIS X 0212", jis, "iso-2022-jp-sheet", "no form"},
      {"a message cut", cut, "mail-message", "it was cut"},
      {"two sheets", two, "mail-sheets", "each sheet must be saved alone"},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    dir.write("M.TXT", c.bytes);
    const Result check = Check(dir, {"--fix", "--no-backup", "M.TXT"});
    EXPECT_EQ(1, check.status) << c.what << "\n" << check.out << check.err;
    const std::vector<std::string> places = PlacesIn(check.out, "M.TXT");
    ASSERT_FALSE(places.empty()) << c.what << "\n" << check.out;
    EXPECT_EQ(std::string("1:1: ") + c.code, places[0]) << c.what << "\n" << check.out;
    EXPECT_NE(std::string::npos, check.out.find(c.why)) << c.what << "\n" << check.out;
    EXPECT_TRUE(c.bytes == dir.read("M.TXT")) << c.what << ": mended";
  }
}

TEST(TovaCheckMail, EachSheetOfAMessageOfTwoIsNamedAtItsPlace) {
  const std::string bytes = Data("mail/two_sheets.eml");
  ScratchDir dir;
  dir.write("M.EML", bytes);
  const Result r = Check(dir, {"M.EML"});
  // The line of each attachment's header.
  std::vector<std::string> expected = {"1:1: mail-sheets"};
  const std::vector<std::string> lines = test::LinesOf(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("Content-Type: application/octet-stream", 0) == 0) {
      expected.push_back(std::to_string(i + 1) + ":1: mail-sheets");
    }
  }
  ASSERT_EQ(3u, expected.size());
  EXPECT_EQ(expected, PlacesIn(r.out, "M.EML")) << r.out;
  EXPECT_NE(std::string::npos, r.out.find("sheet 1 of 2 of the saved message begins here: the "
                                          "Base64 attachment 'RSK01.TXT'"))
      << r.out;
  EXPECT_NE(std::string::npos, r.out.find("sheet 2 of 2")) << r.out;
}

// A message with an attachment larger than a sheet can be is read only as far as a sheet can
// be, refused with a message and not mended, though the sheet is its first part.
TEST(TovaCheckMail, AMessageWithALargeAttachmentIsRefused) {
  std::string bytes = Data("mail/attachment.eml");
  const size_t close = bytes.rfind("--\r\n");
  ASSERT_NE(std::string::npos, close);
  const std::string boundary = bytes.substr(bytes.rfind("\r\n--", close) + 2,
                                            close - bytes.rfind("\r\n--", close) - 2);
  std::string image = boundary + "\r\nContent-Type: image/jpeg\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n";
  for (int i = 0; i < 40000; ++i) image += std::string(76, 'A') + "\r\n";
  bytes.insert(bytes.rfind("\r\n--", close) + 2, image);
  ScratchDir dir;
  dir.write("M.EML", bytes);
  const Result r = Check(dir, {"--fix", "--no-backup", "M.EML"});
  EXPECT_EQ(1, r.status) << r.out << r.err;
  const std::vector<std::string> places = PlacesIn(r.out, "M.EML");
  ASSERT_FALSE(places.empty()) << r.out;
  EXPECT_EQ("1:1: mail-message", places[0]);
  EXPECT_NE(std::string::npos, r.out.find("file-too-long the saved message goes on after what "
                                          "a sheet can be"))
      << r.out;
  EXPECT_TRUE(bytes == dir.read("M.EML"));
}

}  // namespace
}  // namespace tova
