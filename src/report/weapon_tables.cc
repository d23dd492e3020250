#include "report/weapon_tables.h"

#include <cstdint>

#include "rating/sheet_figures.h"
#include "report/format.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"

namespace tova {

void write_weapon_row(int n, const WeaponSlot& slot, std::string* out) {
  std::string& s = *out;
  if (is_empty_slot(slot)) {
    append_format(&s, REPORT_FORMAT(SJIS_WEAPON_EMPTY_ROW), n);
    return;
  }
  const int16_t a = read_decimal16(slot.attack);
  const int16_t d = read_decimal16(slot.defense);
  const int16_t h = read_decimal16(slot.hit_taken);
  const int16_t p = read_decimal16(slot.ap);
  const int16_t t = read_decimal16(slot.tr);
  const std::string& name = slot.name;
  const std::string& attribute = slot.attribute;
  const std::string& equip = slot.equip;
  if (t == 0 && a != 0 && d == 0) {
    append_format(&s, REPORT_FORMAT("%2d %s %s %s  (%d)  --- %4d %2d  -\n"), n, name, attribute,
                  equip, a, h, p);
  } else if (t == 0 && d == 0) {
    append_format(&s, REPORT_FORMAT("%2d %s %s %s  ---  --- %4d %2d  -\n"), n, name, attribute,
                  equip, h, p);
  } else if (t == 0) {
    append_format(&s, REPORT_FORMAT("%2d %s %s %s  --- %4d %4d %2d  -\n"), n, name, attribute,
                  equip, d, h, p);
  } else if (d == 0) {
    append_format(&s, REPORT_FORMAT("%2d %s %s %s %4d  --- %4d %2d %2d\n"), n, name, attribute,
                  equip, a, h, p, t);
  } else {
    append_format(&s, REPORT_FORMAT("%2d %s %s %s %4d %4d %4d %2d %2d\n"), n, name, attribute,
                  equip, a, d, h, p, t);
  }
}

void write_performance_row(int n, const WeaponSlot& slot, std::string* out) {
  std::string& s = *out;
  if (is_empty_slot(slot)) {
    append_format(
        &s,
        REPORT_FORMAT(
            "%2d --------- ---------   --  --- --- --- --- --- ---  -  ---  ---  -----   ---\n"),
        n);
    return;
  }
  const auto& h = slot.hit_rates;
  const auto& w = slot.powers;
  append_format(&s, REPORT_FORMAT("%2d %s%s%s%s%s%s%s%s%s %s%s%s%s%s%s%s%s%s"), n, h[0], h[1], h[2],
                h[3], h[4], h[5], h[6], h[7], h[8], w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7],
                w[8]);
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
    append_format(&s, REPORT_FORMAT("   %2d"), destruction);
  if (simultaneous == 0)
    s += "  --- ";
  else
    append_format(&s, REPORT_FORMAT(" %4d "), simultaneous);
  if (att == 0)
    s += "--- ";
  else
    append_format(&s, REPORT_FORMAT("%3d "), att);
  if (eva == 0)
    s += "--- ";
  else
    append_format(&s, REPORT_FORMAT("%3d "), eva);
  if (mov == 0)
    s += "--- ";
  else
    append_format(&s, REPORT_FORMAT("%3d "), mov);
  if (com == 1)
    s += "--- ";
  else
    append_format(&s, REPORT_FORMAT("%3d "), com);
  if (sns == 1)
    s += "---";
  else
    append_format(&s, REPORT_FORMAT("%3d"), sns);
  s += read_decimal16(slot.bc) == 1 ? "  o " : "  x ";
  append_format(&s, REPORT_FORMAT("%4d %4d %6d  %4d\n"), read_decimal16(slot.explosion),
                read_decimal16(slot.weight), read_decimal16(slot.credit),
                read_decimal16(slot.armament));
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
