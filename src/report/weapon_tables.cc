#include "report/weapon_tables.h"

#include <cstdint>

#include "rating/sheet_figures.h"
#include "report/format.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// A figure's cell: its decimal text, or the dashes of a neutral value.
std::string figure_or(int16_t value, int16_t neutral, const char* dashes) {
  return value == neutral ? std::string(dashes) : std::to_string(value);
}

// Appends text right-aligned in width columns, as printf's %Nd and %Ns place it.
void append_right(const std::string& text, size_t width, std::string* out) {
  if (text.size() < width) out->append(width - text.size(), ' ');
  *out += text;
}

}  // namespace

WeaponCells weapon_cells(const WeaponSlot& slot) {
  WeaponCells c;
  if (is_empty_slot(slot)) {
    c.name = SJIS_WEAPON_EMPTY_NAME;
    c.attribute = SJIS_WEAPON_EMPTY_ATTRIBUTE;
    c.equip = "----";
    c.attack = c.defense = c.hit_taken = "---";
    c.ap = "--";
    c.tr = "-";
    return c;
  }
  const int16_t a = read_decimal16(slot.attack);
  const int16_t d = read_decimal16(slot.defense);
  const int16_t t = read_decimal16(slot.tr);
  c.name = slot.name;
  c.attribute = slot.attribute;
  c.equip = slot.equip;
  c.hit_taken = std::to_string(read_decimal16(slot.hit_taken));
  c.ap = std::to_string(read_decimal16(slot.ap));
  c.tr = t == 0 ? "-" : std::to_string(t);
  // Without TR, an attack without defence is shown in brackets, and none is shown beside a
  // defence; with TR the attack is always shown.
  if (t == 0 && a != 0 && d == 0) {
    c.attack = "(" + std::to_string(a) + ")";
    c.bracketed_attack = true;
  } else if (t == 0) {
    c.attack = "---";
  } else {
    c.attack = std::to_string(a);
  }
  c.defense = d == 0 ? "---" : std::to_string(d);
  return c;
}

PerformanceCells performance_cells(const WeaponSlot& slot) {
  PerformanceCells c;
  if (is_empty_slot(slot)) {
    c.empty = true;
    c.hit_codes = c.power_codes = "---------";
    c.destruction = "--";
    c.simultaneous = c.att = c.eva = c.mov = c.com = c.sns = "---";
    c.bc = "-";
    c.explosion = c.weight = c.armament = "---";
    c.credit = "-----";
    return c;
  }
  c.hit_rates = slot.hit_rates;
  c.powers = slot.powers;
  for (const std::string& code : slot.hit_rates) c.hit_codes += code;
  for (const std::string& code : slot.powers) c.power_codes += code;
  c.destruction = figure_or(read_decimal16(slot.destruction), 0, "--");
  c.simultaneous = figure_or(read_decimal16(slot.simultaneous), 0, "---");
  c.att = figure_or(read_decimal16(slot.att), 0, "---");
  c.eva = figure_or(read_decimal16(slot.eva), 0, "---");
  c.mov = figure_or(read_decimal16(slot.mov), 0, "---");
  c.com = figure_or(read_decimal16(slot.com), 1, "---");
  c.sns = figure_or(read_decimal16(slot.sns), 1, "---");
  c.bc = read_decimal16(slot.bc) == 1 ? "o" : "x";
  c.explosion = std::to_string(read_decimal16(slot.explosion));
  c.weight = std::to_string(read_decimal16(slot.weight));
  c.credit = std::to_string(read_decimal16(slot.credit));
  c.armament = std::to_string(read_decimal16(slot.armament));
  return c;
}

PerformanceTotals performance_totals(const EntryRecord& entry) {
  const GuardTotals totals = guard_totals(entry);
  return {std::to_string(totals.defense), std::to_string(totals.hit_taken)};
}

void write_weapon_row(int n, const WeaponSlot& slot, std::string* out) {
  const WeaponCells c = weapon_cells(slot);
  append_format(out, REPORT_FORMAT("%2d %s %s %s"), n, c.name, c.attribute, c.equip);
  if (c.bracketed_attack) {
    *out += "  " + c.attack;
  } else {
    *out += ' ';
    append_right(c.attack, 4, out);
  }
  *out += ' ';
  append_right(c.defense, 4, out);
  *out += ' ';
  append_right(c.hit_taken, 4, out);
  *out += ' ';
  append_right(c.ap, 2, out);
  *out += ' ';
  append_right(c.tr, 2, out);
  *out += '\n';
}

void write_performance_row(int n, const WeaponSlot& slot, std::string* out) {
  const PerformanceCells c = performance_cells(slot);
  append_format(out, REPORT_FORMAT("%2d %s %s   "), n, c.hit_codes, c.power_codes);
  append_right(c.destruction, 2, out);
  *out += ' ';
  append_right(c.simultaneous, 4, out);
  *out += ' ';
  append_right(c.att, 3, out);
  *out += ' ';
  append_right(c.eva, 3, out);
  *out += ' ';
  append_right(c.mov, 3, out);
  *out += ' ';
  append_right(c.com, 3, out);
  *out += ' ';
  append_right(c.sns, 3, out);
  *out += "  " + c.bc + " ";
  append_right(c.explosion, 4, out);
  *out += ' ';
  append_right(c.weight, 4, out);
  *out += ' ';
  append_right(c.credit, 6, out);
  *out += "  ";
  append_right(c.armament, 4, out);
  *out += '\n';
}

void write_weapon_table(const EntryRecord& entry, std::string* out) {
  *out += SJIS_WEAPON_HEAD;
  for (int n = 1; n <= kWeaponSlotCount; ++n) write_weapon_row(n, entry.weapon_slots[n - 1], out);
}

void write_weapon_performance_table(const EntryRecord& entry, std::string* out) {
  *out += SJIS_PERFORMANCE_HEAD;
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    write_performance_row(n, entry.weapon_slots[n - 1], out);
  }
  const GuardTotals totals = guard_totals(entry);
  append_format(out, REPORT_FORMAT(SJIS_PERFORMANCE_TOTALS), totals.defense, totals.hit_taken);
  *out += "------------------------------------------------------------------------------\n\n";
}

}  // namespace tova
