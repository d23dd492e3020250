// In-process tests of tova-check's run on files served from memory (tests/fake_check_files.h),
// the output kept in strings: what the run reports of each mend, of names, of what lies beyond
// the read limit, without the converter, on a full standard output and when a reading throws.

#include "check/check_run.h"

#include <new>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/sheet_file.h"
#include "fake_check_files.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ExampleLines;
using test::FakeFiles;
using test::FaultySheet;
using test::Join;
using test::Outcome;
using test::RunCheck;
using test::SheetFacts;
using test::Step;
using test::step_name;

// A value fault below a line fault (or in a sheet saved in another encoding) is mended in the
// round after the line fault's mend; each mend is reported fixed at its place in the file as
// it was read, in the text and in the JSON.
TEST(CheckRun, EveryMendOfEveryRoundIsReportedAtItsPlaceInTheFile) {
  std::vector<std::string> blank = ExampleLines();
  blank[46] = test::Sjis("30,４０,30") + "\r\n";
  blank.insert(blank.begin() + 13, "\r\n");
  std::vector<std::string> split = ExampleLines();
  split[46] = test::Sjis("30,４０,30") + "\r\n";
  const std::string pilot = split[4];
  split[4] = pilot.substr(0, pilot.find(",3,") + 1) + "\r\n";
  split.insert(split.begin() + 5, pilot.substr(pilot.find(",3,") + 1));
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> places;  // "LINE:COLUMN: CODE", each fixed
  } kCases[] = {
      {"an extra blank line", Join(blank), {"14:1: extra-line", "48:4: fullwidth-digits"}},
      {"a line broken in two", Join(split), {"5:24: split-line", "48:4: fullwidth-digits"}},
      {"a sheet saved as UTF-8",
       test::Utf8(FaultySheet()),
       {"1:1: utf8-sheet", "47:4: fullwidth-digits"}},
  };
  for (const auto& c : kCases) {
    FakeFiles files;
    files.put("RSK01.TXT", c.bytes, SheetFacts());
    const Outcome r = RunCheck(files, {"--fix", "--no-backup", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(Join(ExampleLines()), files.file("RSK01.TXT").bytes) << c.what;
    std::string expected;
    for (const std::string& place : c.places) expected += "RSK01.TXT:" + place + " [fixed]\n";
    std::string printed;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = r.out.substr(at, end - at);
      const size_t code_end = line.find(' ', line.find(": ") + 2);
      printed +=
          line.substr(0, code_end) +
          (line.size() > 8 && line.substr(line.size() - 8) == " [fixed]" ? " [fixed]\n" : "\n");
    }
    EXPECT_EQ(expected, printed) << c.what << "\n" << r.out;
    // The same run in JSON: each fixed, at the same place.
    files.put("RSK01.TXT", c.bytes, SheetFacts());
    const Outcome j = RunCheck(files, {"--fix", "--no-backup", "--json", "RSK01.TXT"});
    std::string places;
    const nlohmann::json json = nlohmann::json::parse(j.out);
    for (const auto& f : json["findings"]) {
      EXPECT_EQ(true, f["fixed"]) << c.what << f;
      EXPECT_EQ(true, f["fixable"]) << c.what << f;
      places += "RSK01.TXT:" + std::to_string(f["line"].get<int>()) + ":" +
                std::to_string(f["column"].get<int>()) + ": " + f["code"].get<std::string>() +
                " [fixed]\n";
    }
    EXPECT_EQ(expected, places) << c.what;
  }
}

// A name with a control byte is shown quoted as $'...', a backslash in it doubled: a real
// newline and a backslash with an n never look the same.
TEST(CheckRun, NamesWithControlBytesAreShownUnmistakably) {
  static const struct {
    const char* name;
    const char* shown;
  } kNames[] = {
      {"a\nb.TXT", "$'a\\nb.TXT'"},
      {"a\\nb.TXT", "a\\nb.TXT"},
      {"it's\t\\.TXT", "$'it\\'s\\t\\\\.TXT'"},
      {"RSK01.TXT", "RSK01.TXT"},
  };
  for (const auto& n : kNames) {
    FakeFiles files;
    files.put(n.name, FaultySheet(), SheetFacts());
    const Outcome r = RunCheck(files, {n.name});
    EXPECT_EQ(1, r.status) << n.name;
    EXPECT_EQ(0u, r.out.find(std::string(n.shown) + ":47:4: fullwidth-digits ")) << n.name << "\n"
                                                                                << r.out;
  }
  // A trail byte 0x5C is part of its character, not a backslash.
  FakeFiles files;
  const std::string so = test::Sjis("ソ") + "\n";
  files.put(so, FaultySheet(), SheetFacts());
  const Outcome r = RunCheck(files, {so});
  EXPECT_EQ(0u, r.out.find("$'ソ\\n':47:4: ")) << r.out;
}

