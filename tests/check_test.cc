// End-to-end tests of tova-check: small entries that each carry one fault, the clean
// example, the JSON output against what tova prints for the same entry, and the command line.

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ReadFile;
using test::ScratchDir;
using test::Sjis;

using Result = test::ProgramResult;
using test::RunProgram;

// The clean example's lines (Shift-JIS, each with its CR LF).
std::vector<std::string> ExampleLines() {
  const std::string text = ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT");
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end + 1 - start));
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

TEST(TovaCheck, CleanExampleHasNoFindings) {
  ScratchDir dir;
  dir.write("RSK01.TXT", Join(ExampleLines()));
  const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
  EXPECT_EQ(0, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ("", r.err);
}

TEST(TovaCheck, EachFaultIsFoundAtItsLine) {
  static const struct {
    int entry_line;           // the example line that is replaced (0-based)
    std::string replacement;  // UTF-8, without line end
    std::string finding;      // UTF-8: "LINE: message"
  } kCases[] = {
      {0, "5000",
       "1: the money line holds one number only: cash reads as 0 (write machine value and cash as "
       "5000,300)"},
      {0, "\"5000\",300",
       "1: the money line 「\"5000\",300\\n」 does not begin with a number: machine value and cash "
       "read as 0 (write them as 5000,300)"},
      {1, "\"あいうえおかきくけこさしすせそ\"",
       "2: the owner 「あいうえおかきくけこさしすせそ」 is 30 bytes, longer than 24: the sheet "
       "shows 「あいうえおかきくけこさし」"},
      {1, "\"あいうえおかきくけこさしすせそ\"",
       "2: the owner 「あいうえおかきくけこさしすせそ」 is 30 bytes, longer than 14: the roster "
       "shows 「あいうえおかき」"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3,,2,1,7,12,4",
       "5: pilot line: value 5 (evasion modifier) is empty: tova skips empty values, so the values "
       "after it move one place forward"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,7",
       "5: pilot line: 7 of its 9 values; missing (read as empty or 0): battles, machines "
       "destroyed"},
      {4, "\"ジョン・ドゥ\",20,\"男\",3,2,1,13,12,4",
       "5: wins (13) are more than battles (12): the sheet shows -4 losses and a win rate of "
       "108.33%"},
      {4, "\"ジョン・ドゥ\",\"20\",\"男\",3,2,1,7,12,4",
       "5: the roster reads this line by its double quotes and shows 戦 7, 勝 1, 脱 2, 壊 12 where "
       "the sheet has 12, 7, 1, 4: put the pilot name and value 3 in double quotes and value 2 "
       "without them"},
      {6, "紋章《★》〔12〕［３］借金：１０００Ｃｒ",
       "7: the kills 「12」 are in half-width digits, which read as 0: write them in full-width "
       "digits (０ to ９)"},
      {6, "紋章〔１２〕［３］", "7: no 《》 pair: the emblem read as empty"},
      {6, "《★》〔１２〕［３］",
       "7: the line begins with 《: tova skips it and reads the emblem behind the next 《"},
      {6, "紋章《★》〔１２〕［３",
       "7: ［ without ］ behind it: the draws runs to the end of the line"},
      {7, "出現位置［Ａ３］敵指定［赤い彗星］",
       "8: 「敵指定［」 is not read: the enemy designation is marked 敵［ (without 指定)"},
      {7, "出現位置Ａ３］",
       "8: 「出現位置」 is not followed by ［: the appearance position is not read (write "
       "出現位置［…］)"},
      {7, "敵［あいうえおかきくけこさしすせそたちつてとなにぬ］",
       "8: the enemy designation 「あいうえおかきくけこさしすせそたちつてとなにぬ」 is longer than "
       "its 43 bytes: tova takes 「あいうえおかきくけこさしすせそたちつてとなに\\x82」"},
      {8, "\"ライトフレーム・カスタム改良型\",5",
       "9: the frame 「ライトフレーム・カスタム改良型」 is 30 bytes, longer than 24: the sheet "
       "shows 「ライトフレーム・カスタム」"},
      {9, std::string(300, 'x'),
       "10: line is 300 bytes long, more than 268: tova reads it as 2 entry lines, so every later "
       "line moves down by 1"},
      {14, "\"広域センサー\",0,0,2,1,LC",
       "15: the sensor type 「LC」 is not recognised: only \"LC\" or \"WC\", in double quotes and "
       "upper case, give the sensor attack 10 (it stays 2)"},
      {17, "\"ビームライフル\",\"右手\",\"射撃\",12,1,40,6,7,8,9,9,8,7,6",
       "18: weapon slot 1: hit value 1 is 40, outside 0 to 35: its code shows 「`」"},  // 40 + hit
                                                                                        // bonus 1 +
                                                                                        // 55,
      {10, "\"標準ＣＯＭ\",4,0,\"戦術\",\"\",\"ＭＤ３型\",0,2,3",
       "11: COM line: value 5 (プロコマ) is empty: tova skips empty values, so the values after it "
       "move one place forward"},
      {13, "\"複合装甲\",2,3,1,1",
       "14: armour line: 5 of its 7 values; missing (read as empty or 0): right leg, left leg"},
      {19, "1,0,0,2,,5,1,12,1500,10",
       "20: weapon slot 1 (third line): value 5 (誘爆) is empty: tova skips empty values, so the "
       "values after it move one place forward"},
      {51, "120", "52: reaction line: 1 of its 2 values; missing (read as empty or 0): mobility"},
      {58, "\"整備\",\"佐藤整備士\"",
       "59: mechanic line: 2 of its 3 values; missing (read as empty or 0): ＭＴＬ"},
      {46, "30,40,40",
       "47: the stance percentages add up to 110, not 100 (防御 30, 移動 40, 静止 40)"},
      {47, "1,10,0,2,0,0", "48: the TR figure of weapon slot 2, 「10」, has more than one digit"},
  };
  for (const auto& c : kCases) {
    ScratchDir dir;
    std::vector<std::string> lines = ExampleLines();
    lines[c.entry_line] = Sjis(c.replacement) + "\r\n";
    dir.write("RSK01.TXT", Join(lines));
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {"RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.finding;
    EXPECT_NE(std::string::npos, r.out.find("RSK01.TXT:" + c.finding + "\n"))
        << "expected: " << c.finding << "\nfound:\n"
        << r.out;
  }
}

TEST(TovaCheck, FileLevelFaults) {
  ScratchDir dir;
  std::vector<std::string> lines = ExampleLines();
  dir.write("header.txt", Sjis("機体返却申請\r\n返却日\r\n") + Join(lines));
  dir.write("short.txt", Join(std::vector<std::string>(lines.begin(), lines.begin() + 40)));
  std::vector<std::string> with_nul = lines;
  with_nul[1] = std::string("\"ab\0cd\"\r\n", 9);
  dir.write("nul.txt", Join(with_nul));
  std::vector<std::string> with_lead = lines;
  with_lead[49] = Sjis("\"青") + "\x81\r\n";
  dir.write("lead.txt", Join(with_lead));
  dir.write("mark.txt", Join(std::vector<std::string>(lines.begin(), lines.begin() + 30)) + "\x1a" +
                            Join(std::vector<std::string>(lines.begin() + 30, lines.end())));
  dir.write("long.txt", Join(lines) + "extra line\r\n");

  static const struct {
    const char* file;
    const char* finding;
  } kCases[] = {
      {"header.txt",
       "1: header found (機体返却): the first 2 lines are dropped and the entry begins at line 3"},
      {"short.txt", "41: the entry has 40 lines, 59 expected: its lines from 41 on read as empty"},
      {"nul.txt", "2: NUL byte at column 4: tova reads the line only up to it"},
      {"lead.txt",
       "50: lone first byte 0x81 of a double-byte character at column 4: it takes the newline with "
       "it, so the line's last value runs on"},
      {"mark.txt",
       "31: 0x1A (end of file mark) at byte 821 ends the text: the 369 bytes after it are not "
       "read"},
      {"long.txt", "60: the file goes on after the entry's 59 lines: the rest is not read"},
  };
  for (const auto& c : kCases) {
    const Result r = RunProgram(dir, TOVA_CHECK_BINARY, {c.file});
    EXPECT_EQ(1, r.status) << c.file;
    EXPECT_NE(std::string::npos, r.out.find(c.file + std::string(":") + c.finding + "\n"))
        << "expected: " << c.finding << "\nfound:\n"
        << r.out;
  }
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
  lines[0] = "5000\r\n";
  dir.write("山田.TXT", Join(lines));
  Result r = test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"山田.TXT"});
  EXPECT_EQ(1, r.status);
  EXPECT_EQ(0u, r.out.find("山田.TXT:1: ")) << r.out;
  r = test::RunInLocale(dir, "C.UTF-8", TOVA_CHECK_BINARY, {"--json", "山田.TXT"});
  const nlohmann::json json = nlohmann::json::parse(r.out);
  EXPECT_EQ("山田.TXT", json["file"]);
  EXPECT_EQ("山田.TXT", json["figures"]["file_label"]);
}

}  // namespace
}  // namespace tova
