// End-to-end tests of tova-check: the clean example, what each mode prints and leaves of a
// faulty sheet, the lines that the line faults name, edits that tova ignores, the JSON output
// against what tova prints for the same entry, and the command line.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check_util.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Join;
using test::ExampleLines;

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;

using Result = test::ProgramResult;
using test::RunProgram;
using test::PlacesIn;
using test::ReportOf;
using test::WithLine;

TEST(TovaCheck, CleanExampleHasNoFindings) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("", r.err);
}

// What tova-check prints in each of its modes, and what it leaves of the sheet, byte for byte:
// plain text, JSON, --fix (with and without a backup), --diff, and in Japanese. Each fault of a
// sheet on its own is the fault table's; here a few faults stand for all. The output expected
// is in tests/data/check/NAME.stdout.
TEST(TovaCheck, EachModePrintsAndLeavesItsBytes) {
  const std::vector<std::string> lines = ExampleLines();
  const std::string clean = Join(lines);
  const std::string stance = WithLine(46, "30,４０,30");  // a mend that is certain
  const std::string hit =
      WithLine(17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,40,6,7,8,9,9,8,7,6");
  std::vector<std::string> missing = lines;
  missing.erase(missing.begin() + 20);
  std::vector<std::string> two_missing = missing;
  two_missing.erase(two_missing.begin() + 31);  // slot 4's fourth line: the file's line 32
  std::vector<std::string> blank = lines;
  blank.insert(blank.begin() + 13, "\r\n");
  const std::string misspelt = Sjis("機体返去\r\nx\r\n") + clean;
  const std::string unfinished = Sjis("機体返却\r\n") + clean;
  const char* const kJapanese = "ja_JP.UTF-8";
  const struct {
    const char* name;  // of the expected output
    std::vector<std::string> options;
    const char* lang;  // LANG of the run; nullptr: the C locale
    std::string sheet;
    int status;
    std::string after;  // the sheet after the run
    bool backup;        // RSK01.TXT.orig holds the sheet as it was
  } kRows[] = {
      {"plain-value", {}, nullptr, stance, 1, stance, false},
      {"plain-two-lines", {}, nullptr, Join(two_missing), 1, Join(two_missing), false},
      {"plain-utf8-sheet", {}, nullptr, test::Utf8(clean), 1, test::Utf8(clean), false},
      {"json-value", {"--json"}, nullptr, stance, 1, stance, false},
      {"json-missing-line", {"--json"}, nullptr, Join(missing), 1, Join(missing), false},
      {"fix-value", {"--fix"}, nullptr, stance, 0, WithLine(46, "30,40,30"), true},
      {"fix-not-mended", {"--fix"}, nullptr, hit, 1, hit, false},
      {"fix-header", {"--fix", "--no-backup"}, nullptr, misspelt, 0,
       Sjis("機体返却機体返去\r\nx\r\n") + clean, false},
      {"diff-value", {"--diff"}, nullptr, stance, 1, stance, false},
      {"diff-extra-line", {"--diff"}, nullptr, Join(blank), 1, Join(blank), false},
      {"diff-header", {"--diff"}, nullptr, unfinished, 1, unfinished, false},
      {"ja-plain-value", {}, kJapanese, stance, 1, stance, false},
      {"ja-json-value", {"--json"}, kJapanese, stance, 1, stance, false},
      {"ja-fix-not-mended", {"--fix"}, kJapanese, hit, 1, hit, false},
  };
  const std::string clean_report = ReportOf(clean);
  for (const auto& row : kRows) {
    // The fault changes tova's report; a sheet mended gives the example's again.
    EXPECT_TRUE(clean_report != ReportOf(row.sheet)) << row.name;
    if (row.after != row.sheet) {
      EXPECT_TRUE(clean_report == ReportOf(row.after)) << row.name;
    }
    ScratchDir dir;
    dir.write("RSK01.TXT", row.sheet);
    std::vector<std::string> args = row.options;
    args.push_back("RSK01.TXT");
    const Result r =
        row.lang == nullptr
            ? RunProgram(dir, TOVA_CHECK_BINARY, args)
            : test::RunWithLocaleVariable(dir, "LANG", row.lang, TOVA_CHECK_BINARY, args);
    const std::string expected = std::string(TOVA_SOURCE_DIR) + "/tests/data/check/" + row.name;
    EXPECT_EQ(row.status, r.status) << row.name;
    EXPECT_EQ(ReadFile(expected + ".stdout"), r.out) << row.name;
    EXPECT_EQ("", r.err) << row.name;
    EXPECT_TRUE(row.after == dir.read("RSK01.TXT")) << row.name;
    if (row.backup) {
      EXPECT_TRUE(row.sheet == dir.read("RSK01.TXT.orig")) << row.name;
    } else {
      EXPECT_EQ(-1, access(dir.file("RSK01.TXT.orig").c_str(), F_OK)) << row.name;
    }
  }
}

// The lines that the messages of the line faults name are the file's lines counted from 1,
// where the line named stands or belongs: two more under a two-line header. Each case as the
// file holds it, "#" in its message standing for the numbers without a header.
TEST(TovaCheck, LineFaultsNameTheFilesLines) {
  const std::vector<std::string> lines = ExampleLines();
  std::vector<std::string> swapped = lines;
  std::swap(swapped[46], swapped[47]);
  std::vector<std::string> missing = lines;
  missing.erase(missing.begin() + 20);
  std::vector<std::string> slot_missing = lines;
  slot_missing.erase(slot_missing.begin() + 36, slot_missing.begin() + 40);
  std::vector<std::string> extra = lines;
  extra.insert(extra.begin() + 13, "\r\n");
  std::vector<std::string> split = lines;
  split[4] = lines[4].substr(0, lines[4].find(",3,")) + "\r\n";
  split.insert(split.begin() + 5, lines[4].substr(lines[4].find(",3,") + 1));
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int line;  // of the finding, without a header
    std::string message;
    std::vector<int> numbers;  // for the #s of message, without a header
  } kCases[] = {
      {"the stance and TR lines exchanged", swapped, 47,
       "this one is written as the TR line (line #), the next as the stance line (line #)",
       {48, 47}},
      {"a line left out", missing, 21, "where the weapon slot 1 (fourth line) (line #) belongs",
       {21}},
      {"a weapon slot left out", slot_missing, 38,
       "from the weapon slot 6 (first line) (line #) to the weapon slot 6 (fourth line) (line #)",
       {38, 41}},
      {"an extra blank line", extra, 14, "tova reads it as the armour line (line #)", {14}},
      {"a line broken in two", split, 5,
       "its second half, the next line, as the line that tova does not read (line #)", {6}},
  };
  const std::vector<std::string> header = {Sjis("機体返却の申請\r\n"), Sjis("申請日\r\n")};
  for (const auto& c : kCases) {
    for (const int shift : {0, 2}) {
      std::vector<std::string> sheet = c.lines;
      if (shift > 0) sheet.insert(sheet.begin(), header.begin(), header.end());
      std::string expected;
      size_t n = 0;
      for (char ch : c.message) {
        expected += ch == '#' ? std::to_string(c.numbers[n++] + shift) : std::string(1, ch);
      }
      ScratchDir dir;
      dir.write("RSK01.TXT", Join(sheet));
      const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
      const std::string at = "RSK01.TXT:" + std::to_string(c.line + shift) + ":";
      EXPECT_EQ(0u, r.out.find(at)) << c.what << ", header lines " << shift << "\n" << r.out;
      EXPECT_NE(std::string::npos, r.out.find(expected))
          << c.what << ", header lines " << shift << "\n" << r.out;
    }
  }
  // In Japanese too, with the line's number as 行目.
  ScratchDir dir;
  std::vector<std::string> sheet = swapped;
  sheet.insert(sheet.begin(), header.begin(), header.end());
  dir.write("RSK01.TXT", Join(sheet));
  const Result r =
      test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_CHECK_BINARY, {"RSK01.TXT"});
  EXPECT_NE(std::string::npos,
            r.out.find("この行はＴＲの行 (50 行目) として、次の行はスタンスの行 (49 行目) として"))
      << r.out;
}

