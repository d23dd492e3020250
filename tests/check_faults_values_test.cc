// The faults a player makes in writing a value, the values family's tables (kinds, digits and
// separators; quotes; brackets, labels and sensor types) run through the checker in-process
// (what each row is held to is in check_faults.h).

#include <string>

#include "check/rules.h"
#include "check_faults.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using faults::Edit;
using faults::ExpectFoundOnce;
using faults::FaultRow;

TEST(ValueFaults, KindsDigitsAndSeparators) {
  using R = RuleCode;
  // The first three values of the pilot line, with the trailing comma, so that a row adds just the
  // six numbers: pilot + "2.5,2,1,7,12,4" gives "ジョン・ドゥ",20,"男",2.5,2,1,7,12,4. Rows whose fault
  // lies in the name, the age figure or the quotes spell the whole line out instead. It has to be
  // a std::string, since two plain literals cannot be joined with +. Its own digits and commas
  // count when an anchor is picked: "2", "0" or "," would already occur in here.
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  // Edit takes a line number counted from 0, the line's faulty text and a piece of that text as
  // the anchor. The anchor is long enough not to turn up earlier in the line: "1O" rather than
  // "1", which stands before it in 3,2,1,7,1O,4. Doubled commas fall under two rules.
  // "3,,1,7,12,4" still has six places, so one value is missing, which is kEmptyValue with no
  // mend. "120,,8" has three places where two belong, so the second comma is surplus, which is
  // kSeparator with a mend.
  const FaultRow kRows[] = {
      // Values not of their kind: what tova reads is said, no mend where the meaning is unclear.
      {"a decimal point in a modifier", Edit(4, pilot + "2.5,2,1,7,12,4", "2.5"), R::kValueKind,
       false},
      {"a letter O for a zero", Edit(4, pilot + "3,2,1,7,1O,4", "1O"), R::kValueKind, false},
      {"a number in kanji", Edit(4, pilot + "3,2,1,七,12,4", "七"), R::kValueKind, false},
      {"a range behind a count", Edit(51, "120,7～9マス", "7"), R::kValueKind, false},
      {"a number too large for 16 bits", Edit(58, "\"整備\",\"佐藤整備士\",99999", "99999"),
       R::kValueKind, false},
      {"a decimal point in the money", Edit(0, "5000.00,300.00", "5"), R::kValueKind, false},
      {"a look-alike minus", Edit(13, "\"簡易装甲\",1,ー1,0,0,0,0", "ー1"), R::kValueKind, false},
      {"a word for a figure", Edit(8, "\"ライトフレーム\",five", "five"), R::kValueKind, false},
      {"a name read as no item",
       Edit(17, "\"0式ライフル\",\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "0式"), R::kValueKind,
       false},

      // The recognised mistakes of writing a value, each with its own rule and mend.
      {"the money with thousands separators", Edit(0, "5,000,300", "5"), R::kMoneyFormat, true},
      {"the money with its unit", Edit(0, "5000Cr,300Cr", "5"), R::kMoneyFormat, true},
      {"the money in full-width digits", Edit(0, "５０００,３００", "５"), R::kFullwidthDigits,
       true},
      {"a full-width digit on the pilot line", Edit(4, pilot + "３,2,1,7,12,4", "３"),
       R::kFullwidthDigits, true},
      {"full-width digits in a count", Edit(51, "１２０,8", "１"), R::kFullwidthDigits, true},
      {"full-width digits with a full-width sign", Edit(8, "\"ライトフレーム\",＋５", "＋"),
       R::kFullwidthDigits, true},
      {"a full-width digit in a weapon's hit values",
       Edit(17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,５,6,7,8,9,9,8,7,6", "５"),
       R::kFullwidthDigits, true},
      {"a full-width digit in the stance", Edit(46, "30,４０,30", "４"), R::kFullwidthDigits, true},
      {"full-width digits in the MTL", Edit(58, "\"整備\",\"佐藤整備士\",１６０", "１"),
       R::kFullwidthDigits, true},
      {"half-width digits in the kills", Edit(6, "紋章《★》〔12〕［３］借金：１０００Ｃｒ", "12"),
       R::kHalfwidthDigits, true},
      {"a half-width digit in the draws", Edit(6, "紋章《★》〔１２〕［3］借金：１０００Ｃｒ", "3"),
       R::kHalfwidthDigits, true},
      {"half-width digits in the debt", Edit(6, "紋章《★》〔１２〕［３］借金：1000Ｃｒ", "1000"),
       R::kHalfwidthDigits, true},
      {"a tab between values", Edit(4, pilot + "3\t2,1,7,12,4", "\t"), R::kSeparator, true},
      {"a full-width comma between values", Edit(4, pilot + "3，2,1,7,12,4", "，"), R::kSeparator,
       true},
      {"a blank between values", Edit(4, pilot + "3 2,1,7,12,4", " "), R::kSeparator, true},
      {"a thousands separator between values", Edit(19, "1,0,0,2,3,5,1,12,1,500,10", ",500"),
       R::kSeparator, true},
      {"a half-width slash in the プロコマ",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術/高速演算\",\"ＭＤ３型\",0,2,3", "/"),
       R::kSeparator, true},
      {"blanks before a quoted value",
       Edit(4, "\"ジョン・ドゥ\",20,  \"男\",3,2,1,7,12,4", "  \"男"), R::kSeparator, true},
      {"blanks after a quoted value", Edit(4, "\"ジョン・ドゥ\" ,20,\"男\",3,2,1,7,12,4", " ,20"),
       R::kSeparator, true},
      {"an ideographic comma between numbers", Edit(19, "1,0,0,2,3,5,1,12,1500、10", "、"),
       R::kSeparator, true},
      {"an empty value", Edit(4, pilot + "3,,1,7,12,4", ",1,7"), R::kEmptyValue, false,
       "what the empty value should have been"},
      // A comma typed twice where tova does not read commas in a row as one.
      {"a comma typed twice before the mobility", Edit(51, "120,,8", ",8"), R::kSeparator,
       true},
      {"a comma typed twice in the money line", Edit(0, "5000,,300", ",300"), R::kSeparator,
       true},
      {"a comma before the pilot's quote", Edit(4, ",\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4", ","),
       R::kSeparator, true},
      {"semicolons for the stance's commas", Edit(46, "30;40;30", "30;"), R::kSeparator, true},
      // The プロコマ's ／ written more than once.
      {"the プロコマ's ／ doubled",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／／高速演算\",\"ＭＤ３型\",0,2,3", "／高速"),
       R::kSeparator, true},
      {"the プロコマ's ／ written three times",
       Edit(10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"戦術／／／高速演算\",\"ＭＤ３型\",0,2,3",
            "／／高速"),
       R::kSeparator, true},
      // A value that no reader uses left empty: the values after it move.
      {"the sensor's value 2 left empty", Edit(14, "\"広域センサー\",0,,2,1,\"LC\"", ",2,1"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"the auxiliary movement's value 2 left empty", Edit(15, "\"ホバー\",,2,3", ",2,3"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"the amplifier's value 3 left empty", Edit(48, "\"ブースター\",20,,0,30", ",0,30"),
       R::kEmptyValue, false,
       "should have been is not known"},
      {"a comma within the sensor type's quotes",
       Edit(14, "\"広域センサー\",0,0,2,1,\"LC,\"", "\"LC,"), R::kSensorType, false,
       "the comma may belong"},
  };
  // Each row is handed over by itself, so faults of different rows never meet in one text and the
  // order of the table does not matter. A fatal gtest assertion leaves only the function it stands
  // in, so by default one failing row does not keep the later ones from running. The first field
  // of a row is what tells them apart, so keep it distinct when adding one.
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

// Three rules share the ground around a quote, and the rows fix where one ends and the next
// begins. Quotes that are missing, misplaced or of another look are kQuote; a backslash before a
// quote, or a doubled quote inside a name, is kQuoteEscape; a control byte beside a quote is
// kControlChar. A mend is expected only where one reading is left: ""20"" can only mean 20, but
// "2"0" and a name with ""ＪＤ"" inside it are reported without one.
TEST(ValueFaults, Quotes) {
  using R = RuleCode;
  const std::string pilot = "\"ジョン・ドゥ\",20,\"男\",";
  // The \x escapes need care, because C++ lets a hex escape run on through every hex digit that
  // follows. Here each one is followed by a quote, a backslash or a Japanese character, which ends
  // it; with a letter such as A or a digit next, it would swallow that too, and the literal would
  // have to be split in two. Where only the closing quote is escaped, the anchor is still the
  // plain quote that opens the name, not the backslash near its end.
  const FaultRow kRows[] = {
      {"the owner's name unquoted", Edit(1, "山田太郎", "山"), R::kQuote, true},
      {"the pilot's name unquoted", Edit(4, "ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "ジ"), R::kQuote,
       true},
      {"the pilot's name without its closing quote",
       Edit(4, "\"ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "\"ジ"), R::kQuote, true},
      {"a number quoted", Edit(4, "\"ジョン・ドゥ\",\"20\",\"男\",3,2,1,7,12,4", "\"20"), R::kQuote,
       true},
      {"the machine's name unquoted", Edit(49, "ブルーファルコン", "ブ"), R::kQuote, true},
      {"a number in quotes where it is cut at commas", Edit(51, "\"120\",8", "\""), R::kQuote,
       true},
      {"look-alike quotes around a name", Edit(4, "「ジョン・ドゥ」,20,\"男\",3,2,1,7,12,4", "「"),
       R::kQuote, true},
      {"curly quotes around a name", Edit(49, "“ブルーファルコン”", "“"), R::kQuote, true},
      {"ASCII single quotes around a name", Edit(8, "'ライトフレーム',5", "'"), R::kQuote, true},
      {"full-width double quotes around a name", Edit(49, "＂ブルーファルコン＂", "＂"), R::kQuote,
       true},
      {"backquotes around a weapon's name",
       Edit(17, "`ビームライフル`,\"右手\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "`"), R::kQuote, true},
      {"a quote inside a name, doubled",
       Edit(4, "\"ジョン・\"\"ＪＤ\"\"・ドゥ\",20,\"男\",3,2,1,7,12,4", "\"\"Ｊ"), R::kQuoteEscape,
       false},
      // The quotes of a name read by its own cut written as escapes: the backslash is the
      // name, or stays at its end.
      {"the machine name's quotes escaped", Edit(49, "\\\"ブルーファルコン\\\"", "\\"),
       R::kQuoteEscape, true},
      {"the machine name's opening quote escaped", Edit(49, "\\\"ブルーファルコン\"", "\\"),
       R::kQuoteEscape, true},
      {"the machine name's closing quote escaped", Edit(49, "\"ブルーファルコン\\\"", "\""),
       R::kQuoteEscape, true},
      {"the owner's quotes escaped", Edit(1, "\\\"山田太郎\\\"(やまだたろう)", "\\"),
       R::kQuoteEscape, true},
      {"the owner's closing quote escaped", Edit(1, "\"山田太郎\\\"(やまだたろう)", "\""),
       R::kQuoteEscape, true},
      // Control characters beside the quotes of a name read by its own cut.
      {"an escape character before the owner's quote",
       Edit(1, "\x1b\"山田太郎\"(やまだたろう)", "\x1b"), R::kControlChar, true},
      {"two control characters before the owner's quote",
       Edit(1, "\x1b\x07\"山田太郎\"(やまだたろう)", "\x1b"), R::kControlChar, true},
      {"a bell before the machine name's quote", Edit(49, "\x07\"ブルーファルコン\"", "\x07"),
       R::kControlChar, true},
      {"an escape character inside the machine name's opening quote",
       Edit(49, "\"\x1bブルーファルコン\"", "\x1b"), R::kControlChar, true},
      {"a backspace inside the owner's closing quote",
       Edit(1, "\"山田太郎\x08\"(やまだたろう)", "\x08"), R::kControlChar, true},
      {"a number written without quotes, quoted twice",
       Edit(4, "\"ジョン・ドゥ\",\"\"20\"\",\"男\",3,2,1,7,12,4", "\"\"20"), R::kQuote, true},
      {"a stray quote in a number written without quotes, quoted",
       Edit(4, "\"ジョン・ドゥ\",\"2\"0\",\"男\",3,2,1,7,12,4", "\"2\"0"), R::kQuote, false},
      // A closing quote behind its comma, where tova reads the comma or the quote into a value.
      {"the frame's closing quote behind its comma", Edit(8, "\"ライトフレーム,\"5", ",\"5"),
       R::kQuote, true},
      // \" escapes around a value that is not a name alone on its line.
      {"a weapon's hand in escaped quotes",
       Edit(17, "\"ビームライフル\",\\\"右手\\\",\"射撃\",12,1,5,6,7,8,9,9,8,7,6", "\\"),
       R::kQuoteEscape, true},
  };
  // A row names one rule and one anchor even where its text is wrong in two places. The machine
  // name with both quotes escaped has two backslashes, and the owner's line with \x1b\x07 has two
  // control characters, yet each is a single row anchored at the first of them. Splitting such a
  // pair into two rows would test something else, namely each half alone, as the opening-quote and
  // closing-quote rows already do.
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

TEST(ValueFaults, BracketsLabelsAndSensorTypes) {
  using R = RuleCode;
  // The two empty strings in the 借金 rows fill the optional phrase fields, so that the last field
  // can hold the whole text expected after the mend. All three rows expect the same 借金：１０００Ｃｒ, so
  // a blank behind 借金 has to go when the ： is put in. Elsewhere a phrase is given only in rows
  // without a mend. For the unclosed designation the anchor is 同盟, the next label, since that is
  // where the missing ］ shows. ＂lc＂ has wrong quotes and wrong case but stays one kSensorType row.
  const FaultRow kRows[] = {
      {"the emblem in <<>>", Edit(6, "紋章<<★>>〔１２〕［３］借金：１０００Ｃｒ", "<<"),
       R::kBracket, true},
      {"an emblem in ≪≫", Edit(6, "紋章≪★≫〔１２〕［３］借金：１０００Ｃｒ", "≪"), R::kBracket,
       true},
      {"the kills in ()", Edit(6, "紋章《★》(１２)［３］借金：１０００Ｃｒ", "("), R::kBracket,
       true},
      {"the draws in []", Edit(6, "紋章《★》〔１２〕[３]借金：１０００Ｃｒ", "["), R::kBracket,
       true},
      {"a blank inside the kills' brackets",
       Edit(6, "紋章《★》〔 １２〕［３］借金：１０００Ｃｒ", " "), R::kBracket, true},
      {"the kills' brackets swapped", Edit(6, "紋章《★》〕１２〔［３］借金：１０００Ｃｒ", "〕"),
       R::kBracket, true},
      {"the draws' brackets swapped", Edit(6, "紋章《★》〔１２〕］３［借金：１０００Ｃｒ", "］"),
       R::kBracket, true},
      // Swapped brackets around a number written otherwise than tova reads it: the swap alone
      // would change nothing in the report, so the one mend writes the number as tova reads it.
      {"draws swapped, a blank inside", Edit(6, "紋章《★》〔１２〕］ ３［借金：１０００Ｃｒ", "］"),
       R::kBracket, true},
      {"draws swapped, a full-width blank inside",
       Edit(6, "紋章《★》〔１２〕］　３［借金：１０００Ｃｒ", "］"), R::kBracket, true},
      {"draws swapped, a half-width digit",
       Edit(6, "紋章《★》〔１２〕］3［借金：１０００Ｃｒ", "］"), R::kBracket, true},
      {"kills swapped, digits of both widths",
       Edit(6, "紋章《★》〕 1２〔［３］借金：１０００Ｃｒ", "〕"), R::kBracket, true},
      {"the emblem's label left out", Edit(6, "《★》〔１２〕［３］借金：１０００Ｃｒ", "《"),
       R::kBracket, true},
      // The debt's ： left out on a line that holds the debt alone, behind the word 借金.
      {"the debt's ： left out behind 借金", Edit(6, "借金１０００Ｃｒ", "１"), R::kEmblemNumber,
       true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"the debt's ： left out behind 借金 and a blank", Edit(6, "借金　１０００Ｃｒ", "１"),
       R::kEmblemNumber, true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"the debt's ： left out behind 借金 and a half-width blank", Edit(6, "借金 １０００Ｃｒ", "１"),
       R::kEmblemNumber, true, "", "", test::WithLine(6, "借金：１０００Ｃｒ")},
      {"a debt behind an ASCII colon", Edit(6, "紋章《★》〔１２〕［３］借金:１０００Ｃｒ", ":"),
       R::kBracket, true},
      {"a designation's label misspelt",
       Edit(7, "出現位置［Ａ３］敵指定［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "指定"),
       R::kDesignationLabel, true},
      {"a designation in []",
       Edit(7, "出現位置［Ａ３］敵[赤い彗星]同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］", "["),
       R::kDesignationLabel, true},
      {"a designation not closed",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "同盟"),
       R::kDesignationUnclosed, true},
      {"the sensor type unquoted", Edit(14, "\"広域センサー\",0,0,2,1,LC", "LC"), R::kSensorType,
       true},
      {"the sensor type in lower case", Edit(14, "\"広域センサー\",0,0,2,1,\"lc\"", "\"lc"),
       R::kSensorType, true},
      {"the sensor type in full-width letters",
       Edit(14, "\"広域センサー\",0,0,2,1,\"ＬＣ\"", "\"Ｌ"), R::kSensorType, true},
      // The sensor type in quotes of another look, which tova reads as part of the type.
      {"the sensor type in single quotes", Edit(14, "\"広域センサー\",0,0,2,1,'LC'", "'LC"),
       R::kSensorType, true},
      {"the sensor type in backquotes", Edit(14, "\"広域センサー\",0,0,2,1,`LC`", "`LC"),
       R::kSensorType, true},
      {"the sensor type in curly quotes", Edit(14, "\"広域センサー\",0,0,2,1,“LC”", "“LC"),
       R::kSensorType, true},
      {"the sensor type in right curly quotes",
       Edit(14, "\"広域センサー\",0,0,2,1,”LC”", "”LC"), R::kSensorType, true},
      {"the sensor type between a quote and an apostrophe",
       Edit(14, "\"広域センサー\",0,0,2,1,\"LC'", "\"LC"), R::kSensorType, true},
      {"the sensor type in full-width quotes", Edit(14, "\"広域センサー\",0,0,2,1,＂lc＂", "＂lc"),
       R::kSensorType, true},
      {"an empty slot named with a full-width 0",
       Edit(33, "\"０\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", "\"０"), R::kEmptySlot, true},
      {"a marker hidden in an attribute",
       Edit(17, "\"ビームライフル\",\"右手\",\"a盾\",12,1,5,6,7,8,9,9,8,7,6", "a盾"),
       R::kHiddenMarker, false, "where the marker should stand"},

      // The debt without its ：, a half-width C behind it.
      {"the debt without its colon, a half-width C behind it",
       Edit(6, "紋章《★》〔１２〕［３］借金１０００C", "１０００"), R::kEmblemNumber, true},
      // A designation's label written in other words that tova does not know.
      {"the appearance position labelled 出現地点",
       Edit(7, "出現地点［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "出現地点"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the enemy labelled 敵機",
       Edit(7, "出現位置［Ａ３］敵機［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "敵機"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the alliance labelled 同盟軍",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星］同盟軍［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
            "同盟軍"),
       R::kDesignationLabel, false, "left to the game master"},
      {"the team labelled チーム名",
       Edit(7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム名［ＴＥＡＭ１］",
            "チーム名"),
       R::kDesignationLabel, false, "left to the game master"},
  };
  // The label rows at the end of the table need watching when the checker learns new labels. 敵指定
  // is expected to be mended, but 敵機, 同盟軍 and チーム名 are not, although they too are a known label
  // with something added. Beginning with a known label is thus not enough for a mend, and a looser
  // match on the first characters would make these rows fail.
  for (const FaultRow& row : kRows) ExpectFoundOnce(row);
}

}  // namespace
}  // namespace tova
