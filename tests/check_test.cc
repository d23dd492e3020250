// End-to-end tests of tova-check: small entries that each carry one fault, the clean
// example, the JSON output against what tova prints for the same entry, and the command line.

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "check/check_run.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::LinesOf;
using test::Join;
using test::ExampleLines;

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;

using Result = test::ProgramResult;
using test::RunProgram;

TEST(TovaCheck, CleanExampleHasNoFindings) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("", r.err);
}

// A finding as tova-check prints it, without its message: "LINE:COLUMN: CODE".
struct Place {
  int line;
  int column;
  std::string code;
};

std::vector<std::string> PlacesIn(const std::string& out, const std::string& file) {
  std::vector<std::string> places;
  size_t start = 0;
  for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = out.substr(start, end - start);
    if (line.compare(0, file.size() + 1, file + ":") != 0) continue;
    line = line.substr(file.size() + 1);
    const size_t space = line.find(' ', line.find(": ") + 2);
    places.push_back(line.substr(0, space));
  }
  return places;
}

// tova's report of the sheet, without the banner: what the game master gets.
std::string ReportOf(const std::string& bytes) {
  ScratchDir dir;
  dir.write("RSK01.TXT", bytes);
  RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

// The clean example with entry line `line` (0-based) replaced by the UTF-8 text.
std::string WithLine(int line, const std::string& text) {
  std::vector<std::string> lines = ExampleLines();
  lines[line] = Sjis(text) + "\r\n";
  return Join(lines);
}

// Column (from 1) of the first `at` in the Shift-JIS form of text.
int ColumnOf(const std::string& text, const std::string& at) {
  return static_cast<int>(Sjis(text).find(Sjis(at))) + 1;
}

// Each finding of tova-check on the file, run under the Japanese locale, in Japanese with no
// English word outside its quotes and Latin words spaced from Japanese text.
void ExpectJapaneseFindings(const std::string& name, const std::string& bytes,
                            const std::string& what) {
  ScratchDir dir;
  dir.write(name, bytes);
  const Result r =
      test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_CHECK_BINARY, {name});
  EXPECT_NE("", r.out) << what;
  EXPECT_EQ(std::vector<std::string>{}, test::JapaneseFindingFaults(r.out)) << what;
}

