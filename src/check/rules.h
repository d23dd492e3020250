// tova-check's rules: a short stable code for each kind of fault, its family, whether its
// findings can be mended, and a line that says what it finds. A finding names its rule by code;
// --list-rules and the families of --help are printed from the one table below, which the
// compiler checks against RuleCode and RuleFamilyCode.
//
// A new rule: its RuleCode and its row here, the family file that finds it, a row of the fault
// tables in the tests, and its explanation in the catalogs.

#ifndef TOVA_CHECK_RULES_H_
#define TOVA_CHECK_RULES_H_

#include <cstddef>
#include <string>

#include "process/translation.h"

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
  kUtf8Line,
  kUtf16Sheet,
  kEucJpSheet,
  kIso2022JpSheet,
  kBase64Sheet,
  kQuotedPrintable,
  kHtmlBody,
  kMailMessage,
  kMailSheets,
  kLineEnds,
  kByteOrderMark,
  kNulByte,
  kEndMark,
  kLoneLeadByte,
  kNotEntrySheet,
  kMailHeaders,
  kMailQuoting,
  kMailSignature,
  kMailFolded,
  kEighthBitStripped,
  kNoJapaneseCodePage,
  kEucJpLine,
  kMojibake,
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
  kQuoteEscape,
  kValueNote,
  kControlChar,
  kBracket,
  kDesignationLabel,
  kDesignationUnclosed,
  kSensorType,
  kEmptySlot,
  kHiddenMarker,
  kIndentedLine,
  kEmblemNumber,
  kMisplacedValue,
  // contradictions
  kBeyondFormat,
  kStanceSum,
  kWinsAboveBattles,
  kRecordAboveBattles,
  kNegativeValue,
  kEmptyItemFigures,
  kSensorTypeLeft,
  kArmourParts,
  kOpposedDesignations,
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
  const char* explanation;  // msgid: what the rule finds, one line of --list-rules; {1} is
                            // the longest line tova reads as one
};

struct RuleFamily {
  RuleFamilyCode code;
  const char* name;     // "file"
  const char* summary;  // msgid: what its rules are about, for --help
};

