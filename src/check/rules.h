// tova-check's rules: a short stable code for each kind of fault, its family, whether its
// findings can be mended, and a line that says what it finds. A finding names its rule by code;
// --list-rules and the families of --help are printed from the one table in rules.cc, which the
// compiler checks against RuleCode and RuleFamilyCode.
//
// A new rule: its RuleCode below, its row in rules.cc, the family file that finds it, a row of
// the fault tables in the tests, and its explanation in the catalogs.

#ifndef TOVA_CHECK_RULES_H_
#define TOVA_CHECK_RULES_H_

#include <cstddef>
#include <string>

namespace tova {

// The families, in the order --list-rules and --help show them.
enum class RuleFamilyCode {
  kFile,            // the file's bytes: encoding, line ends, stray bytes
  kLines,           // the lines as a whole: missing, extra, split, exchanged, long
  kValues,          // each value by its kind and the mistakes recognised in it
  kContradictions,  // figures the sheet may not hold together or at all
  kReport,          // what the report shows cut
  kReading,         // the reading of the file itself
};

enum class RuleCode {
  // file
  kEmptyFile,
  kUtf8Sheet,
  kUtf16Sheet,
  kEucJpSheet,
  kLineEnds,
  kByteOrderMark,
  kNulByte,
  kEndMark,
  kLoneLeadByte,
  kNotEntrySheet,
  // lines
  kLongLine,
  kMissingLine,
  kExtraLine,
  kSplitLine,
  kLinesExchanged,
  kHeader,
  kSecondSheet,
  // values
  kValueKind,
  kFullwidthDigits,
  kHalfwidthDigits,
  kMoneyFormat,
  kSeparator,
  kEmptyValue,
  kQuote,
  kBracket,
  kDesignationLabel,
  kDesignationUnclosed,
  kSensorType,
  kEmptySlot,
  kHiddenMarker,
  // contradictions
  kBeyondFormat,
  kStanceSum,
  kWinsAboveBattles,
  kRecordAboveBattles,
  kNegativeValue,
  // report
  kNameCut,
  kDesignationCut,
  kEmblemCut,
  kCodePastZ,
  // reading
  kFileTooLong,
};

struct Rule {
  RuleCode code;
  const char* text;  // the stable code scripts use: "long-line"
  RuleFamilyCode family;
  bool mendable;            // some of its findings carry a certain mend
  const char* explanation;  // msgid: what the rule finds, one line of --list-rules
};

struct RuleFamily {
  RuleFamilyCode code;
  const char* name;     // "file"
  const char* summary;  // msgid: what its rules are about, for --help
};

// The table, in the order of RuleCode: families together, in the order of RuleFamilyCode.
const Rule* rules_begin();
const Rule* rules_end();
size_t rule_count();

const Rule& rule_of(RuleCode code);

// The stable code of a rule: "long-line".
const char* rule_code_text(RuleCode code);

// The families in the order of RuleFamilyCode.
const RuleFamily* families_begin();
const RuleFamily* families_end();
const RuleFamily& family_of(RuleFamilyCode code);

// The rule table as --list-rules prints it: a heading, then family by family each rule's
// code and explanation, every line within 79 columns.
std::string rule_list();

// "Rule families: file (...), lines (...), ..." for --help, within 79 columns.
std::string rule_families_text();

}  // namespace tova

#endif  // TOVA_CHECK_RULES_H_