// Each fault a player makes by hand on a line of the example: tova-check reports it once, with
// its rule, at its line and column, and tova's report of the sheet differs from the example's.
TEST(TovaCheck, EachFaultIsFoundOnceAtItsLineAndColumn) {
  static const struct {
    int line;          // the entry line replaced (0-based; the file's line is one more)
    std::string text;  // UTF-8, without line end
    std::string code;
    std::string at;  // where the finding points: the first occurrence of this text
  } kCases[] = {
      {0, "5,000,300", "money-format", "5"},
      {0, "5000Cr,300Cr", "money-format", "5"},
      {0, "５０００,３００", "fullwidth-digits", "５"},
      {1, "山田太郎", "quote", "山"},
      {1, "\"あいうえおかきくけこさしすせそ\"", "name-cut", "あ"},
      {4, "\"ジョン・ドゥ\",20,\"男\",３,2,1,7,12,4", "fullwidth-digits", "３"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3\t2,1,7,12,4", "separator", "\t"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3，2,1,7,12,4", "separator", "，"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3 2,1,7,12,4", "separator", " "},
      {4, "\"ジョン・ドゥ\",20,\"男\",3,,1,7,12,4", "empty-value", ",1,7"},
      {4, "ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "quote", "ジ"},
      {4, "\"ジョン・ドゥ,20,\"男\",3,2,1,7,12,4", "quote", "\"ジ"},
      {4, "\"ジョン・ドゥ\",\"20\",\"男\",3,2,1,7,12,4", "quote", "\"20"},
      {6, "紋章《★》〔12〕［３］借金：１０００Ｃｒ", "halfwidth-digits", "12"},
      {6, "紋章《★》〔１２〕［3］借金：１０００Ｃｒ", "halfwidth-digits", "3"},
      {6, "紋章《★》〔１２〕［３］借金：1000Ｃｒ", "halfwidth-digits", "1000"},
      {6, "紋章<<★>>〔１２〕［３］借金：１０００Ｃｒ", "bracket", "<<"},
      {6, "紋章《★》(１２)［３］借金：１０００Ｃｒ", "bracket", "("},
      {6, "紋章《★》〔１２〕[３]借金：１０００Ｃｒ", "bracket", "["},
      {6, "紋章《★》〔 １２〕［３］借金：１０００Ｃｒ", "bracket", " "},
      {6, "紋章《★》〕１２〔［３］借金：１０００Ｃｒ", "bracket", "〕"},
      {6, "《★》〔１２〕［３］借金：１０００Ｃｒ", "bracket", "《"},
      {6, "紋章《★☆》〔１２〕［３］借金：１０００Ｃｒ", "emblem-cut", "★"},
      {6, "紋章《★〔１２〕［３］借金：１０００Ｃｒ", "emblem-cut", "★"},  // runs to the line end
      {7, "出現位置［Ａ３］敵指定［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
       "designation-label", "指定"},
      {7, "出現位置［Ａ３］敵[赤い彗星]同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
       "designation-label", "["},
      {7, "出現位置［Ａ３］敵［赤い彗星同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］",
       "designation-unclosed", "同盟"},
      {7, "出現位置［Ａ３］敵［あいうえおかきくけこさしすせそたちつてとなにぬ］", "designation-cut",
       "あ"},
      {8, "\"ライトフレーム・カスタム改良型\",5", "name-cut", "ラ"},
      {9, std::string(268, 'x') + std::string(32, 'y'), "long-line", "y"},
      {14, "\"広域センサー\",0,0,2,1,LC", "sensor-type", "LC"},
      {14, "\"広域センサー\",0,0,2,1,\"lc\"", "sensor-type", "\"lc"},
      {14, "\"広域センサー\",0,0,2,1,\"ＬＣ\"", "sensor-type", "\"Ｌ"},
      {17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,５,6,7,8,9,9,8,7,6", "fullwidth-digits",
       "５"},
      {17, "\"ビームライフル\",\"右手\",\"a盾\",12,1,5,6,7,8,9,9,8,7,6", "hidden-marker", "a盾"},
      {17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,40,6,7,8,9,9,8,7,6", "code-past-z", "40"},
      {33, "\"０\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0", "empty-slot", "\"０"},
      {46, "30,４０,30", "fullwidth-digits", "４"},
      {49, "ブルーファルコン", "quote", "ブ"},
      {51, "１２０,8", "fullwidth-digits", "１"},
      {58, "\"整備\",\"佐藤整備士\",１６０", "fullwidth-digits", "１"},
  };
  const std::string clean = ReportOf(Join(ExampleLines()));
  for (const auto& c : kCases) {
    const std::string bytes = WithLine(c.line, c.text);
    EXPECT_TRUE(clean != ReportOf(bytes)) << c.text;  // the fault changes the report
    ScratchDir dir;
    dir.write("RSK01.TXT", bytes);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.text;
    const std::string expected =
        std::to_string(c.line + 1) + ":" + std::to_string(ColumnOf(c.text, c.at)) + ": " + c.code;
    EXPECT_EQ(std::vector<std::string>{expected}, PlacesIn(r.out, "RSK01.TXT")) << c.text << "\n"
                                                                                << r.out;
    ExpectJapaneseFindings("RSK01.TXT", bytes, c.text);
  }
}

// Faults of the lines and of the file as a whole: one finding each, where the cause is.
TEST(TovaCheck, LineAndFileFaultsAreFoundOnce) {
  const std::vector<std::string> lines = ExampleLines();
  auto without = [&](size_t i) {
    std::vector<std::string> l = lines;
    l.erase(l.begin() + static_cast<long>(i));
    return Join(l);
  };
  auto with_before = [&](size_t i, const std::string& line) {
    std::vector<std::string> l = lines;
    l.insert(l.begin() + static_cast<long>(i), line);
    return Join(l);
  };
  std::vector<std::string> split = lines;
  const std::string pilot = split[4];
  split[4] = pilot.substr(0, pilot.find(",3,")) + "\r\n";
  split.insert(split.begin() + 5, pilot.substr(pilot.find(",3,") + 1));
  std::vector<std::string> nul = lines;
  nul[4].insert(nul[4].find(",3,") + 1, 1, '\0');
  std::vector<std::string> lead = lines;
  const size_t lead_at = lead[8].find("\",");
  lead[8].insert(lead_at, "\x81");
  std::vector<std::string> mark = lines;
  mark[30].insert(0, "\x1a");
  std::string utf8 = test::Utf8(Join(lines));

  static const char kBom[] = "\xef\xbb\xbf";
  const struct {
    const char* what;
    std::string bytes;
    std::string place;  // "LINE:COLUMN: CODE"
  } kCases[] = {
      {"a left-out line", without(20), "21:1: missing-line"},
      {"an extra blank line", with_before(13, "\r\n"), "14:1: extra-line"},
      {"a line broken in two", Join(split),
       "5:" + std::to_string(split[4].size() - 1) + ": split-line"},
      {"a header without its second line", Sjis("機体返却\r\n") + Join(lines), "2:1: header"},
      {"a header with its marker misspelt", Sjis("機体返去\r\nx\r\n") + Join(lines), "1:1: header"},
      {"a sheet saved as UTF-8", utf8, "1:1: utf8-sheet"},
      {"a byte order mark", kBom + Join(lines), "1:1: byte-order-mark"},
      {"an empty file", "", "1:1: empty-file"},
      {"a NUL byte", Join(nul), "5:" + std::to_string(nul[4].find('\0') + 1) + ": nul-byte"},
      {"an early end mark", Join(mark), "31:1: end-mark"},
      {"a lone first byte", Join(lead), "9:" + std::to_string(lead_at + 1) + ": lone-lead-byte"},
  };
  // Two faults of the lines: each where it is, in the file's own line numbers.
  {
    std::vector<std::string> two = lines;
    two.erase(two.begin() + 20);
    two.erase(two.begin() + 31);  // slot 4's fourth line: the file's line 32 follows the gap
    ScratchDir dir;
    dir.write("RSK01.TXT", Join(two));
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ((std::vector<std::string>{"21:1: missing-line", "32:1: missing-line"}),
              PlacesIn(r.out, "RSK01.TXT"))
        << r.out;
  }
  const std::string clean = ReportOf(Join(lines));
  for (const auto& c : kCases) {
    EXPECT_TRUE(clean != ReportOf(c.bytes)) << c.what;
    ScratchDir dir;
    dir.write("RSK01.TXT", c.bytes);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.what;
    EXPECT_EQ(std::vector<std::string>{c.place}, PlacesIn(r.out, "RSK01.TXT")) << c.what << "\n"
                                                                               << r.out;
    ExpectJapaneseFindings("RSK01.TXT", c.bytes, c.what);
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

// tova-check --fix: each fault whose mend is certain is mended in place, so that tova's report
// of the sheet is the example's again, and nothing but the faulty line changes.
namespace tova {
namespace {

using test::LinesOf;
using test::Join;
using test::ExampleLines;

TEST(TovaCheckFix, CertainMendsGiveTheReportOfTheSheetAsMeant) {
  static const struct {
    int line;
    std::string text;
  } kCases[] = {
      {0, "5,000,300"},
      {0, "5000Cr,300Cr"},
      {0, "５０００,３００"},
      {1, "山田太郎"},
      {4, "\"ジョン・ドゥ\",20,\"男\",３,2,1,7,12,4"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3\t2,1,7,12,4"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3，2,1,7,12,4"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3 2,1,7,12,4"},
      {4, "ジョン・ドゥ,20,\"男\",3,2,1,7,12,4"},
      {4, "\"ジョン・ドゥ,20,\"男\",3,2,1,7,12,4"},
      {4, "\"ジョン・ドゥ\",\"20\",\"男\",3,2,1,7,12,4"},
      {6, "紋章《★》〔12〕［３］借金：１０００Ｃｒ"},
      {6, "紋章《★》〔１２〕［3］借金：１０００Ｃｒ"},
      {6, "紋章《★》〔１２〕［３］借金：1000Ｃｒ"},
      {6, "紋章<<★>>〔１２〕［３］借金：１０００Ｃｒ"},
      {6, "紋章《★》(１２)［３］借金：１０００Ｃｒ"},
      {6, "紋章《★》〔１２〕[３]借金：１０００Ｃｒ"},
      {6, "紋章《★》〔 １２〕［３］借金：１０００Ｃｒ"},
      {6, "紋章《★》〕１２〔［３］借金：１０００Ｃｒ"},
      {6, "《★》〔１２〕［３］借金：１０００Ｃｒ"},
      {7, "出現位置［Ａ３］敵指定［赤い彗星］同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"},
      {7, "出現位置［Ａ３］敵[赤い彗星]同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"},
      {7, "出現位置［Ａ３］敵［赤い彗星同盟［青の部隊］味方［白狼］チーム［ＴＥＡＭ１］"},
      {14, "\"広域センサー\",0,0,2,1,LC"},
      {14, "\"広域センサー\",0,0,2,1,\"lc\""},
      {14, "\"広域センサー\",0,0,2,1,\"ＬＣ\""},
      {17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,５,6,7,8,9,9,8,7,6"},
      {33, "\"０\",\"\",\"\",0,0,0,0,0,0,0,0,0,0,0"},
      {46, "30,４０,30"},
      {49, "ブルーファルコン"},
      {51, "１２０,8"},
      {58, "\"整備\",\"佐藤整備士\",１６０"},
  };
  const std::string clean = Join(ExampleLines());
  const std::string clean_report = ReportOf(clean);
  for (const auto& c : kCases) {
    const std::string faulty = WithLine(c.line, c.text);
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << c.text << "\n" << r.out;
    EXPECT_NE(std::string::npos, r.out.find("[fixed]")) << c.text;
    const std::string mended = dir.read("RSK01.TXT");
    EXPECT_TRUE(clean_report == ReportOf(mended)) << c.text;
    EXPECT_EQ(faulty, dir.read("RSK01.TXT.orig")) << c.text;
    // Only the faulty line changed, and its line end stayed.
    const std::vector<std::string> before = LinesOf(faulty);
    const std::vector<std::string> after = LinesOf(mended);
    ASSERT_EQ(before.size(), after.size()) << c.text;
    for (size_t i = 0; i < before.size(); ++i) {
      if (static_cast<int>(i) != c.line) {
        EXPECT_EQ(before[i], after[i]) << c.text << " line " << i;
      }
    }
    EXPECT_EQ("\r\n", after[static_cast<size_t>(c.line)].substr(after[c.line].size() - 2));
    // Checked again, the sheet has nothing left.
    const Result again = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(0, again.status) << c.text << "\n" << again.out;
  }
}

TEST(TovaCheckFix, LineAndFileFaultsAreMendedWhereCertain) {
  const std::vector<std::string> lines = ExampleLines();
  const std::string clean = Join(lines);
  std::vector<std::string> blank = lines;
  blank.insert(blank.begin() + 13, "\r\n");
  std::vector<std::string> split = lines;
  const std::string pilot = split[4];
  split[4] = pilot.substr(0, pilot.find(",3,") + 1) + "\r\n";  // broken after the comma
  split.insert(split.begin() + 5, pilot.substr(pilot.find(",3,") + 1));
  std::vector<std::string> nul = lines;
  nul[4].insert(nul[4].find(",3,") + 1, 1, '\0');
  std::vector<std::string> mark = lines;
  mark[30].insert(0, "\x1a");
  std::vector<std::string> lead = lines;
  lead[8].insert(lead[8].find("\","), "\x81");
  const struct {
    const char* what;
    std::string bytes;
    std::string mended;  // the bytes expected after --fix
  } kCases[] = {
      {"an extra blank line", Join(blank), clean},
      {"a line broken in two", Join(split), clean},
      {"a sheet saved as UTF-8", test::Utf8(clean), clean},
      {"a byte order mark", "\xef\xbb\xbf" + clean, clean},
      {"a NUL byte", Join(nul), clean},
      {"an early end mark", Join(mark), clean},
      {"a lone first byte", Join(lead), clean},
      {"a header without its second line", Sjis("機体返却\r\n") + clean,
       Sjis("機体返却\r\n\r\n") + clean},
      {"a header with its marker misspelt", Sjis("機体返去\r\nx\r\n") + clean,
       Sjis("機体返却機体返去\r\nx\r\n") + clean},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    dir.write("RSK01.TXT", c.bytes);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << c.what << "\n" << r.out;
    EXPECT_TRUE(c.mended == dir.read("RSK01.TXT")) << c.what;
    EXPECT_EQ(-1, access(dir.file("RSK01.TXT.orig").c_str(), F_OK)) << c.what;
  }
}

TEST(TovaCheckFix, UncertainMendsAreLeftWithTheReason) {
  static const struct {
    int line;
    std::string text;
    std::string why;
  } kCases[] = {
      {4, "\"ジョン・ドゥ\",20,\"男\",3,,1,7,12,4", "what the empty value should have been"},
      {1, "\"あいうえおかきくけこさしすせそ\"", "only a shorter name fits its column"},
      {6, "紋章《★☆》〔１２〕［３］借金：１０００Ｃｒ", "only one character fits"},
      {7, "出現位置［Ａ３］敵［あいうえおかきくけこさしすせそたちつてとなにぬ］",
       "only a shorter designation fits"},
      {9, std::string(300, 'x'), "cutting the line would lose"},
      {17, "\"ビームライフル\",\"右手\",\"a盾\",12,1,5,6,7,8,9,9,8,7,6",
       "where the marker should stand"},
      {17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,40,6,7,8,9,9,8,7,6",
       "which hit value was meant"},
  };
  for (const auto& c : kCases) {
    const std::string faulty = WithLine(c.line, c.text);
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.text;
    EXPECT_EQ(faulty, dir.read("RSK01.TXT")) << c.text;
    EXPECT_EQ(-1, access(dir.file("RSK01.TXT.orig").c_str(), F_OK)) << c.text;
    EXPECT_NE(std::string::npos, r.out.find("[not mended: " + c.why)) << c.text << "\n" << r.out;
  }
  // A left-out line that tova reads: what it said is not known.
  std::vector<std::string> lines = ExampleLines();
  lines.erase(lines.begin() + 20);
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(lines));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(Join(lines), dir.read("RSK01.TXT"));
  EXPECT_NE(std::string::npos, r.out.find("[not mended: what the missing line said is not known]"));
}

TEST(TovaCheckFix, CleanSheetIsNotTouched) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  struct stat before;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &before));
  sleep(1);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  struct stat after;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &after));
  EXPECT_EQ(before.st_mtime, after.st_mtime);
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(-1, access(dir.file("RSK01.TXT.orig").c_str(), F_OK));
}

TEST(TovaCheckFix, AFailedWriteLeavesTheSheetAsItWas) {
  const std::string faulty = WithLine(46, "30,４０,30");
  {
    // The disk is full: the temporary file cannot be written.
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"},
                                static_cast<long>(faulty.size()) - 10);
    EXPECT_EQ(2, r.status);
    EXPECT_NE(std::string::npos,
              r.err.find("cannot write 'RSK01.TXT', left as it was: File too large"))
        << r.err;
    EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
    for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(std::string::npos, file.path().filename().string().find(".tova-"))
          << "a temporary file is left: " << file.path();
    }
  }
  {
    // The original cannot be kept: nothing is written.
    ScratchDir dir;
    dir.write("RSK01.TXT", faulty);
    ASSERT_EQ(0, mkdir(dir.file("RSK01.TXT.orig").c_str(), 0755));
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(2, r.status);
    EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
  }
}

TEST(TovaCheckFix, DiffShowsWhatFixWouldChangeAndWritesNothing) {
  ScratchDir dir;
  const std::string faulty = WithLine(46, "30,４０,30");
  dir.write("RSK01.TXT", faulty);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--diff", "RSK01.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(
      "--- RSK01.TXT\n+++ RSK01.TXT\n@@ -44,7 +44,7 @@\n \n \n \n-30,４０,30\n+30,40,30\n"
      " 1,0,0,2,0,0\n \"ブースター\",20,0,0,30\n \"ブルーファルコン\"\n",
      r.out);
  EXPECT_EQ(faulty, dir.read("RSK01.TXT"));
  const Result json = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", "RSK01.TXT"});
  const nlohmann::json finding = nlohmann::json::parse(json.out)["findings"][0];
  EXPECT_EQ(true, finding["fixable"]);
  EXPECT_EQ(false, finding["fixed"]);  // nothing was written
  EXPECT_EQ("40", finding["mend"]["text"]);
  const Result none = RunProgram(dir, TOVA_CHECK_BINARY, {"--diff", "--", "missing.txt"});
  EXPECT_EQ(2, none.status);
}

}  // namespace
}  // namespace tova

