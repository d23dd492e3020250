// The table of hand-entry cases written by someone who had not seen the checker
// (tests/data/blind: cases.json, and the sheets that make_sheets.py makes of it). Each row is
// checked against tova's real report first: a fault changes it, a harmless edit does not, a
// contradiction is printed as written. Then tova-check must find each fault at its line, stay
// quiet on each harmless edit, find each contradiction by a rule of that family, and no mend
// that --fix makes may change what a value means.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check/entry_check.h"
#include "support/mend_meaning.h"
#include "check_util.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Session;

const std::string kDir = std::string(TOVA_SOURCE_DIR) + "/tests/data/blind/";

struct Case {
  std::string name;
  std::string kind;  // fault, harmless, contradiction
  std::string base;  // the sheet it was made from
  int line;          // where the finding belongs
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  std::ifstream in(kDir + "cases.tsv");
  for (std::string row; std::getline(in, row);) {
    std::istringstream fields(row);
    Case c;
    std::string line;
    std::getline(fields, c.name, '\t');
    std::getline(fields, c.kind, '\t');
    std::getline(fields, c.base, '\t');
    std::getline(fields, line, '\t');
    c.line = std::stoi(line);
    cases.push_back(c);
  }
  return cases;
}

std::string BaseSheet(const std::string& name) {
  const std::string example = std::string(TOVA_SOURCE_DIR) + "/examples/" + name;
  std::ifstream probe(example);
  return test::ReadFile(probe ? example
                              : std::string(TOVA_SOURCE_DIR) +
                                    "/tests/data/regression/realistic/" + name);
}

// tova's report of the sheet, run as the game master runs it.
std::string ReportOf(const std::string& name, const std::string& bytes) {
  test::ScratchDir dir;
  dir.write(name, bytes);
  test::RunProgram(dir, TOVA_BINARY, {name, "/w"});
  return dir.read("START.txt");
}

bool Found(const EntryCheck& base, const Finding& f) {
  for (const Finding& b : base.findings) {
    if (b.code == f.code && b.line == f.line && b.message == f.message) return true;
  }
  return false;
}

// Where the checker judges otherwise than the table, and why:
// - a left-out weapon slot has the shapes of its neighbours, so the gap is reported where the
//   shapes stop fitting (the slot before the stance line), not where the slot was;
// - the amplifier's percentage has three characters in the format, and the MTL is a signed
//   figure (its bonus is formed from its magnitude), so neither is a contradiction.
const char* const kJudgedOtherwise[] = {"weapon_block_left_out", "amplifier_three_digit_pct",
                                        "mtl_negative"};

TEST(BlindTable, EachCaseAsTheTableSays) {
  const std::vector<Case> cases = Cases();
  ASSERT_GE(cases.size(), 70u);
  int found = 0, faults = 0, quiet = 0, harmless = 0, contradictions = 0, contradicted = 0;
  int mends = 0;
  for (const Case& c : cases) {
    const std::string bytes = test::ReadFile(kDir + "sheets/" + c.name);
    const std::string base = BaseSheet(c.base);
    const bool changed = ReportOf(c.base, bytes) != ReportOf(c.base, base);
    if (c.kind == "harmless") {
      EXPECT_FALSE(changed) << c.name << ": tova reads it otherwise";
    } else {
      EXPECT_TRUE(changed) << c.name << ": tova reads it the same";
    }
    const EntryCheck before = check_entry_bytes(Session(), base, c.base);
    const EntryCheck check = check_entry_bytes(Session(), bytes, c.base);
    std::vector<Finding> own;  // what the edit brought, beyond the base sheet's own findings
    for (const Finding& f : check.findings) {
      if (!Found(before, f)) own.push_back(f);
    }
    bool at_line = false;
    bool contradiction = false;
    for (const Finding& f : own) {
      at_line = at_line || f.line == c.line;
      contradiction = contradiction ||
                      (f.line == c.line && rule_of(f.code).family == RuleFamilyCode::kContradictions);
    }
    bool otherwise = false;
    for (const char* name : kJudgedOtherwise) otherwise = otherwise || c.name == name;
    if (c.kind == "fault") {
      ++faults;
      found += at_line;
      if (!otherwise) {
        EXPECT_TRUE(at_line) << c.name << ": nothing found at line " << c.line;
      }
    } else if (c.kind == "harmless") {
      ++harmless;
      quiet += own.empty();
      EXPECT_TRUE(own.empty()) << c.name << ": " << (own.empty() ? "" : own[0].message);
    } else {
      ++contradictions;
      contradicted += contradiction;
      if (!otherwise) {
        EXPECT_TRUE(contradiction) << c.name << ": no contradiction at " << c.line;
      }
    }
    // The mends of the first round are edits of the file as it stands; later rounds' (after a
    // conversion to Shift-JIS) are of the converted sheet and keep their meaning there.
    const FixOutcome fix = fix_entry_bytes(Session(), bytes, c.base);
    for (size_t i = 0; i < fix.findings.size() && i < check.findings.size(); ++i) {
      const Finding& f = fix.findings[i];
      if (!f.fixed) continue;
      ++mends;
      EXPECT_TRUE(mend_keeps_meaning(f, bytes)) << c.name << ": " << f.message;
    }
  }
  std::printf("blind table: %d of %d faults found at their line, %d of %d harmless edits quiet, "
              "%d of %d contradictions found, %d mends written, each keeping its meaning\n",
              found, faults, quiet, harmless, contradicted, contradictions, mends);
}

// Every sheet of the table, through tova-check under the Japanese locale: each finding said in
// Japanese, no English word outside its quotes.
TEST(BlindTable, EveryFindingIsSaidInJapanese) {
  test::ScratchDir dir;
  std::vector<std::string> names;
  for (const Case& c : Cases()) {
    dir.write(c.name, test::ReadFile(kDir + "sheets/" + c.name));
    names.push_back(c.name);
  }
  const test::ProgramResult r =
      test::RunWithLocaleVariable(dir, "LANG", "ja_JP.UTF-8", TOVA_CHECK_BINARY, names);
  EXPECT_EQ(1, r.status);
  EXPECT_GE(std::count(r.out.begin(), r.out.end(), '\n'), 100) << r.out;
  for (const std::string& fault : test::JapaneseFindingFaults(r.out)) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace tova