// Changes that tova ignores draw no finding: its report stays the example's.
TEST(TovaCheck, HarmlessEditsDrawNoFinding) {
  const std::vector<std::string> lines = ExampleLines();
  auto with_line = [&](int line, const std::string& text) { return WithLine(line, text); };
  std::string lf;
  for (char c : Join(lines)) {
    if (c != '\r') lf += c;
  }
  const struct {
    const char* what;
    std::string bytes;
  } kCases[] = {
      {"a proper header", Sjis("機体返却の申請\r\n申請日\r\n") + Join(lines)},
      {"blank lines after the sheet", Join(lines) + "\r\n\r\n\r\n"},
      {"LF line ends", lf},
      {"an unread line changed", with_line(2, "\"someone@example.jp\"")},
      {"an empty slot's attribute", with_line(33, "\"0\",\"\",\"ABC\",0,0,0,0,0,0,0,0,0,0,0")},
      {"an empty slot named with blanks after 0",
       with_line(33, "\"0  \",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0")},
      {"a trailing comma that moves nothing", with_line(46, "30,40,30,")},
      {"blanks after a number", with_line(51, "120 ,8")},
      {"trailing blanks on the pilot line",
       with_line(4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,7,12,4  ")},
      {"the mechanic's closing quote left out", with_line(58, "\"整備\",\"佐藤整備士,160")},
      {"the owner's reading in full-width parentheses",
       with_line(1, "\"山田太郎\"（やまだたろう）")},
      {"an unused value of the COM line",
       with_line(10, "\"標準ＣＯＭ\",4,9,\"戦術\",\"戦術／高速演算\",\"ＭＤ３型\",0,2,3")},
      {"the engine unquoted", with_line(12, "Ｖ８エンジン,120")},
      {"a blank before a designation's value",
       with_line(
           7, "出現位置［Ａ３］敵［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］ ")},
      {"the frame's evasion with a plus sign", with_line(8, "\"ライトフレーム\",+5")},
  };
  const std::string clean = ReportOf(Join(lines));
  for (const auto& c : kCases) {
    EXPECT_TRUE(clean == ReportOf(c.bytes)) << c.what << ": the edit is not harmless";
    ScratchDir dir;
    dir.write("RSK01.TXT", c.bytes);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(0, r.status) << c.what;
    EXPECT_EQ("", r.out) << c.what;
  }
}

TEST(TovaCheck, ExamplesGiveTheUnquotedSensorTypeAndTheirContradictions) {
  ScratchDir dir;
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) {
    dir.write(name, ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name));
  }
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(std::vector<std::string>{}, PlacesIn(r.out, "RSK01.TXT"));
  // HEN02 names no sensor but keeps its type; E03 gives a プロコマ without ／ and names an
  // armour whose parts are all 0.
  EXPECT_EQ(std::vector<std::string>{"17:2: sensor-type-left"}, PlacesIn(r.out, "HEN02.TXT"));
  EXPECT_EQ((std::vector<std::string>{"11:13: misplaced-value", "14:2: armour-parts",
                                      "15:24: sensor-type"}),
            PlacesIn(r.out, "E03.TXT"))
      << r.out;
  EXPECT_NE(std::string::npos,
            r.out.find("E03.TXT:15:24: sensor-type the sensor type 「LC」 is not recognised"));
}

