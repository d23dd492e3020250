#include "entry/pilot_lines.h"

#include <string>

#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

void parse_pilot_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;

  // Line 0: machine value and cash; a number that is not there is 0.
  entry.machine_value = 0;
  entry.cash = 0;
  scan_money_line(lines.line(0), &entry.machine_value, &entry.cash);

  // Line 1: the owner's name runs up to a double quote or an opening parenthesis, so a
  // reading in parentheses behind the name is left out.
  set_cut_name(splitter.split(lines.line(1), kQuoteParen), kNameWidth, &entry.owner_name);

  // Line 4: name, two unused values, then the modifiers and the record.
  char* line4 = lines.line(4);
  set_cut_name(splitter.split(line4, kQuoteComma), kNameWidth, &entry.pilot_name);
  splitter.split_field(nullptr, kQuoteComma);
  splitter.split_field(nullptr, kQuoteComma);
  entry.attack_mod = number_of(splitter.split(nullptr, kComma));
  entry.evade_mod = number_of(splitter.split(nullptr, kComma));
  entry.escape_mod = number_of(splitter.split(nullptr, kComma));
  entry.wins = number_of(splitter.split(nullptr, kComma));
  entry.battles = number_of(splitter.split(nullptr, kComma));
  entry.destroyed = number_of(splitter.split(nullptr, kNewline));

  // Line 6: four lookups, each on its own copy of the whole line.
  std::string copy;
  std::string emblem =
      text_of(bracketed(lines.line(6), SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, &copy));
  if (emblem.size() > 2) emblem.resize(2);  // the first two bytes, character or not
  entry.emblem = emblem;
  entry.kills = fullwidth_atoi(bracketed(lines.line(6), SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, &copy));
  entry.draws = fullwidth_atoi(bracketed(lines.line(6), SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, &copy));
  entry.debt = fullwidth_atoi(bracketed(lines.line(6), SJIS_DEBT_OPEN, SJIS_DEBT_CLOSE, &copy));

  // Line 58: an unused value, the mechanic's name and the ＭＴＬ figure.
  splitter.split_field(lines.line(58), kQuoteComma);
  set_cut_name(splitter.split(nullptr, kQuoteComma), kNameWidth, &entry.mechanic_name);
  entry.mtl = number_of(splitter.split(nullptr, kQuoteComma));
}

}  // namespace tova