// tova-check on real files of every kind: modes, owners, links, FIFOs, devices, big and endless
// files, and standard output on a full disk.
namespace tova {
namespace {

using test::LinesOf;
using test::Join;
using test::ExampleLines;

// Runs the shell command in dir; out and err are what it printed.
Result Shell(const ScratchDir& dir, const std::string& command) {
  const std::string out = dir.file(".out");
  const std::string err = dir.file(".err");
  const int status = std::system(
      ("cd '" + dir.path() + "' && { " + command + "; } >'" + out + "' 2>'" + err + "'").c_str());
  Result r;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.err = ReadFile(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

std::string FaultyExample() { return WithLine(46, "30,４０,30"); }

// The names in dir other than those given.
std::vector<std::string> OtherNames(const ScratchDir& dir, std::vector<std::string> known) {
  std::vector<std::string> others;
  for (const auto& file : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = file.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
  }
  return others;
}

TEST(TovaCheckFiles, TheMendedSheetAndItsBackupKeepTheModeOwnerAndGroup) {
  const bool root = geteuid() == 0;
  for (const mode_t mode : {0600, 0640, 0604, 0664, 0755}) {
    ScratchDir dir;
    dir.write("RSK01.TXT", FaultyExample());
    ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), mode));
    if (root) {
      ASSERT_EQ(0, chown(dir.file("RSK01.TXT").c_str(), 1234, 55));
    }
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << mode << r.err;
    EXPECT_NE(FaultyExample(), dir.read("RSK01.TXT"));
    EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT.orig"));
    for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
      struct stat st;
      ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
      EXPECT_EQ(mode, st.st_mode & 07777) << name << " " << std::oct << mode;
      if (root) {
        EXPECT_EQ(1234u, st.st_uid) << name;
        EXPECT_EQ(55u, st.st_gid) << name;
      }
    }
  }
}

