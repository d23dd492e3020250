#include "check/json_report.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using nlohmann::json;
using test::Sjis;

// The JSON library's own writing of the values it reads from line: what the line must be.
std::string as_the_library_writes(const std::string& line) {
  return json::parse(line).dump(-1, ' ', false, json::error_handler_t::replace);
}

Finding finding(const std::string& message, const std::string& mend) {
  Finding r;
  r.line = 14;
  r.column = 3;
  r.code = RuleCode::kValueKind;
  r.message = message;
  r.fixable = true;
  r.why_not = "";
  r.offset = 1234;
  r.length = 2;
  r.text = mend;
  return r;
}

// Names in order, texts in UTF-8 with the escapes the JSON library makes, real numbers and
// texts that are not UTF-8 as the library writes them, whatever the sheet holds.
TEST(EntryJson, ReadsByteForByteAsTheJsonLibraryWritesIt) {
  EntryCheck check;
  check.entry.pilot_name = Sjis("山田\"太郎\\") + "\x01\x1f\t";
  check.entry.emblem = "\x81";  // a lead byte alone
  check.entry.machine_name = Sjis("ｱｲ機体") + "\x7f/";
  check.entry.win_rate = 33.333f;
  check.entry.bounty = 1e30f;
  check.entry.cash = -32768;
  check.entry.weapon_slots[0].name = Sjis("ビーム");
  check.entry.weapon_slots[0].hit_rates = {"6", "7", "", "-", "A", "\x82\x60", "", "", "9"};
  check.roster.owner = Sjis("表ソ予");
  const std::vector<Finding> findings = {
      finding("tova reads 0 from 「七」\n\"quoted\" \\ \b\f\r", Sjis("３")),
      finding("not UTF-8: \xff\xfe and \xe3\x81", ""),
  };
  const std::string line = entry_json(Sjis("表.TXT"), check, findings);
  EXPECT_EQ(as_the_library_writes(line), line);
  EXPECT_EQ(std::string::npos, line.find('\n'));

  const json j = json::parse(line);
  EXPECT_EQ("山田\"太郎\\\\x01\\x1f\\t", j["entry"]["pilot_name"]);  // control bytes as escapes
  EXPECT_EQ("\\x81", j["entry"]["emblem"]);
  EXPECT_EQ("ｱｲ機体\\x7f/", j["entry"]["machine_name"]);
  EXPECT_EQ("Ａ", j["entry"]["weapon_slots"][0]["hit_rates"][5]);
  EXPECT_EQ(-32768, j["entry"]["cash"]);
  EXPECT_FLOAT_EQ(33.333f, j["figures"]["win_rate"].get<float>());
  EXPECT_EQ("表ソ予", j["roster"]["owner"]);
  EXPECT_EQ("表.TXT", j["file"]);
  EXPECT_EQ("３", j["findings"][0]["mend"]["text"]);
  EXPECT_EQ(1234, j["findings"][0]["mend"]["offset"]);
  EXPECT_EQ("not UTF-8: \xef\xbf\xbd\xef\xbf\xbd and \xef\xbf\xbd", j["findings"][1]["message"]);
}

TEST(EntryJson, AnUnreadableFileHasItsErrorAndNoEntry) {
  EntryCheck check;
  check.readable = false;
  check.error = "Permission denied \"x\"";
  const std::string line = entry_json("RSK01.TXT", check, {});
  EXPECT_EQ(
      R"({"error":"Permission denied \"x\"","file":"RSK01.TXT","findings":[],"readable":false})",
      line);
  EXPECT_EQ(as_the_library_writes(line), line);
}

}  // namespace
}  // namespace tova
