/*
 * Pins down which bytes count as a mail message, where the parts inside it begin and end, and how
 * header fields and file names are decoded. The inputs are literals, some with CRLF and some with
 * bare LF line ends. read_message reports parts as offsets, so the tests keep the input string and
 * cut the bodies out of it, while field_parameter and header_field are also called directly on
 * single values.
 */
#include "check/mail/message.h"

#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

// bytes must be the very string that was given to read_message, since p holds offsets into it.
std::string Body(const std::string& bytes, const MailPart& p) {
  return bytes.substr(p.body_at, p.body_end - p.body_at);
}

// A line that is no field before the empty line rejects the input at once, so the last case fails
// at "yamada" although From and Subject are both there.
TEST(MailMessage, IsToldFromASheetByItsHeader) {
  static const struct {
    const char* bytes;
    bool message;
  } kCases[] = {
      {"From: a@b\r\nSubject: s\r\n\r\nbody", true},
      {"From a@b Mon Dec 21 06:00:00 2026\nFrom: a@b\nDate: x\n\nbody", true},
      {"MIME-Version: 1.0\r\nContent-Type: text/plain\r\n\r\n", true},
      {"Subject: s\r\n  folded\r\nX-Mailer: m\r\nMime-Version: 1.0\r\n\r\nb", true},
      // One field, a From without another, no empty line, a sheet's first line.
      {"Content-Type: text/plain\r\n\r\nb", false},
      {"From: a@b\r\nX-Y: z\r\n\r\nb", false},
      {"From: a@b\r\nSubject: s\r\n", false},
      {"5000,300\r\n\"yamada\"\r\n", false},
      {"From: a@b\r\n\"yamada\"\r\nSubject: s\r\n\r\n", false},
  };
  for (const auto& c : kCases) {
    MailMessage m;
    EXPECT_EQ(c.message, read_message(c.bytes, &m)) << c.bytes;
  }
}

TEST(MailMessage, FindsTheBodiesOfItsParts) {
  const std::string bytes =
      "From: a@b\r\nDate: d\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed;\r\n boundary=\"==b1\"\r\n\r\n"
      "preamble\r\n"
      "--==b1\r\nContent-Type: multipart/alternative; boundary=b2\r\n\r\n"
      "--b2\r\nContent-Type: text/plain; charset=\"ISO-2022-JP\"\r\n\r\nnote\r\n"
      "--b2\r\nContent-Type: text/html\r\n\r\n<p>note</p>\r\n--b2--\r\n"
      "--==b1\r\nContent-Type: application/octet-stream\r\n"
      "Content-Transfer-Encoding: BASE64\r\n"
      "Content-Disposition: attachment; filename=\"E03.TXT\"\r\n\r\nYWJj\r\nZA==\r\n"
      "--==b1--\r\nepilogue\r\n";
  MailMessage m;
  ASSERT_TRUE(read_message(bytes, &m));
  // The two multiparts add no entry of their own, and the preamble and epilogue lie outside the
  // boundary lines and are skipped.
  ASSERT_EQ(3u, m.parts.size());
  EXPECT_EQ("text/plain", m.parts[0].type);
  EXPECT_EQ("iso-2022-jp", m.parts[0].charset);
  EXPECT_TRUE(m.parts[0].alternative);
  // The CRLF before "--b2" belongs to the boundary line, so the body has no line end.
  EXPECT_EQ("note", Body(bytes, m.parts[0]));
  EXPECT_EQ("<p>note</p>", Body(bytes, m.parts[1]));
  EXPECT_EQ("base64", m.parts[2].encoding);
  EXPECT_EQ("E03.TXT", m.parts[2].filename);
  EXPECT_TRUE(m.parts[2].attachment);
  // The mark passes down into nested parts, not across to a part beside the alternative.
  EXPECT_FALSE(m.parts[2].alternative);
  EXPECT_EQ("YWJj\r\nZA==", Body(bytes, m.parts[2]));
  EXPECT_EQ(bytes.find("Content-Type: app"), m.parts[2].header_at);
  EXPECT_FALSE(m.cut);
}

TEST(MailMessage, ACutMessageCutsItsLastPart) {
  const std::string bytes =
      "From: a@b\nSubject: s\nContent-Type: multipart/mixed; boundary=b\n\n"
      "--b\nContent-Type: text/plain\n\nsheet\n--b\nContent-Type: image/png\n\niVBOR";
  MailMessage m;
  ASSERT_TRUE(read_message(bytes, &m));
  ASSERT_EQ(2u, m.parts.size());
  EXPECT_TRUE(m.cut);
  EXPECT_TRUE(m.parts[0].whole);
  EXPECT_EQ("sheet", Body(bytes, m.parts[0]));
  // With no "--b--" line this part runs to the end of the bytes; the part before it was ended by a
  // boundary line and stays whole.
  EXPECT_FALSE(m.parts[1].whole);
}

TEST(MailMessage, NamesAttachmentsAsWritten) {
  static const struct {
    const char* value;
    const char* name;
  } kCases[] = {
      {"attachment; filename=E03.TXT", "E03.TXT"},
      {"attachment; filename=\"a \\\"b\\\".txt\"", "a \"b\".txt"},
      // RFC 2231 in UTF-8 (what Python's email writes), in pieces.
      {"attachment; filename*=utf-8''%E5%B1%B1%E7%94%B0.txt", "山田.txt"},
      {"attachment; filename*0*=utf-8''%E5%B1%B1; filename*1=.txt", "山.txt"},
      // Encoded words in ISO-2022-JP and Shift_JIS, two of them side by side.
      {"attachment; filename=\"=?ISO-2022-JP?B?GyRCOzNFRBsoQg==?=.txt\"", "山田.txt"},
      {"attachment; filename=\"=?shift_jis?B?jlI=?= =?shift_jis?Q?=93c?=\"", "山田"},
  };
  // Numbered pieces are joined before the charset is split off: "utf-8''" and 山, then ".txt". The
  // blank between two encoded words is dropped, so 山 and 田 touch.
  for (const auto& c : kCases) {
    EXPECT_EQ(c.name, field_parameter(c.value, "filename")) << c.value;
  }
  EXPECT_EQ("", field_parameter("attachment", "filename"));
  EXPECT_EQ("b", field_parameter("multipart/mixed; BOUNDARY = b ; x=y", "boundary"));
}

// Unfolding drops the line end but keeps the blank or tab that starts the next line, hence the tab
// in the second value.
TEST(MailMessage, ReadsTheFieldsOfAHeader) {
  const std::string header = "Subject: a\r\n b\r\ncontent-type:text/plain;\r\n\tcharset=x\r\n";
  EXPECT_EQ("a b", header_field(header, 0, header.size(), "subject"));
  EXPECT_EQ("text/plain;\tcharset=x", header_field(header, 0, header.size(), "content-type"));
  EXPECT_EQ("", header_field(header, 0, header.size(), "from"));
}

}  // namespace
}  // namespace tova
