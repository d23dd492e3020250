#include "report/weapon_tables.h"

#include <cstdint>

#include "report/format.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

bool is_empty_slot(const WeaponSlot& slot) { return slot.name[0] == '0'; }

}  // namespace

std::string format_weapon_row(int n, const WeaponSlot& slot) {
  std::string s;
  if (is_empty_slot(slot)) {
    append_format(&s, SJIS_WEAPON_EMPTY_ROW, n);
    return s;
  }
  const int16_t a = read_decimal16(slot.attack);
  const int16_t d = read_decimal16(slot.defense);
  const int16_t h = read_decimal16(slot.hit_taken);
  const int16_t p = read_decimal16(slot.ap);
  const int16_t t = read_decimal16(slot.tr);
  const char* name = slot.name.c_str();
  const char* attribute = slot.attribute.c_str();
  const char* equip = slot.equip.c_str();
  if (t == 0 && a != 0 && d == 0) {
    append_format(&s, "%2d %s %s %s  (%d)  --- %4d %2d  -\n", n, name, attribute, equip, a, h, p);
  } else if (t == 0 && d == 0) {
    append_format(&s, "%2d %s %s %s  ---  --- %4d %2d  -\n", n, name, attribute, equip, h, p);
  } else if (t == 0) {
    append_format(&s, "%2d %s %s %s  --- %4d %4d %2d  -\n", n, name, attribute, equip, d, h, p);
  } else if (d == 0) {
    append_format(&s, "%2d %s %s %s %4d  --- %4d %2d %2d\n", n, name, attribute, equip, a, h, p, t);
  } else {
    append_format(&s, "%2d %s %s %s %4d %4d %4d %2d %2d\n", n, name, attribute, equip, a, d, h, p,
                  t);
  }
  return s;
}

std::string format_performance_row(int n, const WeaponSlot& slot) {
  std::string s;
  if (is_empty_slot(slot)) {
    append_format(
        &s, "%2d --------- ---------   --  --- --- --- --- --- ---  -  ---  ---  -----   ---\n", n);
    return s;
  }
  append_format(&s, "%2d ", n);
  for (const std::string& code : slot.hit_rates) s += code;
  s += ' ';
  for (const std::string& code : slot.powers) s += code;
  // Each figure column shows dashes for its neutral value: 0, but 1 for Com and Sns.
  const int16_t destruction = read_decimal16(slot.destruction);
  const int16_t simultaneous = read_decimal16(slot.simultaneous);
  const int16_t att = read_decimal16(slot.att);
  const int16_t eva = read_decimal16(slot.eva);
  const int16_t mov = read_decimal16(slot.mov);
  const int16_t com = read_decimal16(slot.com);
  const int16_t sns = read_decimal16(slot.sns);
  if (destruction == 0)
    s += "   --";
  else
    append_format(&s, "   %2d", destruction);
  if (simultaneous == 0)
    s += "  --- ";
  else
    append_format(&s, " %4d ", simultaneous);
  if (att == 0)
    s += "--- ";
  else
    append_format(&s, "%3d ", att);
  if (eva == 0)
    s += "--- ";
  else
    append_format(&s, "%3d ", eva);
  if (mov == 0)
    s += "--- ";
  else
    append_format(&s, "%3d ", mov);
  if (com == 1)
    s += "--- ";
  else
    append_format(&s, "%3d ", com);
  if (sns == 1)
    s += "---";
  else
    append_format(&s, "%3d", sns);
  s += read_decimal16(slot.bc) == 1 ? "  o " : "  x ";
  append_format(&s, "%4d %4d %6d", read_decimal16(slot.explosion), read_decimal16(slot.weight),
                read_decimal16(slot.credit));
  append_format(&s, "  %4d\n", read_decimal16(slot.armament));
  return s;
}

std::string format_weapon_table(const EntryRecord& entry) {
  std::string s = SJIS_WEAPON_HEAD;
  for (int n = 1; n <= 6; ++n) s += format_weapon_row(n, entry.weapon_slots[n - 1]);
  return s;
}

GuardTotals guard_totals(const EntryRecord& entry) {
  GuardTotals totals;
  for (const WeaponSlot& slot : entry.weapon_slots) {
    totals.defense = static_cast<int16_t>(totals.defense + read_decimal16(slot.defense));
    totals.hit_taken = static_cast<int16_t>(totals.hit_taken + read_decimal16(slot.hit_taken));
  }
  return totals;
}

std::string format_weapon_performance_table(const EntryRecord& entry) {
  std::string s = SJIS_PERFORMANCE_HEAD;
  for (int n = 1; n <= 6; ++n) s += format_performance_row(n, entry.weapon_slots[n - 1]);
  const GuardTotals totals = guard_totals(entry);
  append_format(&s, SJIS_PERFORMANCE_TOTALS, totals.defense, totals.hit_taken);
  s += "------------------------------------------------------------------------------\n\n";
  return s;
}

void write_weapon_table(const EntryRecord& entry, ReportSink& report) {
  report.append(format_weapon_table(entry));
}

void write_weapon_performance_table(const EntryRecord& entry, ReportSink& report) {
  report.append(format_weapon_performance_table(entry));
}

}  // namespace tova
