// End-to-end tests of what mail does to a sheet's text: tova-check run on messages as the
// Japanese mail programs of each decade leave them (tests/data/mailtext/, made by Python's
// email module and codecs with make_mailtext.py beside them). Each is found at its place;
// where the sheet inside is certain --fix writes it, and tova's report of what it writes is
// tova's report of the sheet inside; where it is not, the file is left as it was.

#include <string>
#include <vector>

#include "check_util.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Data;
using test::ScratchDir;

struct MailRow {
  const char* file;   // in tests/data/mailtext/
  const char* meant;  // the sheet inside there, "" where nothing is mended
  // Where tova-check names what mail did ("LINE:COLUMN: CODE"), in the order it prints them.
  std::vector<std::string> places;
  bool whole = false;  // places are all it prints
};

// Whether want stands in got in the same order (other findings between them allowed).
bool InOrder(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  size_t k = 0;
  for (const std::string& g : got) {
    if (k < want.size() && g == want[k]) ++k;
  }
  return k == want.size();
}

std::string Listed(const std::vector<std::string>& places) {
  std::string out;
  for (const std::string& p : places) out += "  " + p + "\n";
  return out;
}

TEST(CheckMailText, EachDecadesMessageIsFoundAndMendedOnlyToTheSheetInside) {
  const MailRow kRows[] = {
      // Taken out: the attribution, the quotation, the headers, the signature.
      {"1996_fullwidth_quote.txt", "RSK01.TXT", {"1:1: mail-headers", "2:1: mail-quoting"}, true},
      {"1998_eudora_reply.eml", "RSK01.TXT",
       {"1:1: mail-message", "1:1: mail-headers", "2:1: mail-quoting"}, true},
      {"2003_outlook_express.txt", "RSK01.TXT", {"1:1: mail-headers", "7:1: mail-quoting"}, true},
      {"2006_becky_reply.txt", "HEN02.TXT", {"1:1: mail-headers", "4:1: mail-quoting"}},
      {"2012_thunderbird_reply.eml", "HEN02.TXT",
       {"1:1: mail-message", "1:1: mail-headers", "2:1: mail-quoting"}},
      {"2015_outlook_forward.txt", "RSK01.TXT", {"1:1: mail-headers"}, true},
      {"2021_gmail_reply.txt", "RSK01.TXT", {"1:1: mail-headers", "3:1: mail-quoting"}, true},
      {"2024_phone_reply.eml", "RSK01.TXT",
       {"1:1: mail-message", "1:1: mail-headers", "4:1: mail-quoting"}, true},
      {"YAMADA.TXT", "RSK01.TXT", {"1:1: mail-headers", "2:1: mail-quoting"}, true},
      // Converted back exactly.
      {"mojibake_cp1252.txt", "RSK01.TXT", {"2:2: mojibake"}, true},
      {"mojibake_latin1.txt", "RSK01.TXT", {"2:2: mojibake"}, true},
      {"euc_jp_line.txt", "RSK01.TXT", {"50:1: euc-jp-line"}, true},
      // Named, not mended: the reply's words below its quotation, and what was lost.
      {"reply_words_below.txt", "", {"1:1: mail-headers", "2:1: mail-quoting"}},
      {"folded_72.txt", "", {"8:1: mail-folded"}, true},
      {"stripped.txt", "", {"2:2: eighth-bit-stripped"}, true},
      {"questioned.txt", "", {"2:2: no-japanese-code-page"}, true},
      {"cp1252_lost.txt", "", {"5:8: mojibake"}, true},
  };
  for (const MailRow& row : kRows) {
    const std::string bytes = Data(std::string("mailtext/") + row.file);
    ASSERT_FALSE(bytes.empty()) << row.file;
    ScratchDir dir;
    dir.write(row.file, bytes);
    const test::ProgramResult check = test::RunProgram(dir, TOVA_CHECK_BINARY, {row.file});
    EXPECT_EQ(1, check.status) << row.file;
    const std::vector<std::string> places = test::PlacesIn(check.out, row.file);
    if (row.whole) {
      EXPECT_EQ(row.places, places) << row.file << "\n" << check.out;
    } else {
      EXPECT_TRUE(InOrder(row.places, places))
          << row.file << ": wanted, in order\n" << Listed(row.places) << check.out;
    }
    const test::ProgramResult fix =
        test::RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", row.file});
    const std::string fixed = dir.read(row.file);
    if (row.meant[0] == '\0') {
      EXPECT_TRUE(fixed == bytes) << row.file << ": a mail not taken out was changed\n"
                                  << fix.out;
      EXPECT_EQ(std::string::npos, fix.out.find("[fixed]")) << row.file << "\n" << fix.out;
      continue;
    }
    // The sheet inside, byte for byte, and so tova's report of it; each finding of the mail
    // is mended.
    const std::string meant = Data(std::string("mailtext/") + row.meant);
    EXPECT_TRUE(fixed == meant) << row.file << "\n" << fix.out << test::Utf8(fixed);
    EXPECT_TRUE(test::ReportOf(fixed) == test::ReportOf(meant)) << row.file;
    for (const std::string& place : row.places) {
      const std::string line = std::string(row.file) + ":" + place + " ";
      const size_t at = fix.out.find(line);
      ASSERT_NE(std::string::npos, at) << row.file << ": " << place << "\n" << fix.out;
      const std::string printed = fix.out.substr(at, fix.out.find('\n', at) - at);
      EXPECT_NE(std::string::npos, printed.find("[fixed]")) << printed;
    }
  }
}

TEST(CheckMailText, AFaultInsideAQuotationIsFoundInTheFileAndMendedAfterIt) {
  const std::string file = "quoted_fault.txt";
  ScratchDir dir;
  dir.write(file, Data("mailtext/" + file));
  const test::ProgramResult check = test::RunProgram(dir, TOVA_CHECK_BINARY, {file});
  // The money line is line 2 of the file, its value behind the two bytes of "> ".
  EXPECT_EQ((std::vector<std::string>{"1:1: mail-headers", "2:1: mail-quoting",
                                      "2:3: money-format"}),
            test::PlacesIn(check.out, file))
      << check.out;
  const test::ProgramResult fix =
      test::RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", file});
  EXPECT_EQ(0, fix.status) << fix.out;
  EXPECT_TRUE(dir.read(file) == Data("mailtext/RSK01.TXT")) << fix.out;
  // Mended in the round after the quotation's, and reported once, at its place in the file.
  EXPECT_EQ(test::PlacesIn(check.out, file), test::PlacesIn(fix.out, file)) << fix.out;
  EXPECT_NE(std::string::npos, fix.out.find("5000,300 (the report")) << fix.out;
  EXPECT_EQ(std::string::npos, fix.out.find("not mended")) << fix.out;
}

}  // namespace
}  // namespace tova
