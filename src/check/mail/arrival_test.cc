#include "check/mail/arrival.h"

#include <string>

#include "gtest/gtest.h"
#include "process/translation.h"

namespace tova {
namespace {

// 機体返却 in Shift-JIS, ISO-2022-JP, UTF-8 and EUC-JP, and in Base64 of Shift-JIS.
const std::string kSjis = "\x8b\x40\x91\xcc\x95\xd4\x8b\x70\r\n";
const std::string kJis = "\x1b$B5!BNJV5Q\x1b(B\r\n";
const std::string kUtf8 = "\xe6\xa9\x9f\xe4\xbd\x93\xe8\xbf\x94\xe5\x8d\xb4\r\n";
const std::string kEuc = "\xb5\xa1\xc2\xce\xca\xd6\xb5\xd1\r\n";

std::string Message(const std::string& fields, const std::string& body) {
  return "From: a@example.jp\r\nSubject: s\r\nMIME-Version: 1.0\r\n" + fields + "\r\n" + body;
}

// Each way a sheet arrives, what it is named and what it is mended to.
TEST(MailArrival, NamesEachKindAndDecodesTheSheetInside) {
  static const struct {
    const char* what;
    std::string bytes;
    RuleCode code;
    const char* name;  // words of its name
    std::string sheet;  // "" where it is not mended
  } kCases[] = {
      {"ISO-2022-JP", kJis, RuleCode::kIso2022JpSheet, "ISO-2022-JP", kSjis},
      {"Base64 of Shift-JIS", "i0CRzJXUi3ANCotAkcyV1ItwDQqLQJHMldSLcA0Ki0CRzJXUi3ANCg==\r\n",
       RuleCode::kBase64Sheet, "Base64", kSjis + kSjis + kSjis + kSjis},
      {"Quoted-Printable of UTF-8",
       "=E6=A9=9F=E4=BD=93=E8=BF=94=E5=8D=B4\r\n", RuleCode::kQuotedPrintable, "UTF-8", kSjis},
      {"HTML", "<html><body>&quot;a&quot;<br>\r\n</body></html>", RuleCode::kHtmlBody, "HTML",
       "\"a\"\r\n"},
      {"a message in ISO-2022-JP",
       Message("Content-Type: text/plain; charset=iso-2022-jp\r\n", kJis),
       RuleCode::kMailMessage, "text body", kSjis},
      {"a message in EUC-JP, 8bit",
       Message("Content-Type: text/plain; charset=EUC-JP\r\nContent-Transfer-Encoding: 8bit\r\n",
               kEuc),
       RuleCode::kMailMessage, "EUC-JP", kSjis},
      {"a message in UTF-8, Quoted-Printable",
       Message("Content-Type: text/plain; charset=utf-8\r\n"
               "Content-Transfer-Encoding: quoted-printable\r\n",
               "=E6=A9=9F=E4=BD=93=E8=BF=94=E5=8D=B4\r\n"),
       RuleCode::kMailMessage, "Quoted-Printable", kSjis},
      {"a message without MIME, in Shift-JIS", "From: a@b\r\nDate: d\r\n\r\n" + kSjis,
       RuleCode::kMailMessage, "text body", kSjis},
      {"an attachment without a charset, in UTF-8",
       Message("Content-Type: multipart/mixed; boundary=b\r\n",
               "--b\r\nContent-Type: text/plain\r\n\r\nhi\r\n--b\r\n"
               "Content-Type: application/octet-stream; name=\"E03.TXT\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\n5qmf5L2T6L+U5Y20DQo=\r\n--b--\r\n"),
       RuleCode::kMailMessage, "'E03.TXT'", kSjis},
      // A file saved by Notepad: UTF-8 with its byte order mark, UTF-16 LE with its own.
      {"an attachment in UTF-8 with a byte order mark",
       Message("Content-Type: application/octet-stream; name=A.TXT\r\n"
               "Content-Transfer-Encoding: base64\r\n",
               "77u/5qmf5L2T6L+U5Y20DQo=\r\n"),
       RuleCode::kMailMessage, "UTF-8", kSjis},
      {"an attachment in UTF-16",
       Message("Content-Type: application/octet-stream; name=A.TXT\r\n"
               "Content-Transfer-Encoding: base64\r\n",
               "//5falNP1I90Uw0ACgA=\r\n"),
       RuleCode::kMailMessage, "UTF-16", kSjis},
      // format=flowed, as a mail program of today wraps a long line: the soft line ends go.
      {"a flowed body",
       Message("Content-Type: text/plain; charset=utf-8; format=flowed; delsp=yes\r\n",
               "\xe6\xa9\x9f\xe4\xbd\x93 \r\n\xe8\xbf\x94\xe5\x8d\xb4\r\n  x, \r\ny\r\n-- \r\n"),
       RuleCode::kMailMessage, "text body", kSjis + " x,y\r\n-- \r\n"},
      {"a flowed body keeping its blanks",
       Message("Content-Type: text/plain; format=flowed\r\n", "a, \r\nb\r\n >c\r\n"),
       RuleCode::kMailMessage, "text body", "a, b\r\n>c\r\n"},
      // Mended to nothing: a character without Shift-JIS, broken Base64, a cut message, an
      // image alone, a charset not read.
      {"UTF-8 without Shift-JIS", Message("Content-Type: text/plain; charset=utf-8\r\n",
                                          "\xf0\x9f\x98\x80\r\n"),
       RuleCode::kMailMessage, "UTF-8", ""},
      {"broken Base64", Message("Content-Transfer-Encoding: base64\r\n", "i0CRzJXUi3ANC\r\n"),
       RuleCode::kMailMessage, "Base64", ""},
      {"a cut message",
       Message("Content-Type: multipart/mixed; boundary=b\r\n",
               "--b\r\nContent-Type: text/plain\r\n\r\n" + kSjis),
       RuleCode::kMailMessage, "text body", ""},
      {"an image alone",
       Message("Content-Type: image/png\r\nContent-Transfer-Encoding: base64\r\n", "iVBORw0K\r\n"),
       RuleCode::kMailMessage, "", ""},
      {"a charset not read", Message("Content-Type: text/plain; charset=koi8-r\r\n", "x\r\n"),
       RuleCode::kMailMessage, "koi8-r", ""},
  };
  set_language("");
  for (const auto& c : kCases) {
    const Arrival a = mail_arrival(c.bytes);
    EXPECT_TRUE(a.found) << c.what;
    EXPECT_EQ(rule_code_text(c.code), std::string(rule_code_text(a.encoding.code))) << c.what;
    EXPECT_NE(std::string::npos, a.encoding.name.find(c.name)) << c.what << ": "
                                                                  << a.encoding.name;
    EXPECT_EQ(!c.sheet.empty(), a.encoding.converted) << c.what << ": " << a.encoding.why_not;
    if (c.sheet.empty()) {
      EXPECT_FALSE(a.encoding.why_not.empty()) << c.what;
    } else {
      EXPECT_EQ(c.sheet, a.encoding.sjis) << c.what;
    }
    EXPECT_TRUE(a.sheets.empty()) << c.what;
  }
}

TEST(MailArrival, NamesEachSheetOfAMessageOfTwo) {
  std::string sheet;
  for (int i = 0; i < 25; ++i) sheet += "1,2\r\n";
  const std::string part = "Content-Type: text/plain\r\nContent-Disposition: attachment; ";
  const std::string bytes = Message(
      "Content-Type: multipart/mixed; boundary=b\r\n",
      "--b\r\nContent-Type: text/plain\r\n\r\ntwo sheets\r\n--b\r\n" + part +
          "filename=A.TXT\r\n\r\n" + sheet + "--b\r\n" + part + "filename=B.TXT\r\n\r\n" +
          "3,4\r\n" + sheet + "--b--\r\n");
  const Arrival a = mail_arrival(bytes);
  EXPECT_EQ(RuleCode::kMailSheets, a.encoding.code);
  EXPECT_FALSE(a.encoding.converted);
  ASSERT_EQ(2u, a.sheets.size());
  // Each at its part's header.
  EXPECT_EQ(bytes.find(part + "filename=A"), a.sheets[0].at);
  EXPECT_NE(std::string::npos, a.sheets[0].name.find("'A.TXT'"));
  EXPECT_EQ(bytes.find(part + "filename=B"), a.sheets[1].at);
}

// A note beside the sheet is not a second sheet, and the HTML form of a body is not either.
TEST(MailArrival, TakesTheSheetBesideANoteAndAPlainBodyBeforeItsHtml) {
  std::string sheet;
  for (int i = 0; i < 25; ++i) sheet += "1,2\r\n";
  const std::string bytes = Message(
      "Content-Type: multipart/mixed; boundary=b\r\n",
      "--b\r\nContent-Type: multipart/alternative; boundary=c\r\n\r\n"
      "--c\r\nContent-Type: text/plain\r\n\r\n" + sheet +
          // The line end before a boundary is the boundary's.
          "\r\n--c\r\nContent-Type: text/html\r\n\r\n<div>1,2</div>\r\n--c--\r\n"
          "--b\r\nContent-Type: text/plain\r\n\r\nthe sheet is above\r\n--b--\r\n");
  const Arrival a = mail_arrival(bytes);
  EXPECT_EQ(RuleCode::kMailMessage, a.encoding.code);
  ASSERT_TRUE(a.encoding.converted) << a.encoding.why_not;
  EXPECT_EQ(sheet, a.encoding.sjis);
}

// The same sheet in the body and attached, or as plain text beside an HTML form with its
// images, is one sheet; a note that cannot be read is no second one.
TEST(MailArrival, TakesOneSheetGivenTwiceOrInTwoForms) {
  std::string sheet;
  for (int i = 0; i < 25; ++i) sheet += "1,2\r\n";
  const std::string twice = Message(
      "Content-Type: multipart/mixed; boundary=b\r\n",
      "--b\r\nContent-Type: text/plain\r\n\r\n" + sheet +
          "\r\n--b\r\nContent-Type: text/plain; name=A.TXT\r\n\r\n" + sheet + "\r\n--b--\r\n");
  const std::string forms = Message(
      "Content-Type: multipart/alternative; boundary=b\r\n",
      "--b\r\nContent-Type: text/plain\r\n\r\n" + sheet +
          "\r\n--b\r\nContent-Type: multipart/related; boundary=c\r\n\r\n"
          "--c\r\nContent-Type: text/html\r\n\r\n<div>1,2</div><div><br></div>\r\n"
          "--c\r\nContent-Type: image/png\r\n\r\nx\r\n--c--\r\n--b--\r\n");
  // A note in a charset not read beside the sheet: a note still, by its lines.
  const std::string note = Message(
      "Content-Type: multipart/mixed; boundary=b\r\n",
      "--b\r\nContent-Type: text/plain; charset=koi8-r\r\n\r\nprivet\r\n"
      "--b\r\nContent-Type: text/plain; name=A.TXT\r\n\r\n" + sheet + "\r\n--b--\r\n");
  for (const std::string& bytes : {twice, forms, note}) {
    const Arrival a = mail_arrival(bytes);
    EXPECT_EQ(RuleCode::kMailMessage, a.encoding.code) << bytes;
    EXPECT_TRUE(a.encoding.converted) << bytes << a.encoding.why_not;
    EXPECT_EQ(sheet, a.encoding.sjis);
  }
}

TEST(MailArrival, FindsNothingInASheet) {
  for (const std::string& bytes : {kSjis, std::string("5000,300\r\n"), kUtf8, kEuc,
                                   std::string()}) {
    EXPECT_FALSE(mail_arrival(bytes).found) << bytes;
  }
}

}  // namespace
}  // namespace tova
