#include "entry/pilot_lines.h"

#include <string>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_pilot_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  // The names are read from the line table, which has room behind each of them.
  const LineRoom room(lines.lines[0], sizeof lines.lines);

  // Line 0: machine value and cash; a number that is not there is 0.
  entry.machine_value = 0;
  entry.cash = 0;
  scan_money_line(lines.line(kMoneyLine), &entry.machine_value, &entry.cash);

  // Line 1: the owner's name runs up to a double quote or an opening parenthesis, so a
  // reading in parentheses behind the name is left out.
  set_cut_name(splitter.first(lines.line(kOwnerLine), kQuoteParenSet), kNameWidth,
               &entry.owner_name, entry.whole_if_kept(&entry.owner_whole), room);

  // Line 4: name, two unused values, then the modifiers and the record.
  set_cut_name(splitter.first(lines.line(kPilotLine), kQuoteCommaSet), kNameWidth,
               &entry.pilot_name, entry.whole_if_kept(&entry.pilot_whole), room);
  splitter.next(kQuoteCommaSet);
  splitter.next(kQuoteCommaSet);
  entry.attack_mod = splitter.next_number16(kCommaSet);
  entry.evade_mod = splitter.next_number16(kCommaSet);
  entry.escape_mod = splitter.next_number16(kCommaSet);
  entry.wins = splitter.next_number16(kCommaSet);
  entry.battles = splitter.next_number16(kCommaSet);
  entry.destroyed = splitter.next_number16(kNewlineSet);

  // Line 6: four lookups, each from the start of the whole line.
  const char* line6 = lines.line(kEmblemLine);
  const std::string_view emblem = bracketed(line6, kEmblemOpen, kEmblemClose);
  set_text(emblem.substr(0, 2), &entry.emblem);  // the first two bytes, character or not
  entry.kills = fullwidth_atoi(bracketed(line6, kKillsOpen, kKillsClose));
  entry.draws = fullwidth_atoi(bracketed(line6, kDrawsOpen, kDrawsClose));
  entry.debt = fullwidth_atoi(bracketed(line6, kDebtOpen, kDebtClose));

  // Line 58: an unused value, the mechanic's name and the ＭＴＬ figure.
  splitter.first(lines.line(kMechanicLine), kQuoteCommaSet);
  set_cut_name(splitter.next(kQuoteCommaSet), kNameWidth, &entry.mechanic_name,
               entry.whole_if_kept(&entry.mechanic_whole), room);
  entry.mtl = splitter.next_number16(kQuoteCommaSet);
}

}  // namespace tova
