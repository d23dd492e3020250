// The rule table as --list-rules shows it: every rule once, under its family.

#include <string>
#include <vector>
#include "check/rules.h"
#include "gtest/gtest.h"

namespace tova {
namespace {


size_t Occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The table's order is checked where it is compiled; here what --list-rules makes of it.
TEST(RuleTable, ListShowsEveryRuleOnceUnderItsFamily) {
  const std::string list = rule_list();
  size_t at = 0;
  RuleFamilyCode family = rules_begin()->family;
  for (const Rule* rule = rules_begin(); rule != rules_end(); ++rule) {
    if (rule == rules_begin() || rule->family != family) {
      family = rule->family;
      const std::string heading = "\n" + std::string(family_of(family).name) + ":\n";
      EXPECT_EQ(1u, Occurrences(list, heading)) << heading;
      at = list.find(heading, at);
      ASSERT_NE(std::string::npos, at) << heading;
    }
    const std::string row = "\n  " + std::string(rule->text) + " ";
    EXPECT_EQ(1u, Occurrences(list, row)) << rule->text;
    const size_t found = list.find(row, at);
    ASSERT_NE(std::string::npos, found) << rule->text << " not under its family";
    at = found;
  }
  EXPECT_STREQ("long-line", rule_code_text(RuleCode::kLongLine));
  EXPECT_EQ(RuleFamilyCode::kReading, rule_of(RuleCode::kFileTooLong).family);
  EXPECT_NE(std::string::npos, rule_list().find("contradictions:\n  beyond-format"));
}

}  // namespace
}  // namespace tova
