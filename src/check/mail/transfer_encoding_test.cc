#include "check/mail/transfer_encoding.h"

#include <string>

#include "gtest/gtest.h"

namespace tova {
namespace {

// Encodings made by Python's base64 and quopri modules, and what they stand for.
struct Decoding {
  const char* encoded;
  std::string decoded;
};

TEST(Base64, DecodesWhatPythonEncoded) {
  static const Decoding kCases[] = {
      {"", ""},
      {"YQ==", "a"},
      {"YWI=", "ab"},
      {"YWJj", "abc"},
      {"YWJjZA==", "abcd"},
      // 機体返却 and CR LF in Shift-JIS, broken over two lines as a mail program does.
      {"i0CRzJXU\r\ni3ANCg==\r\n", "\x8b\x40\x91\xcc\x95\xd4\x8b\x70\r\n"},
      {"8PHy8/T19vf4+fr7/P3+/w==\n", "\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf7\xf8\xf9\xfa\xfb\xfc\xfd\xfe\xff"},
  };
  for (const Decoding& c : kCases) {
    std::string out;
    EXPECT_TRUE(decode_base64(c.encoded, &out)) << c.encoded;
    EXPECT_EQ(c.decoded, out) << c.encoded;
  }
}

TEST(Base64, RefusesWhatNoEncoderWrites) {
  static const char* const kCases[] = {
      "YWJ",        // a group of four cut short: a letter lost
      "YQ=",        // padding short of the group
      "Y===",       // padding after one letter
      "YQ==YWJj",   // letters after the padding
      "YW,j",       // a byte outside the alphabet
      "YR==",       // bits left over that an encoder leaves zero
      "YWJ=\x82",   // an eighth-bit byte
  };
  for (const char* c : kCases) {
    std::string out;
    EXPECT_FALSE(decode_base64(c, &out)) << c;
  }
}

TEST(QuotedPrintable, DecodesWhatPythonEncoded) {
  static const Decoding kCases[] = {
      {"x =3D y\r\n", "x = y\r\n"},
      // A soft line end joins the halves of a byte's escapes, a hard one stays as written.
      {"=82=A0=82=\r\n=A0\r\n", "\x82\xa0\x82\xa0\r\n"},
      {"=82=A0=\n=82=A0\n", "\x82\xa0\x82\xa0\n"},
      // Blanks a mail program added before a line end go; an encoded one stays.
      {"tail =20\r\nend", "tail  \r\nend"},
      {"tail   \r\nend", "tail\r\nend"},
      {"tab=09\n", "tab\t\n"},
      {"soft= \r\nend", "softend"},
      {"lower =e3=81=82", "lower \xe3\x81\x82"},
      // A CR alone is a byte of the line, as Python's quopri reads it.
      {"a \r=\nb\r\n", "a \rb\r\n"},
  };
  for (const Decoding& c : kCases) {
    std::string out;
    EXPECT_TRUE(decode_quoted_printable(c.encoded, &out)) << c.encoded;
    EXPECT_EQ(c.decoded, out) << c.encoded;
  }
}

TEST(QuotedPrintable, RefusesAnEqualsSignBeforeAnythingElse) {
  static const char* const kCases[] = {"a = b\r\n", "=8", "=G0", "x=\x82"};
  for (const char* c : kCases) {
    std::string out;
    EXPECT_FALSE(decode_quoted_printable(c, &out)) << c;
  }
}

// What a body saved without its header looks like, and what a sheet never does.
TEST(TransferEncodings, BodiesAreToldFromSheets) {
  static const struct {
    const char* bytes;
    bool base64;
    bool quoted;
  } kCases[] = {
      {"i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYKS\r\nlIGCkA0K\r\n",
       true, false},
      // A line a letter short (lost on the way) is Base64 still, which its decoding refuses.
      {"i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYK\r\nlIGCkA0K\r\n",
       true, false},
      // A line far longer than the first, or a short one before the last: no encoder wrote it.
      {"i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYKS\r\n"
       "i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYKSAAAAAAAA\r\n",
       false, false},
      {"i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYKS\r\nlIGCkA0K\r\n"
       "i0CRzJXUi3ANCpSBgpCCkYKSDQqUgYKQgpGCkg0KlIGCkIKRgpINCpSBgpCCkYKS\r\n",
       false, false},
      {"5000,300\r\n\"yamada\"\r\n", false, false},
      {"=8B=40=91=CC=95=D4=8B=70\r\n5000,300\r\n", false, true},
      // Too few escapes of Japanese, or too many "=" the encoding never writes; a few are a
      // body broken on the way.
      {"a=3Db\r\n=8B=40\r\n", false, false},
      {"=8B=40=91=40=95=40=8B=40 x = y\r\n", false, false},
      {"=8B=40=91=40=95=40=8B=40=8B=40 x = y\r\n", false, true},
      // A sheet in Shift-JIS is not seven-bit.
      {"\x8b\x40=8B=40=91=CC=95=D4=8B=70\r\n", false, false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.base64, looks_base64(c.bytes)) << c.bytes;
    EXPECT_EQ(c.quoted, looks_quoted_printable(c.bytes)) << c.bytes;
  }
}

}  // namespace
}  // namespace tova