TEST(TovaCheckFiles, AReadOnlySheetIsLeftWithAMessage) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chmod(dir.file("RSK01.TXT").c_str(), 0444));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("tova-check: 'RSK01.TXT' is read-only: it is left as it was\n", r.err);
  EXPECT_NE(std::string::npos, r.out.find("[not mended: the file is read-only]")) << r.out;
  EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT"));
  EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {"RSK01.TXT"}));
}

TEST(TovaCheckFiles, ALinkIsFollowedAndStaysALink) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("sheets").c_str(), 0755));
  dir.write("sheets/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, symlink("sheets/RSK01.TXT", dir.file("link.TXT").c_str()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "link.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.out.find("link.TXT:47:4: fullwidth-digits ")) << r.out;
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("link.TXT").c_str(), &st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("sheets/RSK01.TXT"));
  EXPECT_EQ(FaultyExample(), dir.read("link.TXT.orig"));
  EXPECT_EQ(std::vector<std::string>{"RSK01.TXT"}, [&] {
    std::vector<std::string> names;
    for (const auto& f : std::filesystem::directory_iterator(dir.file("sheets")))
      names.push_back(f.path().filename().string());
    return names;
  }());
}

TEST(TovaCheckFiles, FifosDevicesAndFoldersAreNotMended) {
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo(dir.file("fifo.TXT").c_str(), 0644));
  ASSERT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
  static const struct {
    const char* path;
    const char* says;
  } kCases[] = {
      {"fifo.TXT", "'fifo.TXT' is a FIFO (named pipe), not a regular file"},
      {"/dev/zero", "'/dev/zero' is a device, not a regular file"},
      {"folder.TXT", "'folder.TXT' is a directory, not a regular file"},
  };
  for (const auto& c : kCases) {
    // Nothing opens the FIFO for writing: were it read, the run would wait for ever.
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", c.path});
    EXPECT_EQ(2, r.status) << c.path;
    EXPECT_NE(std::string::npos, r.err.find(c.says)) << r.err;
  }
  struct stat st;
  ASSERT_EQ(0, lstat(dir.file("fifo.TXT").c_str(), &st));
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ((std::vector<std::string>{}), OtherNames(dir, {"fifo.TXT", "folder.TXT"}));
}