TEST(TovaCheck, JsonAgreesWithWhatTovaPrints) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  const Result check = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", "RSK01.TXT", "RSK01.TXT"});
  EXPECT_EQ(0, check.status);
  ASSERT_EQ(2, std::count(check.out.begin(), check.out.end(), '\n'));  // one object per file
  const nlohmann::json j = nlohmann::json::parse(check.out.substr(0, check.out.find('\n')));
  EXPECT_EQ("RSK01.TXT", j["file"]);
  EXPECT_TRUE(j["findings"].empty());

  RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  const std::string report = dir.read("START.txt");
  auto printed = [&report](const std::string& utf8) {
    return report.find(Sjis(utf8)) != std::string::npos;
  };
  const nlohmann::json& figures = j["figures"];
  EXPECT_TRUE(printed("勝率　：" + figures["win_rate_shown"].get<std::string>() + "%")) << figures;
  EXPECT_TRUE(
      printed("首賞金：" + std::string(" ") + figures["bounty_shown"].get<std::string>() + "Cr"));
  EXPECT_TRUE(printed("攻撃修正　： " + std::to_string(figures["attack_total"].get<int>()) + "　"));
  EXPECT_TRUE(printed("(" + figures["class_rank"].get<std::string>() + "クラス)"));
  const nlohmann::json& entry = j["entry"];
  EXPECT_TRUE(printed("ドーラー名：" + entry["pilot_name"].get<std::string>() + "\r\n"));
  EXPECT_TRUE(printed("機体名　　：" + entry["machine_name"].get<std::string>() + "( 5000Cr)"));
  EXPECT_EQ(12, j["roster"]["battles"]);
  EXPECT_TRUE(printed("| 12-  7- 3- 1- 4-12| 5000|"));
  EXPECT_EQ(6u, entry["weapon_slots"].size());
  EXPECT_EQ("6789AA987", [&] {
    std::string codes;
    for (const auto& code : entry["weapon_slots"][0]["hit_rates"]) codes += code.get<std::string>();
    return codes;
  }());
}

