// Lines indented alike are one cause: tova-check names every line that tova misreads for the
// indentation and mends them all or none. Each sheet below is an example sheet with some of
// its lines indented; the real tova-check --fix mends it in a scratch directory and the real
// tova reads it: either the file is left as it was, every finding saying why, or tova's
// report of it is the report of the example, byte for byte. The certainty check is then
// given partial mends of an indented sheet (the mends of some lines only, as a finder that
// missed lines would give them) and must make none of them.

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/mend_certainty.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ScratchDir;

// The example's lines without their CR LF.
std::vector<std::string> Texts(const std::string& example) {
  std::vector<std::string> texts;
  for (std::string line : test::LinesOf(test::Example(example))) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    texts.push_back(line);
  }
  return texts;
}

// The example with indent put before the lines (from 0) that pick chooses, empty lines left.
template <typename Pick>
std::string Indented(const std::string& example, const std::string& indent, Pick pick) {
  std::string bytes;
  const std::vector<std::string> texts = Texts(example);
  for (size_t i = 0; i < texts.size(); ++i) {
    const bool put = !texts[i].empty() && pick(i, texts[i]);
    bytes += (put ? indent : "") + texts[i] + "\r\n";
  }
  return bytes;
}

std::string TovaReport(const std::string& bytes, const std::string& name) {
  ScratchDir dir;
  dir.write(name, bytes);
  test::RunProgram(dir, TOVA_BINARY, {name, "/w"});
  return dir.read("START.txt");
}

enum Outcome { kLeft, kMended };

struct Case {
  const char* what;
  const char* example;
  std::string bytes;
  Outcome outcome;
  std::vector<int> lines;  // file lines (from 1) that must be named
};

std::vector<Case> Cases() {
  const std::string tab = "\t";
  const std::string blank = test::Sjis("　");
  auto all = [](size_t, const std::string&) { return true; };
  auto quoted = [](size_t, const std::string& t) { return t[0] == '"'; };
  auto names = [](size_t i, const std::string&) { return i == 1 || i == 49; };
  auto some = [](size_t i, const std::string&) { return i == 4 || i == 10 || i == 49; };
  return {
      {"every line behind a tab", "RSK01.TXT", Indented("RSK01.TXT", tab, all), kMended,
       {2, 5, 9, 11, 50, 59}},
      {"every line behind two blanks", "RSK01.TXT", Indented("RSK01.TXT", "  ", all), kMended,
       {2, 5, 50}},
      {"every line behind a full-width blank", "RSK01.TXT", Indented("RSK01.TXT", blank, all),
       kMended, {2, 5, 47, 52}},
      {"the lines that begin with a quote behind a tab", "RSK01.TXT",
       Indented("RSK01.TXT", tab, quoted), kMended, {2, 5, 50}},
      {"the owner and the machine name behind a tab", "RSK01.TXT",
       Indented("RSK01.TXT", tab, names), kMended, {2, 50}},
      {"the pilot, COM and machine name lines behind a blank", "RSK01.TXT",
       Indented("RSK01.TXT", " ", some), kMended, {5, 11, 50}},
      // The COM line of this example keeps a fault of its own once its tab is gone, so its
      // mend is not certain, and the other lines indented alike are not mended either.
      {"every line of E03 behind a tab", "E03.TXT", Indented("E03.TXT", tab, all), kLeft,
       {2, 5, 11, 50}},
  };
}

TEST(IndentedAlike, AreNamedOnEveryLineAndMendedAllOrNone) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    dir.write(c.example, c.bytes);
    const test::ProgramResult fix =
        test::RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", c.example});
    for (int line : c.lines) {
      const std::string at = std::string(c.example) + ":" + std::to_string(line) + ":1: ";
      EXPECT_NE(std::string::npos, fix.out.find(at + "indented-line")) << line << "\n" << fix.out;
    }
    const std::string after = dir.read(c.example);
    if (c.outcome == kLeft) {
      EXPECT_TRUE(after == c.bytes) << fix.out;
      EXPECT_NE(std::string::npos, fix.out.find("lines indented alike are mended all or none"))
          << fix.out;
      for (const std::string& line : test::LinesOf(fix.out)) {
        EXPECT_NE(std::string::npos, line.find("[not mended: ")) << line;
      }
    } else {
      EXPECT_TRUE(TovaReport(after, c.example) ==
                  TovaReport(test::Example(c.example), c.example))
          << fix.out;
    }
  }
}

// Partial mends of a sheet indented as a whole: the findings of some indented lines taken
// out before the certainty check, or marked as not to be mended, as a finder that missed them
// or a check that dropped them would leave them. Every other mend of the indentation must
// fall with them: made alone, each would be right on its own line and the sheet read wrong.
TEST(IndentedAlike, APartialMendOfLinesIndentedAlikeIsNotMade) {
  struct Partial {
    const char* what;
    std::vector<int> missed;   // lines whose finding is taken out
    std::vector<int> dropped;  // lines whose mend is marked as not to be made
    const char* why;
  };
  const Partial partials[] = {
      {"the owner and the machine name missed", {2, 50}, {}, "tova misreads it, but it is not"},
      {"the owner missed", {2}, {}, "line 2 is indented alike and tova misreads it"},
      {"a weapon slot missed", {26}, {}, "line 26 is indented alike and tova misreads it"},
      {"the mechanic missed", {59}, {}, "line 59 is indented alike and tova misreads it"},
      {"the COM mend dropped", {}, {11}, "line 11 is indented alike and tova misreads it"},
      {"the pilot and the amplifier dropped", {}, {5, 49}, "is indented alike and tova"},
  };
  for (const char* indent : {"\t", "  "}) {
    const std::string bytes =
        Indented("RSK01.TXT", indent, [](size_t, const std::string&) { return true; });
    CheckSession session;
    const EntryCheck whole = found_entry_check(session, bytes, "RSK01.TXT");
    for (const Partial& p : partials) {
      SCOPED_TRACE(std::string(p.what) + ", indented with \"" + indent + "\"");
      EntryCheck check = whole;
      check.findings.clear();
      int mends = 0;
      for (Finding f : whole.findings) {
        auto in = [&](const std::vector<int>& lines) {
          for (int line : lines) {
            if (line == f.line) return true;
          }
          return false;
        };
        if (in(p.missed)) continue;
        if (in(p.dropped)) {
          f.fixable = false;
          f.why_not = "dropped";
        }
        mends += f.fixable ? 1 : 0;
        check.findings.push_back(f);
      }
      ASSERT_GT(mends, 3);
      keep_certain_mends(session, bytes, "RSK01.TXT", &check);
      for (const Finding& f : check.findings) {
        EXPECT_FALSE(f.fixable) << f.line << ": " << f.message;
        if (f.why_not != "dropped") {
          EXPECT_NE(std::string::npos, f.why_not.find(p.why)) << f.line << ": " << f.why_not;
        }
      }
    }
    // The whole cause found: every mend is made, and the sheet is the example.
    EntryCheck check = whole;
    keep_certain_mends(session, bytes, "RSK01.TXT", &check);
    for (const Finding& f : check.findings) {
      EXPECT_TRUE(f.fixable) << f.line << ": " << f.why_not;
    }
  }
}

}  // namespace
}  // namespace tova