// Input that goes on past what a sheet can be ends soon with one finding that says how much
// was not read (at least how much, for a stream).
TEST(TovaCheckFiles, EndlessAndHugeInputEndsSoonWithItsFinding) {
  ScratchDir dir;
  std::string big = Join(ExampleLines());
  const std::string line = "\"abc\",1,2,3\r\n";
  while (big.size() < 50u * 1024 * 1024) big += line;
  dir.write("big.TXT", big);
  const struct {
    const char* command;
    std::string says;
  } kCases[] = {
      {"big.TXT", "the file goes on after the sheet: " +
                      std::to_string(big.size() - kSheetReadLimit) + " bytes after the first"},
      {"/dev/zero", "the file goes on after the sheet: at least 65536 bytes after the first"},
      {"/dev/stdin < /dev/zero",
       "the file goes on after the sheet: at least 65536 bytes after the first"},
      {"/dev/stdin", "the file goes on after the sheet: at least"},  // yes | tova-check
  };
  for (const auto& c : kCases) {
    const auto start = std::chrono::steady_clock::now();
    const std::string pipe =
        std::string(c.command) == "/dev/stdin" ? "yes " + std::string(200, 'x') + " | " : "";
    const Result r = Shell(dir, pipe + TOVA_CHECK_BINARY + " " + c.command);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(1, r.status) << c.command << r.err;
    EXPECT_NE(std::string::npos, r.out.find(" file-too-long " + c.says))
        << c.command << "\n"
        << r.out.substr(r.out.size() > 2000 ? r.out.size() - 2000 : 0);
    // Bounded reading ends at once (about 0.1 s in the release build); unbounded, it would
    // not end. The analysis's time per line is the rest: short lines cost more.
    EXPECT_LT(seconds, 10.0) << c.command;
  }
}

