// The runner of the blind tables (blind_table.h): loads a folder's cases.json, runs the real
// programs on each case and judges the outcome by the report tova writes.

#include "blind_table.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace test {
namespace {

struct Finding {
  int line = 0;
  std::string code;
};

struct BlindCase {
  std::string id;
  std::string file;   // the sheet as sent, under the table's folder
  std::string meant;  // the sheet the player meant, under the table's folder
  std::string run_as; // the name both are checked and reported under (the report shows it)
  std::string klass;  // fault, structure, harmless, contradiction, mail-exact or mail-lost
  std::vector<int> lines;          // the file lines (from 1) of the fault
  std::vector<std::string> codes;  // codes that name the cause; empty: any code
  std::string desc;
  std::string gap;  // what tova-check does today when the row fails; empty: it passes
};

std::vector<BlindCase> LoadCases(const std::string& dir) {
  const nlohmann::json table = nlohmann::json::parse(ReadFile(dir + "cases.json"));
  std::vector<BlindCase> cases;
  for (const nlohmann::json& row : table) {
    BlindCase c;
    c.id = row.at("id");
    c.file = row.at("file");
    c.meant = row.at("meant");
    c.run_as = row.at("run_as");
    c.klass = row.at("class");
    c.lines = row.at("lines").get<std::vector<int>>();
    if (row.contains("codes")) c.codes = row.at("codes").get<std::vector<std::string>>();
    c.desc = row.at("desc");
    if (row.contains("gap")) c.gap = row.at("gap");
    cases.push_back(c);
  }
  return cases;
}

// The report tova writes for bytes saved as name.
std::string ReportOf(const std::string& bytes, const std::string& name) {
  ScratchDir dir;
  dir.write(name, bytes);
  RunProgram(dir, TOVA_BINARY, {name, "/w"});
  return dir.read("START.txt");
}

// tova-check's findings on bytes saved as name; fails the test when its JSON cannot be read.
std::vector<Finding> FindingsOf(const std::string& bytes, const std::string& name) {
  ScratchDir dir;
  dir.write(name, bytes);
  const test::ProgramResult run = RunProgram(dir, TOVA_CHECK_BINARY, {"--json", name});
  std::vector<Finding> findings;
  const std::string first = run.out.substr(0, run.out.find('\n'));
  const nlohmann::json result = nlohmann::json::parse(first, nullptr, false);
  if (result.is_discarded() || !result.contains("findings")) {
    ADD_FAILURE() << "tova-check --json gave no result: " << run.out << run.err;
    return findings;
  }
  for (const nlohmann::json& f : result.at("findings")) {
    findings.push_back({f.at("line").get<int>(), f.at("code").get<std::string>()});
  }
  return findings;
}

// What --fix leaves of bytes saved as name.
std::string MendedBy(const std::string& bytes, const std::string& name) {
  ScratchDir dir;
  dir.write(name, bytes);
  RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", name});
  return dir.read(name);
}

enum class Mend { kNone, kToIntent, kWrong };

struct Outcome {
  bool found = false;  // harmless: quiet
  Mend mend = Mend::kNone;
  std::string findings;  // as "line:code ..." for messages
};

bool Contains(const std::vector<int>& lines, int line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

Outcome Judge(const BlindCase& c, const std::string& sheet, const std::string& meant_report,
              const std::vector<Finding>& meant_findings) {
  Outcome outcome;
  const std::vector<Finding> findings = FindingsOf(sheet, c.run_as);
  std::ostringstream shown;
  for (const Finding& f : findings) shown << f.line << ":" << f.code << " ";
  outcome.findings = shown.str();
  if (c.klass == "harmless") {
    // Quiet: no code more often than on the meant sheet (a header moves the lines, so the
    // lines are not compared).
    std::map<std::string, int> left;
    for (const Finding& f : meant_findings) ++left[f.code];
    outcome.found = true;
    for (const Finding& f : findings) {
      if (--left[f.code] < 0) outcome.found = false;
    }
  } else {
    std::set<std::pair<int, std::string>> meant_has;
    for (const Finding& f : meant_findings) meant_has.insert({f.line, f.code});
    for (const Finding& f : findings) {
      const bool named = c.codes.empty() || std::find(c.codes.begin(), c.codes.end(),
                                                      f.code) != c.codes.end();
      if (Contains(c.lines, f.line) && named && !meant_has.count({f.line, f.code})) {
        outcome.found = true;
      }
    }
  }
  const std::string mended = MendedBy(sheet, c.run_as);
  if (mended != sheet) {
    outcome.mend = ReportOf(mended, c.run_as) == meant_report ? Mend::kToIntent : Mend::kWrong;
  }
  return outcome;
}

struct Figures {
  int cases = 0;
  int found = 0;
  int to_intent = 0;
  int wrong = 0;
  int unmended = 0;
  int gaps = 0;
};

const std::vector<std::string>& Classes() {
  static const std::vector<std::string> classes = {
      "fault", "structure", "harmless", "contradiction", "mail-exact", "mail-lost"};
  return classes;
}

// Whether a row holds: what its class asks of the finding and of the mend.
bool Passes(const std::string& klass, const Outcome& outcome) {
  if (klass == "harmless") return outcome.found && outcome.mend == Mend::kNone;
  if (klass == "mail-exact") return outcome.found && outcome.mend == Mend::kToIntent;
  if (klass == "mail-lost") return outcome.found && outcome.mend == Mend::kNone;
  return outcome.found && outcome.mend != Mend::kWrong;
}

// Runs one case, adds it to the figures and asserts its row.
void RunCase(const std::string& dir, const BlindCase& c, Figures& row) {
  SCOPED_TRACE(c.id + " (" + c.klass + ", " + c.file + "): " + c.desc);
  const std::string sheet = ReadFile(dir + c.file);
  const std::string meant = ReadFile(dir + c.meant);
  ASSERT_FALSE(sheet.empty());
  ASSERT_FALSE(meant.empty());
  const std::string meant_report = ReportOf(meant, c.run_as);
  // The table itself: a harmless edit is one that tova reads exactly as meant, and every
  // other case is one whose report differs.
  if (c.klass == "harmless") {
    ASSERT_EQ(ReportOf(sheet, c.run_as), meant_report) << "not harmless";
  } else {
    ASSERT_NE(ReportOf(sheet, c.run_as), meant_report) << "tova reads it as meant";
    ASSERT_FALSE(c.lines.empty());
  }
  const Outcome outcome = Judge(c, sheet, meant_report, FindingsOf(meant, c.run_as));

  ++row.cases;
  if (outcome.found) ++row.found;
  if (outcome.mend == Mend::kToIntent) ++row.to_intent;
  if (outcome.mend == Mend::kWrong) ++row.wrong;
  if (outcome.mend == Mend::kNone) ++row.unmended;
  if (!c.gap.empty()) ++row.gaps;

  const bool passes = Passes(c.klass, outcome);
  const char* mend = outcome.mend == Mend::kNone       ? "no mend"
                     : outcome.mend == Mend::kToIntent ? "mended as meant"
                                                       : "WRONG MEND";
  if (c.gap.empty()) {
    EXPECT_TRUE(passes) << (c.klass == "harmless" ? "quiet " : "found ") << outcome.found
                        << ", " << mend << "; findings: " << outcome.findings;
  } else {
    EXPECT_FALSE(passes) << "now passes: remove the gap mark (" << c.gap << ")";
  }
}

}  // namespace

void RunBlindTable(const std::string& folder) {
  const std::string dir = std::string(TOVA_SOURCE_DIR) + "/tests/data/" + folder + "/";
  const std::vector<BlindCase> cases = LoadCases(dir);
  ASSERT_FALSE(cases.empty());
  std::map<std::string, Figures> figures;
  for (const BlindCase& c : cases) {
    ASSERT_TRUE(std::find(Classes().begin(), Classes().end(), c.klass) != Classes().end())
        << c.id << ": class " << c.klass;
    RunCase(dir, c, figures[c.klass]);
  }

  std::printf("%s: %zu sheets\n", folder.c_str(), cases.size());
  std::printf("%-14s %5s %12s %10s %6s %9s %6s\n", "class", "cases", "found/quiet",
              "to intent", "wrong", "unmended", "gaps");
  for (const std::string& klass : Classes()) {
    if (!figures.count(klass)) continue;
    const Figures& f = figures[klass];
    std::printf("%-14s %5d %12d %10d %6d %9d %6d\n", klass.c_str(), f.cases, f.found,
                f.to_intent, f.wrong, f.unmended, f.gaps);
  }
  std::fflush(stdout);
}

}  // namespace test
}  // namespace tova
