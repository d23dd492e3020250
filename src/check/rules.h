// tova-check's rules: a short stable code for each kind of fault, and what it means. A finding
// names its rule by code; --list-rules prints the table.

#ifndef TOVA_CHECK_RULES_H_
#define TOVA_CHECK_RULES_H_

#include <string>
#include <vector>

namespace tova {

struct Rule {
  const char* code;
  const char* family;
  const char* explanation;
};

// Every rule, grouped by family.
const std::vector<Rule>& rules();

// The rule table as --list-rules prints it: one line per rule, "code  explanation".
std::string rule_list();

}  // namespace tova

#endif  // TOVA_CHECK_RULES_H_