namespace rule_table {

using R = RuleCode;
using F = RuleFamilyCode;

inline constexpr RuleFamily kFamilies[] = {
    {F::kFile, "file", N_("encoding, NUL and 0x1A bytes, a file that is no sheet")},
    {F::kLines, "lines",
     N_("missing, extra, split, exchanged and long lines, the header, a second sheet")},
    {F::kValues, "values",
     N_("digits, separators, empty values, quotes, brackets, labels, sensor types, markers")},
    {F::kContradictions, "contradictions", N_("values the sheet may not hold together or at all")},
    {F::kReport, "report", N_("names and designations longer than their columns, codes past Z")},
    {F::kReading, "reading", N_("more than a sheet can be")},
};

// One row per rule, in the order of RuleCode; the checks below hold the two together.
inline constexpr Rule kRules[] = {
    {R::kEmptyFile, "empty-file", F::kFile, false,
     N_("the file is empty: tova reports an entry with nothing in it")},
    {R::kUtf8Sheet, "utf8-sheet", F::kFile, true,
     N_("the sheet is saved as UTF-8; tova reads Shift-JIS")},
    {R::kUtf8Line, "utf8-line", F::kFile, true,
     N_("one line of a Shift-JIS sheet is written in UTF-8, which tova reads as other "
        "characters")},
    {R::kUtf16Sheet, "utf16-sheet", F::kFile, true,
     N_("the sheet is saved as UTF-16; tova reads Shift-JIS")},
    {R::kEucJpSheet, "euc-jp-sheet", F::kFile, true,
     N_("the sheet is saved as EUC-JP; tova reads Shift-JIS")},
    {R::kIso2022JpSheet, "iso-2022-jp-sheet", F::kFile, true,
     N_("the sheet is in ISO-2022-JP, the encoding of Japanese mail; tova reads Shift-JIS")},
    {R::kBase64Sheet, "base64-sheet", F::kFile, true,
     N_("the sheet is in Base64, as mail sends it, which tova reads as letters")},
    {R::kQuotedPrintable, "quoted-printable", F::kFile, true,
     N_("the sheet is in Quoted-Printable, as mail sends it: every Japanese byte is =XX")},
    {R::kHtmlBody, "html-body", F::kFile, true,
     N_("the sheet is an HTML mail body, whose tags and entities tova reads as text")},
    {R::kMailMessage, "mail-message", F::kFile, true,
     N_("the file is a saved mail message: tova reads its header and parts as the sheet")},
    {R::kMailSheets, "mail-sheets", F::kFile, false,
     N_("the saved mail message holds more than one sheet; each is named")},
    {R::kLineEnds, "line-ends", F::kFile, true,
     N_("the lines end in CR alone, which tova does not take for a line end")},
    {R::kByteOrderMark, "byte-order-mark", F::kFile, true,
     N_("the file begins with a byte order mark that tova reads as text")},
    {R::kNulByte, "nul-byte", F::kFile, true, N_("a NUL byte ends the line where it stands")},
    {R::kEndMark, "end-mark", F::kFile, true,
     N_("a 0x1A byte (end of file mark) ends the text before the sheet ends")},
    {R::kLoneLeadByte, "lone-lead-byte", F::kFile, true,
     N_("the first byte of a double-byte character without its second byte takes the next "
        "byte")},
    {R::kNotEntrySheet, "not-entry-sheet", F::kFile, false,
     N_("the file fits the lines of an entry sheet nowhere")},
    {R::kMailHeaders, "mail-headers", F::kFile, true,
     N_("a saved mail's header lines or a reply's attribution line stand above the sheet")},
    {R::kMailQuoting, "mail-quoting", F::kFile, true,
     N_("the sheet is quoted in a reply: a mark such as > begins every line")},
    {R::kMailSignature, "mail-signature", F::kFile, true,
     N_("a mail's signature (after a line \"-- \") follows the sheet")},
    {R::kMailFolded, "mail-folded", F::kFile, false,
     N_("a mail program broke the sheet's long lines at a fixed width")},
    {R::kEighthBitStripped, "eighth-bit-stripped", F::kFile, false,
     N_("the eighth bit of every byte was stripped on the way, so no kana or kanji is left")},
    {R::kNoJapaneseCodePage, "no-japanese-code-page", F::kFile, false,
     N_("the sheet went through a code page without Japanese: every kana and kanji is a ?")},
    {R::kEucJpLine, "euc-jp-line", F::kFile, true,
     N_("one line of a Shift-JIS sheet is written in EUC-JP, which tova reads as other "
        "characters")},
    {R::kMojibake, "mojibake", F::kFile, true,
     N_("the Shift-JIS sheet was read in a Western code page and saved again")},
    {R::kLongLine, "long-line", F::kLines, false,
     N_("a line longer than {1} bytes is read as several lines and pushes the later ones down")},
    {R::kMissingLine, "missing-line", F::kLines, true,
     N_("lines are missing, so the later lines are read early")},
    {R::kExtraLine, "extra-line", F::kLines, true,
     N_("extra (often blank or pasted twice) lines, so the later lines are read late")},
    {R::kSplitLine, "split-line", F::kLines, true,
     N_("a line broken in two, so the later lines are read one line late")},
    {R::kLinesExchanged, "lines-exchanged", F::kLines, true,
     N_("two lines stand in each other's places")},
    {R::kHeader, "header", F::kLines, true,
     N_("the header's marker 機体返却 or its second line is missing or misspelt")},
    {R::kSecondSheet, "second-sheet", F::kLines, false,
     N_("a second sheet follows the first, and tova reads only the first")},
    {R::kValueKind, "value-kind", F::kValues, false,
     N_("a value is not of the kind tova reads there, so tova reads it otherwise")},
    {R::kFullwidthDigits, "fullwidth-digits", F::kValues, true,
     N_("a number in full-width digits where tova reads ASCII digits (it reads 0)")},
    {R::kHalfwidthDigits, "halfwidth-digits", F::kValues, true,
     N_("kills, draws or debt in ASCII digits where tova reads full-width digits (it reads 0)")},
    {R::kMoneyFormat, "money-format", F::kValues, true,
     N_("the money line is not two plain numbers: a thousands separator, a unit or blanks")},
    {R::kSeparator, "separator", F::kValues, true,
     N_("a tab, a full-width comma, blanks or another mark stand where a comma belongs, or "
        "a comma is typed twice where tova reads on")},
    {R::kEmptyValue, "empty-value", F::kValues, false,
     N_("an empty value, which tova skips, so the later values move")},
    {R::kQuote, "quote", F::kValues, true,
     N_("a double quote is missing, too many or a look-alike, so a name is cut or runs on")},
    {R::kQuoteEscape, "quote-escape", F::kValues, true,
     N_("a double quote escaped with a backslash or doubled, which tova does not know: the "
        "value ends at it")},
    {R::kValueNote, "value-note", F::kValues, false,
     N_("a note written before or after a value's double quotes, which tova reads as a value")},
    {R::kControlChar, "control-character", F::kValues, true,
     N_("a control character beside a double quote, which tova reads as part of the value")},
    {R::kBracket, "bracket", F::kValues, true,
     N_("a bracket of line 7 is written with a look-alike, swapped, missing or with blanks")},
    {R::kDesignationLabel, "designation-label", F::kValues, true,
     N_("a designation's label on line 8 is not found as written")},
    {R::kDesignationUnclosed, "designation-unclosed", F::kValues, true,
     N_("a designation without its closing ］ swallows the label after it")},
    {R::kSensorType, "sensor-type", F::kValues, true,
     N_("the sensor type is not written \"LC\" or \"WC\" as tova reads it")},
    {R::kEmptySlot, "empty-slot", F::kValues, true,
     N_("an empty weapon slot is named with a full-width ０, not 0")},
    {R::kHiddenMarker, "hidden-marker", F::kValues, false,
     N_("a guard or close-combat marker of an attribute is not seen (it stands at an odd byte)")},
    {R::kIndentedLine, "indented-line", F::kValues, true,
     N_("a line that begins with a text is indented, and tova reads the blanks as its first "
        "value")},
    {R::kEmblemNumber, "emblem-number", F::kValues, true,
     N_("a number of line 7 that tova reads in part or not at all: more than five digits, a 万 "
        "or a separator, a ： missing, doubled or elsewhere, no brackets")},
    {R::kMisplacedValue, "misplaced-value", F::kValues, false,
     N_("a value where tova does not read it: a TR on a slot's fourth line, a filled slot's "
        "blank fourth line, a プロコマ without ／")},
    {R::kBeyondFormat, "beyond-format", F::kContradictions, false,
     N_("a value longer than the format allows (a three-digit percentage, a two-digit TR)")},
    {R::kStanceSum, "stance-sum", F::kContradictions, false,
     N_("the stance split does not add up to 100")},
    {R::kWinsAboveBattles, "wins-above-battles", F::kContradictions, false,
     N_("more wins than battles")},
    {R::kRecordAboveBattles, "record-above-battles", F::kContradictions, false,
     N_("wins and draws together are more than the battles")},
    {R::kNegativeValue, "negative-value", F::kContradictions, false,
     N_("a negative figure where the format has none")},
    {R::kEmptyItemFigures, "empty-item-figures", F::kContradictions, false,
     N_("an item named as none (0) still carries figures, which tova counts or drops")},
    {R::kSensorTypeLeft, "sensor-type-left", F::kContradictions, false,
     N_("a sensor named as none (0) keeps its type LC or WC, which still gives the attack 10")},
    {R::kArmourParts, "armour-parts", F::kContradictions, false,
     N_("an armour named with parts that add up to 0, or parts given without an armour")},
    {R::kOpposedDesignations, "opposed-designations", F::kContradictions, false,
     N_("one name in two designations that exclude each other (enemy and friend, alliance or "
        "team)")},
    {R::kNameCut, "name-cut", F::kReport, false,
     N_("a name is longer than its column: the report shows it cut")},
    {R::kDesignationCut, "designation-cut", F::kReport, false,
     N_("a designation is longer than tova reads: the report shows it cut")},
    {R::kEmblemCut, "emblem-cut", F::kReport, false,
     N_("the emblem is longer than one character: the sheet shows two bytes")},
    {R::kCodePastZ, "code-past-z", F::kReport, false,
     N_("a hit value with its bonuses goes past Z, so its code is a sign, not a letter")},
    {R::kFileTooLong, "file-too-long", F::kReading, false,
     N_("the file goes on after what a sheet can be: the rest is not read")},
};

inline constexpr size_t kRuleCount = sizeof kRules / sizeof kRules[0];
inline constexpr size_t kFamilyCount = sizeof kFamilies / sizeof kFamilies[0];

constexpr bool same_text(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return *a == *b;
}

// Row i is rule i, and the last rule is the last RuleCode.
constexpr bool rows_in_code_order() {
  for (size_t i = 0; i < kRuleCount; ++i) {
    if (static_cast<size_t>(kRules[i].code) != i) return false;
  }
  return static_cast<size_t>(R::kFileTooLong) + 1 == kRuleCount;
}

// No two rules share a code, and every rule says what it finds.
constexpr bool codes_unique_and_explained() {
  for (size_t i = 0; i < kRuleCount; ++i) {
    if (kRules[i].text[0] == '\0' || kRules[i].explanation[0] == '\0') return false;
    for (size_t k = 0; k < i; ++k) {
      if (same_text(kRules[k].text, kRules[i].text)) return false;
    }
  }
  return true;
}

// The families come in their order, each with at least one rule, so that --list-rules shows
// each family once.
constexpr bool families_together() {
  for (size_t f = 0; f < kFamilyCount; ++f) {
    if (static_cast<size_t>(kFamilies[f].code) != f) return false;
  }
  size_t family = 0;
  for (size_t i = 0; i < kRuleCount; ++i) {
    const size_t at = static_cast<size_t>(kRules[i].family);
    if (at != family && at != family + 1) return false;
    if (at == family + 1 && i == 0) return false;
    family = at;
  }
  return static_cast<size_t>(kRules[0].family) == 0 && family + 1 == kFamilyCount;
}

static_assert(rows_in_code_order(), "the rows of kRules must follow RuleCode, one each");
static_assert(codes_unique_and_explained(), "a rule's code is its own and it is explained");
static_assert(families_together(), "each family's rules stand together, in family order");

}  // namespace rule_table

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
