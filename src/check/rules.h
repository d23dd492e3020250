// tova-check's rules: a short stable code for each kind of fault, its family, what it means,
// and the message that opens its findings. A finding names its rule by code; --list-rules
// prints the table.

#ifndef TOVA_CHECK_RULES_H_
#define TOVA_CHECK_RULES_H_

#include <string>
#include <vector>

namespace tova {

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
};

struct Rule {
  RuleCode code;
  const char* text;         // the stable code scripts use: "long-line"
  const char* family;       // "file", "lines", "values", "contradictions", "report"
  const char* explanation;  // msgid: what the rule finds
  const char* message;      // msgid: how its findings open, with {1}, {2} ... for their parts
};

// Every rule, grouped by family, in the order of RuleCode.
const std::vector<Rule>& rules();

const Rule& rule_of(RuleCode code);

// The stable code of a rule: "long-line".
const char* rule_code_text(RuleCode code);

// The families of the rules in the order --list-rules shows them: those of rules(), then
// "reading", the family of the reading of the file itself (kFileTooLong).
struct RuleFamily {
  const char* name;     // "file"
  const char* summary;  // msgid: what its rules are about
};
const std::vector<RuleFamily>& rule_families();

// The code of the one rule of the reading: the file goes on after what a sheet can be.
extern const char* const kFileTooLong;

// The rule table as --list-rules prints it: a heading, then family by family each rule's
// code and explanation, every line within 79 columns.
std::string rule_list();

// "Rule families: file (...), lines (...), ..." for --help, within 79 columns.
std::string rule_families_text();

}  // namespace tova

#endif  // TOVA_CHECK_RULES_H_