TEST(TovaCheckFiles, AFullDiskOnStandardOutputGivesTwo) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  for (const char* args : {"RSK01.TXT", "--json RSK01.TXT", "--diff RSK01.TXT", "--help"}) {
    const Result r = Shell(dir, std::string(TOVA_CHECK_BINARY) + " " + args + " >/dev/full");
    EXPECT_EQ(2, r.status) << args;
    EXPECT_EQ("tova-check: cannot write to standard output: No space left on device\n", r.err)
        << args;
  }
}

// A name as long as a folder allows (255 bytes with its .orig) is mended: the temporary name
// is short.
TEST(TovaCheckFiles, TheLongestNamesAreMended) {
  for (const size_t length : {239u, 245u, 250u}) {
    ScratchDir dir;
    const std::string name = std::string(length - 4, 'R') + ".TXT";
    dir.write(name, FaultyExample());
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", name});
    EXPECT_EQ(0, r.status) << length << r.err;
    EXPECT_EQ(WithLine(46, "30,40,30"), dir.read(name)) << length;
    EXPECT_EQ(FaultyExample(), dir.read(name + ".orig")) << length;
    EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {name, name + ".orig"})) << length;
  }
}

// A second --fix after a new edit keeps the first FILE.orig, the true original, and says
// where this run's backup went.
TEST(TovaCheckFiles, ASecondFixKeepsTheFirstBackup) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"}).status);
  const std::string edited = WithLine(46, "３０,40,30");
  dir.write("RSK01.TXT", edited);
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ(
      "tova-check: 'RSK01.TXT.orig' already holds an earlier original and is kept as it is; "
      "the sheet as it was before this run is kept as 'RSK01.TXT.orig.1'\n",
      r.err);
  EXPECT_EQ(FaultyExample(), dir.read("RSK01.TXT.orig"));
  EXPECT_EQ(edited, dir.read("RSK01.TXT.orig.1"));
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
  // A FILE.orig that is a folder: the backup cannot be written, and that is said.
  ScratchDir other;
  other.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, mkdir(other.file("RSK01.TXT.orig").c_str(), 0755));
  const Result f = RunProgram(other, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, f.status);
  EXPECT_EQ(
      "tova-check: cannot write the backup 'RSK01.TXT.orig', so 'RSK01.TXT' is left as it "
      "was: Is a directory\n",
      f.err);
  EXPECT_EQ(FaultyExample(), other.read("RSK01.TXT"));
}

// A sheet with a second name is left as it is under both, with the reason.
TEST(TovaCheckFiles, AHardLinkedSheetIsLeftWithTheReason) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, link(dir.file("RSK01.TXT").c_str(), dir.file("other.TXT").c_str()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tova-check: 'RSK01.TXT' has 2 names (hard links): a mended file would part them, so it "
      "is left as it was; mend a copy and copy it over the sheet\n",
      r.err);
  EXPECT_NE(std::string::npos, r.out.find("[not mended: the file has other names (hard links)]"))
      << r.out;
  struct stat one, two;
  ASSERT_EQ(0, stat(dir.file("RSK01.TXT").c_str(), &one));
  ASSERT_EQ(0, stat(dir.file("other.TXT").c_str(), &two));
  EXPECT_EQ(one.st_ino, two.st_ino);
  EXPECT_EQ(FaultyExample(), dir.read("other.TXT"));
  EXPECT_EQ(std::vector<std::string>{}, OtherNames(dir, {"RSK01.TXT", "other.TXT"}));
}

// A POSIX access control list as the kernel keeps it: a version, then (tag, permissions, id)
// entries in order.
std::string Acl(std::initializer_list<std::array<unsigned, 3>> entries) {
  std::string bytes = {2, 0, 0, 0};
  for (const auto& e : entries) {
    for (const unsigned v : {e[0] & 0xffff, e[1] & 0xffff}) {
      bytes.push_back(static_cast<char>(v & 0xff));
      bytes.push_back(static_cast<char>(v >> 8));
    }
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(e[2] >> shift));
  }
  return bytes;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = getxattr(path.c_str(), name, &value[0], value.size());
  return n < 0 ? "(none)" : value.substr(0, static_cast<size_t>(n));
}

// The mended sheet and its backup keep the sheet's extended attributes and its access
// control list, and the group bits (the list's mask) stay as they were.
TEST(TovaCheckFiles, ExtendedAttributesAndAccessListsAreKept) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  const std::string sheet = dir.file("RSK01.TXT");
  constexpr unsigned kAnyone = 0xffffffffu;
  // The owner rw, user 1234 rw, the owning group r, the mask rw, others nothing.
  const std::string acl =
      Acl({{0x01, 6, kAnyone}, {0x02, 6, 1234}, {0x04, 4, kAnyone}, {0x10, 6, kAnyone},
           {0x20, 0, kAnyone}});
  if (setxattr(sheet.c_str(), "user.tova-note", "kept", 4, 0) != 0 ||
      setxattr(sheet.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no extended attributes or lists here";
  }
  struct stat before;
  ASSERT_EQ(0, stat(sheet.c_str(), &before));
  const std::string kept_acl = Attribute(sheet, "system.posix_acl_access");
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("", r.err);
  for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    EXPECT_EQ("kept", Attribute(dir.file(name), "user.tova-note")) << name;
    EXPECT_EQ(kept_acl, Attribute(dir.file(name), "system.posix_acl_access")) << name;
    struct stat st;
    ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
    EXPECT_EQ(before.st_mode & 07777, st.st_mode & 07777) << name;
  }
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
}

