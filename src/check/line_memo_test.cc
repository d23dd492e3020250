// The findings of a line, judged once and kept by the line's bytes: each sheet still has its
// own, whatever was checked before.

#include <string>
#include <vector>
#include "check/entry_check.h"
#include "check/rules.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "process/translation.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Example;
using test::Join;
using test::Places;
using test::Report;
using test::Session;
using test::Sjis;
using test::WithLine;

// Every part of each finding, its mend included.
std::string Whole(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& f : findings) {
    const std::string place = Places({f});
    text += place.substr(0, place.size() - 1) + "  " + f.why_not + " @" + std::to_string(f.offset) + "+" +
            std::to_string(f.length) + " \"" + f.text + "\"\n";
  }
  return text;
}

// A line's findings are judged once and kept by the line's bytes. Each sheet's findings are
// still its own: at its lines and offsets where the same lines stand elsewhere (the owner's
// name made longer moves every later line), in the language of the check, and shown as they
// are without the Shift-JIS converter, whichever was checked before.
TEST(LineFindings, EachSheetHasItsOwnWhateverWasCheckedBefore) {
  std::vector<std::string> lines = test::LinesOf(Example());
  lines[4] = Sjis("\"ジョン・ドゥ\",20,\"男\",2.5,2,1,7,12,4\r\n");            // value kind
  lines[8] = Sjis("\"ライトフレーム\",５\r\n");                                // a mend
  lines[13] = Sjis("\"複合装甲\",2,3\t1,1,1,1\r\n");                          // a mend
  lines[46] = Sjis("30,40,40\r\n");                                             // stance sum
  lines[51] = Sjis("120,7～9マス\r\n");                                        // value kind
  const std::string faulty = Join(lines);
  lines[1] = Sjis("\"山田太郎太郎\"(やまだたろう)\r\n");
  const std::string moved = Join(lines);
  const std::vector<std::string> sheets = {faulty, moved, Example()};

  struct State {
    const char* language;
    bool converter_missing;
  };
  const State kStates[] = {{"", false}, {"ja", false}, {"", true}};
  auto check_in = [](const State& state, const std::string& bytes) {
    set_language(state.language);
    set_sjis_converter_missing(state.converter_missing);
    const std::string whole = Whole(check_entry_bytes(Session(), bytes, "RSK01.TXT").findings);
    set_sjis_converter_missing(false);
    set_language("");
    return whole;
  };
  std::vector<std::vector<std::string>> first;
  for (const State& state : kStates) {
    first.emplace_back();
    for (const std::string& sheet : sheets) first.back().push_back(check_in(state, sheet));
  }
  for (size_t s = std::size(kStates); s-- > 0;) {
    for (size_t k = sheets.size(); k-- > 0;) {
      EXPECT_EQ(first[s][k], check_in(kStates[s], sheets[k])) << s << " " << k;
    }
  }
  // Each finding speaks as its check: no finding in Japanese is one in English, and the text
  // of the sheet in a message is shown otherwise without the converter.
  auto each_line = [](const std::string& whole) {
    std::vector<std::string> found;
    for (size_t at = 0, end; at < whole.size(); at = end + 1) {
      end = whole.find('\n', at);
      found.push_back(whole.substr(at, end - at));
    }
    return found;
  };
  size_t shown = 0;
  for (const std::string& english : each_line(first[0][0])) {
    EXPECT_EQ(std::string::npos, first[1][0].find(english)) << english;
    if (english.find("9マス") == std::string::npos) continue;
    EXPECT_EQ(std::string::npos, first[2][0].find(english)) << english;
    ++shown;
  }
  EXPECT_EQ(1u, shown);

  // The same findings on the moved sheet, each four bytes later in the file.
  const std::vector<Finding> at_first = check_entry_bytes(Session(), faulty, "RSK01.TXT").findings;
  const std::vector<Finding> at_moved = check_entry_bytes(Session(), moved, "RSK01.TXT").findings;
  ASSERT_EQ(5u, at_first.size()) << Places(at_first);
  ASSERT_EQ(at_first.size(), at_moved.size()) << Places(at_moved);
  for (size_t i = 0; i < at_first.size(); ++i) {
    EXPECT_EQ(Places({at_first[i]}), Places({at_moved[i]}));
    EXPECT_EQ(at_first[i].offset + 4, at_moved[i].offset) << Places({at_first[i]});
  }
  // --fix writes both mends where they stand in the moved sheet.
  lines[8] = Sjis("\"ライトフレーム\",5\r\n");
  lines[13] = Sjis("\"複合装甲\",2,3,1,1,1,1\r\n");
  EXPECT_EQ(Join(lines), fix_entry_bytes(Session(), moved, "RSK01.TXT").bytes);
}

}  // namespace
}  // namespace tova
