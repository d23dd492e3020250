// tova-check against sheets made from a seed (support/sheet_generator.h): the sheet the player
// meant first, then one mistake of a hand entry or of the mail, or an edit that tova reads as
// the meant sheet. For every class and a fixed set of seeds, --fix may write no mend after
// which tova's report is not the meant sheet's, and a harmless edit gets no finding and no
// mend. The classes that fail today are listed once, in support/mend_gaps.cc; a listed class
// whose cases all pass fails here until its entry is removed.

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "check/check_session.h"
#include "gtest/gtest.h"
#include "support/case_verdict.h"
#include "support/sheet_generator.h"
#include "test_util.h"

namespace tova {
namespace generator {

// A class shows by its name in the test's messages.
void PrintTo(const MistakeClass& cls, std::ostream* out) { *out << cls.name; }

namespace {

// Seeds 1 to 100 of every class; a longer hunt sets TOVA_GENERATOR_SEEDS to more.
uint64_t Seeds() {
  const char* more = std::getenv("TOVA_GENERATOR_SEEDS");
  const uint64_t n = more ? std::strtoull(more, nullptr, 10) : 0;
  return n > 0 ? n : 100;
}

CheckSession& Session() {
  static CheckSession session;
  return session;
}

std::string CaseText(const std::string& cls, uint64_t seed, const GeneratedCase& c,
                     const Verdict& v) {
  std::string text = "  " + cls + " seed " + std::to_string(seed) + ": " + c.where + "\n";
  text += "   arrived:\n" + changed_lines(c.intended, c.faulty);
  if (v.changed) text += "   mended:\n" + changed_lines(c.faulty, v.mended);
  if (!v.first_finding.empty()) text += "   first finding: " + v.first_finding + "\n";
  if (v.changed && !v.to_intent) {
    text += report_difference(report_of(c.intended), report_of(v.mended));
  }
  return text;
}

class MendGeneratorTest : public testing::TestWithParam<MistakeClass> {};

TEST_P(MendGeneratorTest, MendsGiveTheMeantReportAndHarmlessEditsStayQuiet) {
  const MistakeClass& cls = GetParam();
  const KnownGap* gap = known_gap(cls.name);
  std::vector<uint64_t> seeds;
  for (uint64_t seed = 1; seed <= Seeds(); ++seed) seeds.push_back(seed);
  // A gap's own example is judged with the rest, so that it cannot pass unnoticed.
  if (gap && gap->seed > Seeds()) seeds.push_back(gap->seed);
  int cases = 0, found = 0, mended = 0, partly = 0, left = 0, wrong = 0, harmless_findings = 0;
  int no_place = 0;
  std::vector<std::string> wrong_cases, quiet_cases;  // the first three of each
  for (uint64_t seed : seeds) {
    GeneratedCase c;
    if (!make_case(cls.name, seed, &c)) {
      ++no_place;
      continue;
    }
    ++cases;
    const Verdict v = verdict_of(Session(), c);
    found += v.findings > 0;
    if (wrong_mend(v)) {
      ++wrong;
      if (wrong_cases.size() < 3) wrong_cases.push_back(CaseText(cls.name, seed, c, v));
    } else if (v.to_part) {
      ++partly;
    } else if (v.changed) {
      ++mended;
    } else {
      ++left;
    }
    if (cls.harmless && (v.findings > 0 || v.changed)) {
      ++harmless_findings;
      if (quiet_cases.size() < 3) quiet_cases.push_back(CaseText(cls.name, seed, c, v));
    }
  }
  std::printf(
      "%-28s cases %3d  found %3d  mended to the intent %3d  partly %3d  left %3d  "
      "wrong %3d  harmless findings %3d\n",
      cls.name, cases, found, mended, partly, left, wrong, harmless_findings);
  // The generator finds a place for most seeds, or the class tests nothing.
  EXPECT_GE(cases, static_cast<int>(seeds.size()) / 2)
      << cls.name << ": no place on " << no_place << " seeds";
  if (gap) {
    const std::vector<std::string>& shown = gap->wrong_mends ? wrong_cases : quiet_cases;
    std::printf("  known gap: %s\n%s", gap->what, shown.empty() ? "" : shown[0].c_str());
  }
  std::string all_wrong, all_quiet;
  for (const std::string& text : wrong_cases) all_wrong += text;
  for (const std::string& text : quiet_cases) all_quiet += text;
  if (gap && gap->wrong_mends) {
    EXPECT_GT(wrong, 0) << cls.name << " now passes: remove the gap (wrong mends)";
  } else {
    EXPECT_EQ(wrong, 0) << cls.name << ": mends whose report is not the meant one\n" << all_wrong;
  }
  if (gap && gap->harmless_findings) {
    EXPECT_GT(harmless_findings, 0)
        << cls.name << " now passes: remove the gap (harmless findings)";
  } else {
    EXPECT_EQ(harmless_findings, 0) << cls.name << ": findings on a harmless edit\n" << all_quiet;
  }
}

std::string ClassName(const testing::TestParamInfo<MistakeClass>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += (*p == '-') ? '_' : *p;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Classes, MendGeneratorTest, testing::ValuesIn(mistake_classes()),
                         ClassName);

// Every gap names a class the generator makes.
TEST(MendGeneratorGaps, NameClassesOfTheGenerator) {
  for (const KnownGap& gap : known_gaps()) {
    bool known = false;
    for (const MistakeClass& cls : mistake_classes())
      known = known || gap.class_name == std::string(cls.name);
    EXPECT_TRUE(known) << gap.class_name;
    EXPECT_TRUE(gap.wrong_mends || gap.harmless_findings) << gap.class_name;
  }
}

// The generator's own promise: the same seed gives the same sheets, a mistake changes tova's
// report and a harmless edit keeps it.
TEST(SheetGenerator, CasesAreWhatTheirClassSays) {
  for (const MistakeClass& cls : mistake_classes()) {
    for (uint64_t seed = 1; seed <= 5; ++seed) {
      GeneratedCase a, b;
      if (!make_case(cls.name, seed, &a)) continue;
      ASSERT_TRUE(make_case(cls.name, seed, &b));
      EXPECT_EQ(a.faulty, b.faulty) << cls.name << " seed " << seed;
      EXPECT_EQ(report_of(a.faulty) == report_of(a.intended), cls.harmless)
          << cls.name << " seed " << seed << ": " << a.where;
      EXPECT_EQ(a.intended, intended_sheet(seed)) << cls.name << " seed " << seed;
    }
  }
}

// The judge's report is tova's: the real program run on the meant sheet and on the sheet as it
// arrived writes the same START.txt exactly when the judge's reports of the two are the same.
TEST(SheetGenerator, JudgesAsTheProgramReports) {
  for (const MistakeClass& cls : mistake_classes()) {
    GeneratedCase c;
    ASSERT_TRUE(make_case(cls.name, 3, &c)) << cls.name;
    test::ScratchDir meant_dir, arrived_dir;
    meant_dir.write("RSK01.TXT", c.intended);
    arrived_dir.write("RSK01.TXT", c.faulty);
    ASSERT_EQ(test::RunProgram(meant_dir, TOVA_BINARY, {"RSK01.TXT", "/w"}).status, 0);
    ASSERT_EQ(test::RunProgram(arrived_dir, TOVA_BINARY, {"RSK01.TXT", "/w"}).status, 0);
    const std::string meant = meant_dir.read("START.txt");
    ASSERT_NE(meant.find(report_of(c.intended).substr(0, 40)), std::string::npos) << cls.name;
    EXPECT_EQ(meant == arrived_dir.read("START.txt"), cls.harmless) << cls.name << ": " << c.where;
  }
}

}  // namespace
}  // namespace generator
}  // namespace tova
