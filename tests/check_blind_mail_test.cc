// The blind table of sheets as mail leaves them (tests/data/blind_mail/cases.json, written by
// make_messages.py there with Python's email, quopri and base64 modules): transfer encodings,
// charsets, saved messages, attachments, quoting, folds and lost bits, each beside the sheet
// inside as meant, judged as blind_table.h says (mail-exact: found and mended to the sheet;
// mail-lost: found and never mended).

#include "blind_table.h"
#include "gtest/gtest.h"

namespace tova {
namespace {

TEST(CheckBlindMailTable, EachMessageFoundAndMendedOnlyWhereExact) {
  test::RunBlindTable("blind_mail");
}

}  // namespace
}  // namespace tova
