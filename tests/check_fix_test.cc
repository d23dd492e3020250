// End-to-end tests of tova-check --fix: each fault whose mend is certain is mended in place, so
// that tova's report of the sheet is the example's again, and nothing but the faulty line
// changes; a mend that is not certain, a clean sheet and a failed write leave the file as it was.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

using test::ScratchDir;
using test::Sjis;

using Result = test::ProgramResult;
using test::RunProgram;
using test::ReportOf;
using test::WithLine;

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
