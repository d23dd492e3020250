#include "entry/pilot_lines.h"

#include <cstdint>
#include <string>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"

namespace tova {

void parse_pilot_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  // The names and numbers are read from the line table, which has room behind each slot:
  // names are copied whole, short numbers taken from one load.
  const LineRoom room(lines.lines[0], sizeof lines.lines);

  // Line 0: machine value and cash; a number that is not there is 0.
  entry.machine_value = 0;
  entry.cash = 0;
  scan_money_line(lines.line(kMoneyLine), &entry.machine_value, &entry.cash);

  // Line 1: the owner's name runs up to a double quote or an opening parenthesis, so a
  // reading in parentheses behind the name is left out.
  set_cut_name(splitter.first_with_room(lines.line(kOwnerLine), kQuoteParenSet), kNameWidth,
               &entry.owner_name, entry.whole_if_kept(&entry.owner_whole), room);

  // Line 4: name, two unused values, then the modifiers and the record.
  set_cut_name(splitter.first_with_room(lines.line(kPilotLine), kQuoteCommaSet), kNameWidth,
               &entry.pilot_name, entry.whole_if_kept(&entry.pilot_whole), room);
  splitter.next(kQuoteCommaSet);
  splitter.next(kQuoteCommaSet);
  int16_t figures[5];  // read in one run: the slot has room behind it
  splitter.next_numbers16(kCommaSet, figures, 5);
  entry.attack_mod = figures[0];
  entry.evade_mod = figures[1];
  entry.escape_mod = figures[2];
  entry.wins = figures[3];
  entry.battles = figures[4];
  entry.destroyed = splitter.next_number16(kNewlineSet);

  // Line 6: four lookups, each from the start of the whole line.
  const char* line6 = lines.line(kEmblemLine);
  const std::string_view emblem = bracketed(line6, kEmblemOpen, kEmblemClose);
  set_text(emblem.substr(0, 2), &entry.emblem);  // the first two bytes, character or not
  entry.kills = fullwidth_atoi(bracketed(line6, kKillsOpen, kKillsClose));
  entry.draws = fullwidth_atoi(bracketed(line6, kDrawsOpen, kDrawsClose));
  entry.debt = fullwidth_atoi(bracketed(line6, kDebtOpen, kDebtClose));

  // Line 58: an unused value, the mechanic's name and the ＭＴＬ figure.
  splitter.first_with_room(lines.line(kMechanicLine), kQuoteCommaSet);
  set_cut_name(splitter.next(kQuoteCommaSet), kNameWidth, &entry.mechanic_name,
               entry.whole_if_kept(&entry.mechanic_whole), room);
  entry.mtl = splitter.next_number16(kQuoteCommaSet);
}

}  // namespace tova