TEST(CheckRun, WhatLiesBeyondTheReadLimitIsOneFindingAndBlocksTheMends) {
  // Lines that go on past the limit, after the sheet.
  std::string tail;
  while (tail.size() < kSheetReadLimit + 5000 - FaultySheet().size())
    tail += std::string(99, 'x') + '\n';
  tail.resize(kSheetReadLimit + 5000 - FaultySheet().size());
  static const struct {
    FileKind kind;
    unsigned long long more;  // the stream goes on after the file's bytes
    const char* says;
  } kCases[] = {
      {FileKind::kRegular, 0, "the file goes on after the sheet: 5000 bytes after the first"},
      {FileKind::kFifo, 65536,
       "the file goes on after the sheet: at least 70536 bytes after the first"},
  };
  for (const auto& c : kCases) {
    FileFacts facts = SheetFacts();
    facts.kind = c.kind;
    FakeFiles files;
    files.put("RSK01.TXT", FaultySheet() + tail, facts);
    if (c.more > 0) files.go_on("RSK01.TXT", c.more);
    const Outcome r =
        RunCheck(files, {c.kind == FileKind::kRegular ? "--fix" : "--diff", "RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.says << r.err;
    EXPECT_EQ(0, files.creates());
    if (c.kind == FileKind::kRegular) {
      EXPECT_NE(std::string::npos, r.out.find(c.says)) << r.out;
      EXPECT_NE(std::string::npos, r.out.find("file-too-long")) << r.out;
      EXPECT_NE(std::string::npos,
                r.out.find("[not mended: tova-check mends only a file it has read to its end]"));
      EXPECT_EQ(std::string::npos, r.out.find("[fixed]"));
    } else {
      EXPECT_EQ("", r.out);  // --fix would change nothing
    }
    const Outcome j = RunCheck(files, {"--json", "RSK01.TXT"});
    const nlohmann::json last = nlohmann::json::parse(j.out)["findings"].back();
    EXPECT_EQ("file-too-long", last["code"]);
    EXPECT_NE(std::string::npos, last["message"].get<std::string>().find(c.says)) << last;
  }
}

TEST(CheckRun, WithoutTheConverterNothingIsCheckedAndThatIsSaid) {
  FakeFiles files;
  files.put("RSK01.TXT", FaultySheet(), SheetFacts());
  set_sjis_converter_missing(true);
  const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
  set_sjis_converter_missing(false);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(
      "tova-check: cannot convert between Shift-JIS and UTF-8: the system's iconv has no CP932 "
      "converter (on glibc systems it comes with the gconv modules)\n",
      r.err);
  EXPECT_EQ(0, files.reads());
  // A converter that fails to open for another reason: that reason.
  set_sjis_converter_error("Too many open files");
  const Outcome e = RunCheck(files, {"RSK01.TXT"});
  set_sjis_converter_error("");
  EXPECT_EQ(2, e.status);
  EXPECT_EQ(
      "tova-check: cannot open the converter between Shift-JIS and UTF-8: Too many open "
      "files\n",
      e.err);
  EXPECT_EQ(0, files.reads());
}

// Standard output that cannot be written: said on standard error, and the status is 2.
class FullOutput : public StringOutput {
 public:
  bool finish(std::string* why) override {
    *why = "No space left on device";
    return false;
  }
};

TEST(CheckRun, AFailedWriteToStandardOutputGivesTwo) {
  FakeFiles files;
  files.put("RSK01.TXT", Join(ExampleLines()), SheetFacts());
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"RSK01.TXT"}, {"--help"}, {"--list-rules"}}) {
    std::vector<EntryName> words;
    for (const std::string& a : args) words.push_back({a, a});
    FullOutput output;
    EXPECT_EQ(2, run_check(words, files, output)) << args[0];
    EXPECT_EQ("tova-check: cannot write to standard output: No space left on device\n",
              output.err_text())
        << args[0];
  }
}

TEST(CheckRun, TheReadingsRuleIsListed) {
  FakeFiles files;
  const Outcome r = RunCheck(files, {"--list-rules"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("\nreading:\n  file-too-long         the file goes on"))
      << r.out;
}

// Files whose reading throws: the run says so and gives 2, whatever is thrown.
class ThrowingFiles : public FakeFiles {
 public:
  explicit ThrowingFiles(int what) : what_(what) {}
  bool read(const std::string&, const FileFacts&, size_t, std::string*, Unread*,
            std::string*) override {
    if (what_ == 0) throw std::out_of_range("basic_string::compare");
    if (what_ == 1) throw std::bad_alloc();
    throw 42;
  }

 private:
  int what_;
};

TEST(CheckRun, NoExceptionEscapes) {
  static const char* const kSays[] = {"tova-check: internal error: basic_string::compare\n",
                                      "tova-check: out of memory\n",
                                      "tova-check: internal error\n"};
  for (int what = 0; what < 3; ++what) {
    ThrowingFiles files(what);
    files.put("RSK01.TXT", FaultySheet(), SheetFacts());
    const Outcome r = RunCheck(files, {"RSK01.TXT"});
    EXPECT_EQ(2, r.status) << what;
    EXPECT_EQ(kSays[what], r.err);
  }
}

}  // namespace
}  // namespace tova
