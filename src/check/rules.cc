#include "check/rules.h"

#include "process/translation.h"

namespace tova {

const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = {
      {"empty-file", "file", N_("the file is empty: tova reports an entry with nothing in it")},
      {"utf8-sheet", "file", N_("the sheet is saved as UTF-8; tova reads Shift-JIS")},
      {"byte-order-mark", "file", N_("the file begins with a byte order mark that tova reads as text")},
      {"nul-byte", "file", N_("a NUL byte ends the line where it stands")},
      {"end-mark", "file", N_("a 0x1A byte (end of file mark) ends the text before the sheet ends")},
      {"lone-lead-byte", "file",
       N_("the first byte of a double-byte character without its second byte takes the next byte")},
      {"long-line", "lines",
       N_("a line longer than 268 bytes is read as several lines and pushes the later ones down")},
      {"missing-line", "lines", N_("a line is missing, so the later lines are read one line early")},
      {"extra-line", "lines", N_("an extra (often blank) line, so the later lines are read late")},
      {"split-line", "lines", N_("a line broken in two, so the later lines are read one line late")},
      {"header", "lines", N_("the header's marker 機体返却 or its second line is missing or misspelt")},
      {"fullwidth-digits", "values",
       N_("a number in full-width digits where tova reads ASCII digits (it reads 0)")},
      {"halfwidth-digits", "values",
       N_("kills, draws or debt in ASCII digits where tova reads full-width digits (it reads 0)")},
      {"money-format", "values",
       N_("the money line is not two plain numbers: a thousands separator, a unit or blanks")},
      {"separator", "values", N_("a tab, a full-width comma or blanks stand where a comma belongs")},
      {"empty-value", "values", N_("an empty value, which tova skips, so the later values move")},
      {"quote", "values", N_("a double quote is missing or too many, so a name is cut or runs on")},
      {"bracket", "values",
       N_("a bracket of line 6 is written with a look-alike, swapped, missing or with blanks")},
      {"designation-label", "values", N_("a designation's label on line 7 is not found as written")},
      {"designation-unclosed", "values",
       N_("a designation without its closing ］ swallows the label after it")},
      {"sensor-type", "values", N_("the sensor type is not written \"LC\" or \"WC\" as tova reads it")},
      {"empty-slot", "values", N_("an empty weapon slot is named with a full-width ０, not 0")},
      {"hidden-marker", "values",
       N_("a guard or close-combat marker of an attribute is not seen (it stands at an odd byte)")},
      {"name-cut", "report", N_("a name is longer than its column: the report shows it cut")},
      {"designation-cut", "report",
       N_("a designation is longer than tova reads: the report shows it cut")},
      {"emblem-cut", "report",
       N_("the emblem is longer than one character: the sheet shows two bytes")},
      {"code-past-z", "report",
       N_("a hit value with its bonuses goes past Z, so its code is a sign, not a letter")},
  };
  return table;
}

std::string rule_list() {
  std::string text;
  std::string family;
  for (const Rule& rule : rules()) {
    if (rule.family != family) {
      family = rule.family;
      text += (text.empty() ? "" : "\n") + family + ":\n";
    }
    std::string code = rule.code;
    code.resize(22, ' ');
    text += "  " + code + tr(rule.explanation) + "\n";
  }
  return text;
}

}  // namespace tova