// Runs tova-check with args in dir as the user nobody (the folder opened to them); false when
// that cannot be done here.
bool RunAsNobody(const ScratchDir& dir, const std::string& args, Result* r) {
  if (geteuid() != 0 || chmod(dir.path().c_str(), 0777) != 0) return false;
  if (access("/usr/bin/setpriv", X_OK) != 0) return false;
  const std::string as = "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
  if (Shell(dir, as + "test -x " + TOVA_CHECK_BINARY).status != 0) return false;
  *r = Shell(dir, as + TOVA_CHECK_BINARY + " " + args);
  return true;
}

// A sheet the user may write in a folder they may not is left, and the folder named as the
// reason; a set-group-ID sheet whose group the user cannot give loses that bit.
TEST(TovaCheckFiles, WhatAnotherUserMayNotDoIsSaid) {
  ScratchDir dir;
  ASSERT_EQ(0, mkdir(dir.file("closed").c_str(), 0755));
  dir.write("closed/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chmod(dir.file("closed/RSK01.TXT").c_str(), 0666));
  Result r;
  if (!RunAsNobody(dir, "--fix closed/RSK01.TXT", &r)) GTEST_SKIP() << "no second user here";
  EXPECT_EQ(2, r.status);
  EXPECT_EQ(
      "tova-check: the folder of 'closed/RSK01.TXT' cannot be written (the mended sheet is "
      "made there and put in its place): it is left as it was\n",
      r.err);
  EXPECT_EQ(FaultyExample(), dir.read("closed/RSK01.TXT"));

  ASSERT_EQ(0, mkdir(dir.file("open").c_str(), 0777));
  ASSERT_EQ(0, chown(dir.file("open").c_str(), 65534, 65534));
  dir.write("open/RSK01.TXT", FaultyExample());
  ASSERT_EQ(0, chown(dir.file("open/RSK01.TXT").c_str(), 65534, 0));  // a group not theirs
  ASSERT_EQ(0, chmod(dir.file("open/RSK01.TXT").c_str(), 02775));
  ASSERT_TRUE(RunAsNobody(dir, "--fix --no-backup open/RSK01.TXT", &r));
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos, r.err.find("set-user-ID and set-group-ID bits are cleared"))
      << r.err;
  struct stat st;
  ASSERT_EQ(0, stat(dir.file("open/RSK01.TXT").c_str(), &st));
  EXPECT_EQ(0775u, st.st_mode & 07777);
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("open/RSK01.TXT"));
}

// With --json, a FIFO, a device or a folder under --fix has its object, as a file that cannot
// be read; names with a real newline and with a backslash and an n are told apart.
TEST(TovaCheckFiles, EveryFileHasItsObjectAndEveryNameItsOwnLook) {
  ScratchDir dir;
  ASSERT_EQ(0, mkfifo(dir.file("fifo.TXT").c_str(), 0644));
  ASSERT_EQ(0, mkdir(dir.file("folder.TXT").c_str(), 0755));
  for (const char* path : {"fifo.TXT", "/dev/null", "folder.TXT"}) {
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", "--fix", path});
    EXPECT_EQ(2, r.status) << path;
    const nlohmann::json json = nlohmann::json::parse(r.out);
    EXPECT_EQ(path, json["file"]) << r.out;
    EXPECT_EQ(false, json["readable"]) << r.out;
    EXPECT_NE("", json["error"].get<std::string>()) << r.out;
  }
  dir.write("a\nb.TXT", FaultyExample());
  dir.write("a\\nb.TXT", FaultyExample());
  const Result real = RunProgram(dir, TOVA_CHECK_BINARY, {"a\nb.TXT"});
  const Result literal = RunProgram(dir, TOVA_CHECK_BINARY, {"a\\nb.TXT"});
  EXPECT_EQ(0u, real.out.find("$'a\\nb.TXT':47:4: fullwidth-digits ")) << real.out;
  EXPECT_EQ(0u, literal.out.find("a\\nb.TXT:47:4: fullwidth-digits ")) << literal.out;
}

#ifdef TOVA_FAIL_CALL_LIBRARY
// Runs tova-check with args in dir with the fault library preloaded and the environment
// given (NAME=VALUE words), in the C locale.
Result RunFailing(const ScratchDir& dir, const std::string& environment,
                  const std::string& args) {
  // Under the sanitizers the library comes before their runtime, which then must not object.
  return Shell(dir, "LC_ALL=C ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" +
                        std::string(TOVA_FAIL_CALL_LIBRARY) + "' " + environment + " " +
                        TOVA_CHECK_BINARY + " " + args);
}

