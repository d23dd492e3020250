#include "check/rules.h"

namespace tova {

const std::vector<Rule>& rules() {
  static const std::vector<Rule> table = {
      {"empty-file", "file", "the file is empty: tova reports an entry with nothing in it"},
      {"utf8-sheet", "file", "the sheet is saved as UTF-8; tova reads Shift-JIS"},
      {"byte-order-mark", "file", "the file begins with a byte order mark that tova reads as text"},
      {"nul-byte", "file", "a NUL byte ends the line where it stands"},
      {"end-mark", "file", "a 0x1A byte (end of file mark) ends the text before the sheet ends"},
      {"lone-lead-byte", "file",
       "the first byte of a double-byte character without its second byte takes the next byte"},
      {"long-line", "lines",
       "a line longer than 268 bytes is read as several lines and pushes the later ones down"},
      {"missing-line", "lines", "a line is missing, so the later lines are read one line early"},
      {"extra-line", "lines", "an extra (often blank) line, so the later lines are read late"},
      {"split-line", "lines", "a line broken in two, so the later lines are read one line late"},
      {"header", "lines", "the header's marker 機体返却 or its second line is missing or misspelt"},
      {"fullwidth-digits", "values",
       "a number in full-width digits where tova reads ASCII digits (it reads 0)"},
      {"halfwidth-digits", "values",
       "kills, draws or debt in ASCII digits where tova reads full-width digits (it reads 0)"},
      {"money-format", "values",
       "the money line is not two plain numbers: a thousands separator, a unit or blanks"},
      {"separator", "values", "a tab, a full-width comma or blanks stand where a comma belongs"},
      {"empty-value", "values", "an empty value, which tova skips, so the later values move"},
      {"quote", "values", "a double quote is missing or too many, so a name is cut or runs on"},
      {"bracket", "values",
       "a bracket of line 6 is written with a look-alike, swapped, missing or with blanks"},
      {"designation-label", "values", "a designation's label on line 7 is not found as written"},
      {"designation-unclosed", "values",
       "a designation without its closing ］ swallows the label after it"},
      {"sensor-type", "values", "the sensor type is not written \"LC\" or \"WC\" as tova reads it"},
      {"empty-slot", "values", "an empty weapon slot is named with a full-width ０, not 0"},
      {"hidden-marker", "values",
       "a guard or close-combat marker of an attribute is not seen (it stands at an odd byte)"},
      {"name-cut", "report", "a name is longer than its column: the report shows it cut"},
      {"designation-cut", "report",
       "a designation is longer than tova reads: the report shows it cut"},
      {"emblem-cut", "report",
       "the emblem is longer than one character: the sheet shows two bytes"},
      {"code-past-z", "report",
       "a hit value with its bonuses goes past Z, so its code is a sign, not a letter"},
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
    text += "  " + code + rule.explanation + "\n";
  }
  return text;
}

}  // namespace tova
