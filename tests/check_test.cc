// End-to-end tests of tova-check: small entries that each carry one fault, the clean
// example, the JSON output against what tova prints for the same entry, and the command line.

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

using test::LinesOf;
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

TEST(TovaCheck, ExamplesGiveOnlyTheUnquotedSensorType) {
  ScratchDir dir;
  for (const char* name : {"RSK01.TXT", "HEN02.TXT", "E03.TXT"}) {
    dir.write(name, ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/" + name));
  }
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT", "HEN02.TXT", "E03.TXT", "/w"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(std::vector<std::string>{}, PlacesIn(r.out, "RSK01.TXT"));
  EXPECT_EQ(std::vector<std::string>{}, PlacesIn(r.out, "HEN02.TXT"));
  EXPECT_EQ(std::vector<std::string>{"15:24: sensor-type"}, PlacesIn(r.out, "E03.TXT")) << r.out;
  EXPECT_EQ(0u, r.out.find("E03.TXT:15:24: sensor-type the sensor type 「LC」 is not recognised"));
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