TEST(TovaCheck, CommandLine) {
  ScratchDir dir;
  Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--help"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("Usage: tova-check [OPTION]... FILE... [/w|/a]\n"));
  r = RunProgram(dir, TOVA_CHECK_BINARY, {"--version"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ(0u, r.out.find("tova-check (TOVA) 1.33\n"));
  r = RunProgram(dir, TOVA_CHECK_BINARY, {});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: missing file operand\nTry 'tova-check --help' for more information.\n",
            r.err);
  r = RunProgram(dir, TOVA_CHECK_BINARY, {"--frobnicate", "x"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(0u, r.err.find("tova-check: unrecognized option '--frobnicate'\n"));
  r = RunProgram(dir, TOVA_CHECK_BINARY, {"missing.txt"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: cannot read entry file 'missing.txt': No such file or directory\n", r.err);
  dir.write("-dash.txt", Join(ExampleLines()));
  r = RunProgram(dir, TOVA_CHECK_BINARY, {"--", "-dash.txt"});
  EXPECT_EQ(0, r.status);
  // The game master's tova command line: a last /w or /a is tova's option, not a file.
  dir.write("clean.txt", Join(ExampleLines()));
  for (const char* option : {"/w", "/a"}) {
    r = RunProgram(dir, TOVA_CHECK_BINARY, {"clean.txt", option});
    EXPECT_EQ(0, r.status) << option;
    EXPECT_EQ("", r.err) << option;
  }
  r = RunProgram(dir, TOVA_CHECK_BINARY, {"/w", "clean.txt"});
  EXPECT_EQ(2, r.status);  // not last: a file name
}

TEST(TovaCheck, Utf8FileNamesUnderAUtf8Locale) {
  ScratchDir dir;
  std::vector<std::string> lines = ExampleLines();
  lines[0] = "5,000,300\r\n";
  dir.write("山田.TXT", Join(lines));
  Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"山田.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(0u, r.out.find("山田.TXT:1:1: money-format ")) << r.out;
  r = test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"--json", "山田.TXT"});
  const nlohmann::json json = nlohmann::json::parse(r.out);
  EXPECT_EQ("山田.TXT", json["file"]);
  EXPECT_EQ("山田.TXT", json["figures"]["file_label"]);
}

}  // namespace
}  // namespace tova
