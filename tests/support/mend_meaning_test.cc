// The judge of the meaning a mend keeps, as the fuzz target asks it of every mend: mends that
// change what tova reads are caught.

#include <string>
#include <vector>
#include "check/finding.h"
#include "check/rules.h"
#include "gtest/gtest.h"
#include "support/mend_meaning.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::Sjis;
using test::WithLine;

// The meaning a mend keeps, as the fuzz target checks it for every mend: a mend that changed
// a number, deleted text or wrapped look-alike quotes would fail.
TEST(MendMeaning, AMendThatChangesTheValueIsCaught) {
  const std::string bytes = WithLine(0, "5000.00,300.00");
  Finding f;
  f.code = RuleCode::kMoneyFormat;
  f.fixable = true;
  f.offset = 0;
  f.length = 14;
  f.text = "500000,30000";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "5000.00,300.00";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes));
  const std::string name = WithLine(49, "「ブルーファルコン」");
  f = Finding();
  f.code = RuleCode::kQuote;
  f.fixable = true;
  f.offset = name.find(Sjis("「"));
  f.length = Sjis("「ブルーファルコン」").size();
  f.text = Sjis("\"「ブルーファルコン」\"");
  EXPECT_FALSE(mend_keeps_meaning(f, name));
  f.text = Sjis("\"ブルーファルコン\"");
  EXPECT_TRUE(mend_keeps_meaning(f, name));
  f.code = RuleCode::kExtraLine;  // a line of text deleted
  f.offset = test::LinesOf(Example())[0].size();
  f.length = test::LinesOf(Example())[1].size();
  f.text = "";
  EXPECT_FALSE(mend_keeps_meaning(f, Example()));
}

// A closing quote written after a lone lead byte is that byte's second byte: the value still
// holds no closing quote, and reads otherwise than before.
TEST(MendMeaning, AQuoteAfterALoneLeadByteClosesNothing) {
  const std::string bytes = "5000,300\r\n\"ab\x83\r\n";
  Finding f;
  f.code = RuleCode::kQuote;
  f.fixable = true;
  f.offset = bytes.find('"');
  f.length = 4;
  f.text = "\"ab\x83\"";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "\"ab\"";
  EXPECT_FALSE(mend_keeps_meaning(f, bytes));
  f.text = "ab\x83";
  EXPECT_TRUE(mend_keeps_meaning(f, bytes));
}

// Two lines exchanged at the end of a sheet cut short, its last line ending in a CR without a
// LF: the exchange moves each line's bytes whole, that CR with its line, and keeps the meaning;
// the same exchange with the CR left out does not.
TEST(MendMeaning, LinesExchangedBeforeALoneCrAtTheEnd) {
  const std::string first = Sjis("\"歴戦の傭兵\"");
  const std::string second = Sjis("紋章《★》〔１２〕［,0,0,0,山田太郎\"(やまだたろう)");
  const std::string bytes = "5000,300\r\n" + first + "\r\n" + second + "\r";
  Finding exchange;
  exchange.code = RuleCode::kLinesExchanged;
  exchange.fixable = true;
  exchange.offset = bytes.find(first);
  exchange.length = bytes.size() - exchange.offset;
  exchange.text = second + "\r" + "\r\n" + first;
  EXPECT_TRUE(mend_keeps_meaning(exchange, bytes));
  exchange.text = second + "\r\n" + first;
  EXPECT_FALSE(mend_keeps_meaning(exchange, bytes));
  // Between lines that end in CR LF, the exchange is of the lines without their line ends.
  const std::string ended = bytes + "\n";
  exchange.length = ended.size() - exchange.offset;
  exchange.text = second + "\r\n" + first + "\r\n";
  EXPECT_TRUE(mend_keeps_meaning(exchange, ended));
}

}  // namespace
}  // namespace tova
