#include "check/rules.h"

#include "check/display.h"
#include "process/translation.h"

namespace tova {

const std::vector<Rule>& rules() {
  using R = RuleCode;
  static const std::vector<Rule> table = {
      {R::kEmptyFile, "empty-file", "file",
       N_("the file is empty: tova reports an entry with nothing in it"),
       N_("the file is empty: tova reports an entry with nothing in it")},
      {R::kUtf8Sheet, "utf8-sheet", "file", N_("the sheet is saved as UTF-8; tova reads Shift-JIS"),
       N_("the sheet is saved as {1}, but tova reads Shift-JIS, so every Japanese text and "
          "full-width figure is read wrong")},
      {R::kUtf16Sheet, "utf16-sheet", "file",
       N_("the sheet is saved as UTF-16; tova reads Shift-JIS"),
       N_("the sheet is saved as {1}, but tova reads Shift-JIS, so it reads none of the sheet")},
      {R::kEucJpSheet, "euc-jp-sheet", "file",
       N_("the sheet is saved as EUC-JP; tova reads Shift-JIS"),
       N_("the sheet is saved as EUC-JP, but tova reads Shift-JIS, so every Japanese text and "
          "full-width figure is read wrong")},
      {R::kLineEnds, "line-ends", "file",
       N_("the lines end in CR alone, which tova does not take for a line end"),
       N_("the sheet's lines end in {1}: tova drops every CR and reads lines joined")},
      {R::kByteOrderMark, "byte-order-mark", "file",
       N_("the file begins with a byte order mark that tova reads as text"),
       N_("the file begins with a byte order mark (EF BB BF), which tova reads as part of the "
          "first line")},
      {R::kNulByte, "nul-byte", "file", N_("a NUL byte ends the line where it stands"),
       N_("a NUL byte at this column ends the line for tova, so the values after it are not "
          "read")},
      {R::kEndMark, "end-mark", "file",
       N_("a 0x1A byte (end of file mark) ends the text before the sheet ends"),
       N_("a 0x1A byte (the end of file mark) ends the text here, so tova reads no more of the "
          "sheet")},
      {R::kLoneLeadByte, "lone-lead-byte", "file",
       N_("the first byte of a double-byte character without its second byte takes the next "
          "byte"),
       N_("the byte {1} begins a double-byte character but has no second byte, so tova takes "
          "the byte after it (or the line end) as part of it")},
      {R::kNotEntrySheet, "not-entry-sheet", "file",
       N_("the file fits the lines of an entry sheet nowhere"),
       N_("this is not an entry sheet: only {1} of its lines fit the lines of an entry")},
      {R::kLongLine, "long-line", "lines",
       N_("a line longer than 268 bytes is read as several lines and pushes the later ones down"),
       N_("the line is {1} bytes long, more than the 268 that tova reads as one line: it reads "
          "the rest as further lines and every later line moves down")},
      {R::kMissingLine, "missing-line", "lines",
       N_("lines are missing, so the later lines are read early"),
       N_("{1} seem to be missing before this line, where {2} belongs: tova reads this line as "
          "it and every later line {3} early")},
      {R::kExtraLine, "extra-line", "lines",
       N_("extra (often blank or pasted twice) lines, so the later lines are read late"),
       N_("{1}: tova reads it as {2} and every later line {3} late")},
      {R::kSplitLine, "split-line", "lines",
       N_("a line broken in two, so the later lines are read one line late"),
       N_("this line seems broken in two: tova reads its second half, the next line, as {1} and "
          "every later line one line late")},
      {R::kLinesExchanged, "lines-exchanged", "lines",
       N_("two lines stand in each other's places"),
       N_("this line and the next seem exchanged: this one is written as {1}, the next as {2}")},
      {R::kHeader, "header", "lines",
       N_("the header's marker 機体返却 or its second line is missing or misspelt"),
       N_("the header is not read as one")},
      {R::kSecondSheet, "second-sheet", "lines",
       N_("a second sheet follows the first, and tova reads only the first"),
       N_("a second entry sheet begins here, after the 59 lines that tova reads: tova reads "
          "none of it")},
      {R::kValueKind, "value-kind", "values",
       N_("a value is not of the kind tova reads there, so tova reads it otherwise"),
       N_("{1} on {2} is not {3}: tova reads {4} from 「{5}」")},
      {R::kFullwidthDigits, "fullwidth-digits", "values",
       N_("a number in full-width digits where tova reads ASCII digits (it reads 0)"),
       N_("{1} on {2} 「{3}」 is in full-width digits, which tova reads as {4}")},
      {R::kHalfwidthDigits, "halfwidth-digits", "values",
       N_("kills, draws or debt in ASCII digits where tova reads full-width digits (it reads 0)"),
       N_("the {1} 「{2}」 are in half-width digits, which tova reads as 0")},
      {R::kMoneyFormat, "money-format", "values",
       N_("the money line is not two plain numbers: a thousands separator, a unit or blanks"),
       N_("{1} in the money line 「{2}」: tova reads machine value {3} and cash {4}")},
      {R::kSeparator, "separator", "values",
       N_("a tab, a full-width comma or blanks stand where a comma belongs"),
       N_("{1} stands where a comma belongs")},
      {R::kEmptyValue, "empty-value", "values",
       N_("an empty value, which tova skips, so the later values move"),
       N_("{1} on {2} is empty: tova skips empty values, so the values after it move one place "
          "forward")},
      {R::kQuote, "quote", "values",
       N_("a double quote is missing, too many or a look-alike, so a name is cut or runs on"),
       N_("{1} is not quoted as tova reads it")},
      {R::kBracket, "bracket", "values",
       N_("a bracket of line 7 is written with a look-alike, swapped, missing or with blanks"),
       N_("a bracket of the emblem line is not as tova reads it")},
      {R::kDesignationLabel, "designation-label", "values",
       N_("a designation's label on line 8 is not found as written"),
       N_("「{1}」 is not read: tova finds the {2} behind {3}［")},
      {R::kDesignationUnclosed, "designation-unclosed", "values",
       N_("a designation without its closing ］ swallows the label after it"),
       N_("the {1} has no closing ］ before the next label: tova reads 「{2}」 and the label after "
          "it as the designation")},
      {R::kSensorType, "sensor-type", "values",
       N_("the sensor type is not written \"LC\" or \"WC\" as tova reads it"),
       N_("the sensor type 「{1}」 is not recognised: only {2}, in double quotes and upper case, "
          "gives the sensor attack 10")},
      {R::kEmptySlot, "empty-slot", "values",
       N_("an empty weapon slot is named with a full-width ０, not 0"),
       N_("weapon slot {1} is named with a full-width ０: only the digit 0 marks an empty slot")},
      {R::kHiddenMarker, "hidden-marker", "values",
       N_("a guard or close-combat marker of an attribute is not seen (it stands at an odd byte)"),
       N_("「{1}」 in the attribute 「{2}」 stands at an odd byte, so tova, which reads the "
          "attribute in byte pairs, does not see it")},
      {R::kBeyondFormat, "beyond-format", "contradictions",
       N_("a value longer than the format allows (a three-digit percentage, a two-digit TR)"),
       N_("{1} on {2} 「{3}」 is longer than the {4} bytes the format allows")},
      {R::kStanceSum, "stance-sum", "contradictions",
       N_("the stance split does not add up to 100"),
       N_("the stance split {1} + {2} + {3} adds up to {4}, not 100")},
      {R::kWinsAboveBattles, "wins-above-battles", "contradictions",
       N_("more wins than battles"), N_("the pilot has {1} wins in {2} battles")},
      {R::kRecordAboveBattles, "record-above-battles", "contradictions",
       N_("wins and draws together are more than the battles"),
       N_("the pilot has {1} wins and {2} draws in {3} battles")},
      {R::kNegativeValue, "negative-value", "contradictions",
       N_("a negative figure where the format has none"),
       N_("{1} on {2} is negative ({3}), which the game does not know")},
      {R::kNameCut, "name-cut", "report",
       N_("a name is longer than its column: the report shows it cut"),
       N_("{1} 「{2}」 is {3} bytes, longer than the {4} of its column: {5} shows 「{6}」")},
      {R::kDesignationCut, "designation-cut", "report",
       N_("a designation is longer than tova reads: the report shows it cut"),
       N_("the {1} 「{2}」 is longer than the {3} bytes that tova reads: the sheet shows 「{4}」")},
      {R::kEmblemCut, "emblem-cut", "report",
       N_("the emblem is longer than one character: the sheet shows two bytes"),
       N_("the emblem 「{1}」 is longer than one character: the sheet shows 「{2}」, the roster "
          "all of it")},
      {R::kCodePastZ, "code-past-z", "report",
       N_("a hit value with its bonuses goes past Z, so its code is a sign, not a letter"),
       N_("hit value {1} of weapon slot {2} with its bonuses goes past Z: the table shows the "
          "sign 「{3}」 instead of a letter")},
  };
  return table;
}

const Rule& rule_of(RuleCode code) { return rules()[static_cast<size_t>(code)]; }

const char* rule_code_text(RuleCode code) { return rule_of(code).text; }

const std::vector<RuleFamily>& rule_families() {
  static const std::vector<RuleFamily> families = {
      {"file", N_("encoding, NUL and 0x1A bytes, a file that is no sheet")},
      {"lines", N_("missing, extra, split, exchanged and long lines, the header, a second sheet")},
      {"values",
       N_("digits, separators, empty values, quotes, brackets, labels, sensor types, markers")},
      {"contradictions", N_("values the sheet may not hold together or at all")},
      {"report", N_("names and designations longer than their columns, codes past Z")},
      {"reading", N_("more than a sheet can be")},
  };
  return families;
}

const char* const kFileTooLong = "file-too-long";

namespace {

// At most 79 columns: a line of 80 makes many consoles 80 wide break before its newline.
constexpr int kColumns = 79;

// "  code                  explanation", the explanation wrapped under itself.
std::string rule_row(const char* code, const char* explanation) {
  std::string head = std::string("  ") + code;
  head.resize(24, ' ');
  return wrap_text(tr(explanation), head, std::string(24, ' '), kColumns);
}

}  // namespace

std::string rule_list() {
  std::string text = wrap_text(tr("Each rule by its code, family by family. A line named by its "
                                  "number is counted from 1, as in the file of a sheet without "
                                  "header."),
                               "", "", kColumns);
  std::string family;
  for (const Rule& rule : rules()) {
    if (rule.family != family) {
      family = rule.family;
      text += "\n" + family + ":\n";
    }
    text += rule_row(rule.text, rule.explanation);
  }
  text += "\n" + std::string(rule_families().back().name) + ":\n";
  text += rule_row(kFileTooLong,
                   N_("the file goes on after what a sheet can be: the rest is not read"));
  return text;
}

std::string rule_families_text() {
  std::string text = tr("Rule families:");
  const std::vector<RuleFamily>& families = rule_families();
  for (size_t k = 0; k < families.size(); ++k) {
    text += tr_format(k + 1 < families.size() ? N_(" {1} ({2}),") : N_(" {1} ({2})."),
                      {families[k].name, tr(families[k].summary)});
  }
  return wrap_text(text, "", "", kColumns);
}

}  // namespace tova
