/*
 * Gives access to the compiled-in rule and family tables and prints them as help text. The lookups
 * index the tables directly by enum value, which the static_asserts beside the tables make valid.
 * Both printers walk the tables in order, translate the texts and wrap them to the same width.
 */
#include "check/rules.h"

#include "check/display.h"
#include "entry/entry_file.h"
#include "process/translation.h"

namespace tova {

using rule_table::kFamilies;
using rule_table::kFamilyCount;
using rule_table::kRuleCount;
using rule_table::kRules;

namespace {

// At most 79 columns: a line of 80 makes many consoles 80 wide break before its newline.
constexpr int kColumns = 79;

// "  code                  explanation", the explanation wrapped under itself.
std::string rule_row(const char* code, const char* explanation) {
  std::string head = std::string("  ") + code;
  // Pads or cuts to 24 columns, so a code may have at most 21 characters to keep a blank after it:
  // "no-japanese-code-page" just fits, 2 + 21 = 23.
  head.resize(24, ' ');
  return wrap_text(tr_format(explanation, {std::to_string(kLongestLineRead)}), head,
                   std::string(24, ' '), kColumns);
}

}  // namespace

const Rule* rules_begin() { return kRules; }
const Rule* rules_end() { return kRules + kRuleCount; }
size_t rule_count() { return kRuleCount; }

// No range check: code must be a named RuleCode.
const Rule& rule_of(RuleCode code) { return kRules[static_cast<size_t>(code)]; }

const char* rule_code_text(RuleCode code) { return rule_of(code).text; }

const RuleFamily* families_begin() { return kFamilies; }
const RuleFamily* families_end() { return kFamilies + kFamilyCount; }
const RuleFamily& family_of(RuleFamilyCode code) { return kFamilies[static_cast<size_t>(code)]; }

std::string rule_list() {
  std::string text = wrap_text(tr("Each rule by its code, family by family. A line named by its "
                                  "number is counted from 1, as in the file of a sheet without "
                                  "header."),
                               "", "", kColumns);
  for (const Rule* rule = rules_begin(); rule != rules_end(); ++rule) {
    // The first test keeps rule[-1] from reading before the table. One heading per family relies
    // on its rules standing together.
    if (rule == rules_begin() || rule[-1].family != rule->family) {
      text += "\n" + std::string(family_of(rule->family).name) + ":\n";
    }
    text += rule_row(rule->text, rule->explanation);
  }
  return text;
}

std::string rule_families_text() {
  std::string text = tr("Rule families:");
  for (const RuleFamily* f = families_begin(); f != families_end(); ++f) {
    // The last family, "reading", ends with a full stop, the others with a comma.
    text += tr_format(f + 1 != families_end() ? N_(" {1} ({2}),") : N_(" {1} ({2})."),
                      {f->name, tr(f->summary)});
  }
  return wrap_text(text, "", "", kColumns);
}

}  // namespace tova