// Each file call of --fix fails in turn, one run per call and occurrence, on a sheet and on a
// link to one: whatever fails, the run either mends the sheet with its original kept (exit 0,
// or 2 when only the folder could not be synced after the rename, which it says), or leaves
// the sheet as it was with a message and 2, nothing reported fixed; the link stays a link to
// the sheet, and nothing is left beside them that the messages do not name.
TEST(TovaCheckFiles, EveryFailingSystemCallFailsSafe) {
  const std::string faulty = FaultyExample();
  const std::string mended = WithLine(46, "30,40,30");
  static const struct {
    const char* args;
    const char* sheet;   // the file mended
    const char* backup;  // where its original goes
  } kSetups[] = {
      {"--fix RSK01.TXT", "RSK01.TXT", "RSK01.TXT.orig"},
      {"--fix link.TXT", "sheets/RSK01.TXT", "link.TXT.orig"},
  };
  int runs = 0;
  for (const auto& setup : kSetups) {
    const bool link = std::string(setup.sheet) != "RSK01.TXT";
    auto lay_out = [&](const ScratchDir& dir) {
      if (link) {
        ASSERT_EQ(0, mkdir(dir.file("sheets").c_str(), 0755));
        ASSERT_EQ(0, symlink("sheets/RSK01.TXT", dir.file("link.TXT").c_str()));
      }
      dir.write(setup.sheet, faulty);
    };
    // A run without a fault counts the calls.
    ScratchDir counting;
    lay_out(counting);
    const std::string log = counting.file(".calls");
    const Result clean = RunFailing(counting, "TOVA_CALL_LOG='" + log + "'", setup.args);
    ASSERT_EQ(0, clean.status) << clean.err;
    std::vector<std::pair<std::string, int>> calls;
    {
      std::istringstream in(ReadFile(log));
      std::string name;
      int count = 0;
      while (in >> name >> count) calls.push_back({name, count});
    }
    ASSERT_FALSE(calls.empty());
    for (const auto& [name, count] : calls) {
      for (int nth = 1; nth <= count; ++nth) {
        ++runs;
        const std::string what = std::string(setup.args) + ": " + name + " #" + std::to_string(nth);
        ScratchDir dir;
        lay_out(dir);
        const Result r = RunFailing(
            dir, "TOVA_FAIL_CALL=" + name + " TOVA_FAIL_AT=" + std::to_string(nth), setup.args);
        const std::string now = dir.read(setup.sheet);
        if (link) {
          struct stat st;
          ASSERT_EQ(0, lstat(dir.file("link.TXT").c_str(), &st)) << what;
          EXPECT_TRUE(S_ISLNK(st.st_mode)) << what << "\n" << r.out << r.err;
        }
        std::vector<std::string> known = {setup.sheet, link ? "sheets" : setup.sheet,
                                          link ? "link.TXT" : setup.sheet};
        if (r.status == 0 || (r.status == 2 && now == mended)) {
          EXPECT_EQ(mended, now) << what << "\n" << r.err;
          EXPECT_EQ(faulty, dir.read(setup.backup)) << what;
          EXPECT_NE(std::string::npos, r.out.find("[fixed]")) << what;
          if (r.status == 2) {
            EXPECT_NE(std::string::npos, r.err.find("is mended, but its folder")) << what << r.err;
          }
        } else {
          EXPECT_EQ(2, r.status) << what << "\n" << r.out << r.err;
          EXPECT_EQ(faulty, now) << what;
          EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << what << "\n" << r.out;
          EXPECT_EQ(0u, r.err.find("tova-check: ")) << what << "\n" << r.err;
          if (dir.read(setup.backup) == faulty) known.push_back(setup.backup);
        }
        known.push_back(setup.backup);
        for (const std::string& other : OtherNames(dir, known)) {
          EXPECT_NE(std::string::npos, r.err.find(other)) << what << ": " << other << " is left";
        }
        if (link) {
          for (const auto& f : std::filesystem::directory_iterator(dir.file("sheets"))) {
            const std::string name_left = f.path().filename().string();
            if (name_left != "RSK01.TXT") {
              EXPECT_NE(std::string::npos, r.err.find(name_left)) << what << ": " << name_left;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(runs, 20);
}

// Extended attributes that cannot be given: that is said, and without its access control
// list the new file's group bits are the list's entry for the owning group, never its wider
// mask.
TEST(TovaCheckFiles, WithoutItsAccessListTheGroupGainsNothing) {
  ScratchDir dir;
  dir.write("RSK01.TXT", FaultyExample());
  const std::string sheet = dir.file("RSK01.TXT");
  constexpr unsigned kAnyone = 0xffffffffu;
  // The owning group r, the mask rw: the mode's group bits show rw.
  const std::string acl =
      Acl({{0x01, 6, kAnyone}, {0x02, 6, 1234}, {0x04, 4, kAnyone}, {0x10, 6, kAnyone},
           {0x20, 0, kAnyone}});
  if (setxattr(sheet.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "this file system keeps no access control lists here";
  const Result r =
      RunFailing(dir, "TOVA_FAIL_CALL=fsetxattr TOVA_FAIL_AT=every", "--fix RSK01.TXT");
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_NE(std::string::npos,
            r.err.find("'RSK01.TXT' could not be given the original's extended attributes and "
                       "access control lists: system.posix_acl_access: Input/output error"))
      << r.err;
  for (const char* name : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    struct stat st;
    ASSERT_EQ(0, stat(dir.file(name).c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 07777) << name;
    EXPECT_EQ("(none)", Attribute(dir.file(name), "system.posix_acl_access")) << name;
  }
  EXPECT_EQ(WithLine(46, "30,40,30"), dir.read("RSK01.TXT"));
}
#endif  // TOVA_FAIL_CALL_LIBRARY

}  // namespace
}  // namespace tova
