/*
 * Turns an entry's record into the lines of its pilot sheet. pilot_figures works out the derived
 * values first, beginning with the file label, and the template writer then appends the lines in a
 * fixed order, mixing those figures with fields straight from the record. Where a debt, the class,
 * armour or an amplifier may be absent, both branches write their line, so the lines below keep
 * their place. The overload on std::string wraps its target in a TextBuffer and writes with LF.
 */
#include "report/pilot_sheet.h"

#include <cstdint>

#include "rating/derived_figures.h"
#include "rating/sheet_figures.h"
#include "report/format.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

constexpr char kRule[] =
    "------------------------------------------------------------------------------\n";

}  // namespace

namespace {

// The size in bytes of the Shift-JIS character at offset i of sjis: a lead byte and the byte
// after it are one character (a lead byte at the very end is one of its own).
size_t character_size(const std::string& sjis, size_t i) {
  // The last byte counts as 1 even when it is a lead byte, so a loop stepping by this size ends
  // exactly at the end of the string.
  return is_lead_byte(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
}

// at must be the first byte of a character: asked at the second byte of 表 (0x95 0x5C), this would
// report a backslash.
bool is_separator(const std::string& sjis, size_t at) {
  return sjis[at] == '\\' || sjis[at] == '/';
}

}  // namespace

std::string file_label(const std::string& entry_name) {
  // The last run of characters that are no separators, read character by character.
  size_t first = 0, last = 0;
  bool in_run = false;
  for (size_t i = 0; i < entry_name.size(); i += character_size(entry_name, i)) {
    if (is_separator(entry_name, i)) {
      in_run = false;
      continue;
    }
    if (!in_run) first = i;
    in_run = true;
    last = i + character_size(entry_name, i);
  }
  // Without a run both are still 0, and the label is empty.
  return entry_name.substr(first, last - first);
}

bool label_shows_class(const std::string& label) {
  for (size_t i = 0; i < label.size(); i += character_size(label, i)) {
    // The size is tested before the two bytes after R are read. i stands at the start of a
    // character, and R and S are single-byte characters, so the match is three whole characters.
    if (label[i] == 'R' && i + 2 < label.size() && label[i + 1] == 'S' && label[i + 2] == 'K') {
      return true;
    }
  }
  return false;
}

PilotFigures pilot_figures(const std::string& entry_name, const EntryRecord& e) {
  PilotFigures f;
  f.label = file_label(entry_name);
  // Needs the label set above: the directory in RSK\E01.TXT must not count.
  f.shows_class = label_shows_class(f.label);
  f.money = holdings(e);
  f.losses = losses(e);
  f.win_rate = format_real(e.win_rate, 2);
  f.mtl_bonus = mtl_bonus(e.mtl);
  f.bounty = format_real(e.bounty, 0);
  f.move_pct = read_decimal16(e.move_pct);
  f.still_pct = read_decimal16(e.still_pct);
  f.defend_pct = read_decimal16(e.defend_pct);
  f.escape_total = escape_total(e);
  f.no_armor = shows_no_armor(e);
  f.no_amplifier = names_no_item(e.amplifier_name);
  // Without an amplifier its two texts are not read, and the figures keep their initial 0.
  if (!f.no_amplifier) {
    f.amplifier_pct = read_decimal16(e.amplifier_pct);
    f.amplifier_minutes = read_decimal16(e.amplifier_minutes);
  }
  return f;
}

template <LineEnd E>
void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& e,
                       TextBuffer& s) {
  const PilotFigures f = pilot_figures(entry_name, e);

  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_TITLE), k, f.label);
  append_literal<E>(s, REPORT_FORMAT(kRule));
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_OWNER), e.owner_name, e.pilot_name);

  const long money = f.money;
  // Compared with 0 rather than tested for being positive: a debt of -5 is shown too.
  if (e.debt == 0) {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MONEY), money, e.emblem);
  } else {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MONEY_DEBT), money, e.debt, e.emblem);
  }

  // The class rank comes between wins and losses, so the two formats need different argument
  // lists.
  if (f.shows_class) {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_RECORD_CLASS), e.battles, e.wins, e.class_rank,
                  f.losses, e.draws, e.destroyed, e.kills);
  } else {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_RECORD), e.battles, e.wins, f.losses, e.draws,
                  e.destroyed, e.kills);
  }

  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MODIFIERS), e.attack_mod, e.evade_mod, e.escape_mod,
                f.win_rate);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MECHANIC), e.mechanic_name, e.mtl, f.mtl_bonus,
                f.bounty);
  append_literal<E>(s, REPORT_FORMAT(kRule));

  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MACHINE), e.machine_name,
                static_cast<long>(e.machine_value));
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_REACTION), e.reaction, e.mobility, f.move_pct,
                f.still_pct, f.defend_pct);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_TOTALS), e.attack_total, e.evade_total,
                f.escape_total);

  if (f.no_armor) {
    append_literal<E>(s, REPORT_FORMAT(SJIS_SHEET_NO_ARMOR));
  } else {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_ARMOR), e.armor_name, e.armor_head, e.armor_body,
                  e.armor_right_arm, e.armor_left_arm, e.armor_right_leg, e.armor_left_leg);
  }

  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_FRAME), e.frame_name, e.engine_name);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_COM), e.com_name, e.procom_name);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_MD), e.md_name, e.appear_position);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_SENSOR), e.sensor_name, e.enemy_designation);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_AUX_MOVE), e.aux_move_name, e.alliance_designation);
  append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_ESCAPE_DEVICE), e.escape_device_name,
                e.friend_designation);
  // The team designation shares this line and has to be written in both branches.
  if (f.no_amplifier) {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_NO_AMPLIFIER), e.team_designation);
  } else {
    append_format<E>(s, REPORT_FORMAT(SJIS_SHEET_AMPLIFIER), e.amplifier_name, f.amplifier_pct,
                  f.amplifier_minutes, e.team_designation);
  }
}

// The template's body stands in this source file, so other files can link only to the line ends
// instantiated here; a further one needs its own instantiation.
template void write_pilot_sheet<LineEnd::kLf>(int, const std::string&, const EntryRecord&,
                                              TextBuffer&);
template void write_pilot_sheet<LineEnd::kCrLf>(int, const std::string&, const EntryRecord&,
                                                TextBuffer&);

void write_pilot_sheet(int k, const std::string& entry_name, const EntryRecord& entry,
                       std::string* out) {
  TextBuffer text(out);
  write_pilot_sheet<LineEnd::kLf>(k, entry_name, entry, text);
}

}  // namespace tova
