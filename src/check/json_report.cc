#include "check/json_report.h"

#include <nlohmann/json.hpp>

#include "check/display.h"
#include "rating/derived_figures.h"
#include "rating/sheet_figures.h"
#include "report/format.h"
#include "report/pilot_sheet.h"
#include "text/decimal.h"

namespace tova {

namespace {

using nlohmann::json;

json text(const std::string& sjis) { return to_display(sjis); }

json slot_json(const WeaponSlot& s) {
  json hit_rates = json::array();
  json powers = json::array();
  for (const std::string& code : s.hit_rates) hit_rates.push_back(text(code));
  for (const std::string& code : s.powers) powers.push_back(text(code));
  return {
      {"name", text(s.name)},
      {"empty", is_empty_slot(s)},
      {"equip", text(s.equip)},
      {"attribute", text(s.attribute)},
      {"attack", read_decimal16(s.attack)},
      {"simultaneous", read_decimal16(s.simultaneous)},
      {"hit_rates", hit_rates},
      {"powers", powers},
      {"destruction", read_decimal16(s.destruction)},
      {"att", read_decimal16(s.att)},
      {"eva", read_decimal16(s.eva)},
      {"mov", read_decimal16(s.mov)},
      {"ap", read_decimal16(s.ap)},
      {"explosion", read_decimal16(s.explosion)},
      {"bc", read_decimal16(s.bc)},
      {"weight", read_decimal16(s.weight)},
      {"credit", read_decimal16(s.credit)},
      {"armament", read_decimal16(s.armament)},
      {"com", read_decimal16(s.com)},
      {"sns", read_decimal16(s.sns)},
      {"hit_taken", read_decimal16(s.hit_taken)},
      {"defense", read_decimal16(s.defense)},
      {"tr", read_decimal16(s.tr)},
  };
}

}  // namespace

std::string entry_json(const std::string& name, const EntryCheck& check) {
  json findings = json::array();
  for (const Finding& f : check.findings)
    findings.push_back(
        {{"line", f.line},
         {"column", f.column},
         {"code", rule_code_text(f.code)},
         {"message", f.message},
         {"fixed", f.fixable},
         {"why_not", f.why_not},
         {"mend", {{"offset", f.offset}, {"length", f.length}, {"text", text(f.text)}}}});
  json out = {{"file", text(name)}, {"readable", check.readable}, {"findings", findings}};
  if (!check.readable) {
    out["error"] = check.error;
    return out.dump();
  }
  const EntryRecord& e = check.entry;
  json slots = json::array();
  for (const WeaponSlot& slot : e.weapon_slots) slots.push_back(slot_json(slot));
  out["entry"] = {
      {"machine_value", e.machine_value},
      {"cash", e.cash},
      {"owner_name", text(e.owner_name)},
      {"pilot_name", text(e.pilot_name)},
      {"attack_mod", e.attack_mod},
      {"evade_mod", e.evade_mod},
      {"escape_mod", e.escape_mod},
      {"wins", e.wins},
      {"battles", e.battles},
      {"destroyed", e.destroyed},
      {"emblem", text(e.emblem)},
      {"kills", e.kills},
      {"draws", e.draws},
      {"debt", e.debt},
      {"mechanic_name", text(e.mechanic_name)},
      {"mtl", e.mtl},
      {"frame_name", text(e.frame_name)},
      {"frame_evade", e.frame_evade},
      {"com_name", text(e.com_name)},
      {"com_level", e.com_level},
      {"procom_name", text(e.procom_name)},
      {"md_name", text(e.md_name)},
      {"md_attack", e.md_attack},
      {"md_evade", e.md_evade},
      {"engine_name", text(e.engine_name)},
      {"armor_name", text(e.armor_name)},
      {"armor_head", read_decimal16(e.armor_head)},
      {"armor_body", read_decimal16(e.armor_body)},
      {"armor_right_arm", read_decimal16(e.armor_right_arm)},
      {"armor_left_arm", read_decimal16(e.armor_left_arm)},
      {"armor_right_leg", read_decimal16(e.armor_right_leg)},
      {"armor_left_leg", read_decimal16(e.armor_left_leg)},
      {"sensor_name", text(e.sensor_name)},
      {"sensor_attack", e.sensor_attack},
      {"sensor_evade", e.sensor_evade},
      {"aux_move_name", text(e.aux_move_name)},
      {"aux_move_attack", e.aux_move_attack},
      {"aux_move_evade", e.aux_move_evade},
      {"escape_device_name", text(e.escape_device_name)},
      {"escape_device_bonus", e.escape_device_bonus},
      {"amplifier_name", text(e.amplifier_name)},
      {"amplifier_pct", read_decimal16(e.amplifier_pct)},
      {"amplifier_minutes", read_decimal16(e.amplifier_minutes)},
      {"machine_name", text(e.machine_name)},
      {"reaction", e.reaction},
      {"mobility", e.mobility},
      {"appear_position", text(e.appear_position)},
      {"enemy_designation", text(e.enemy_designation)},
      {"alliance_designation", text(e.alliance_designation)},
      {"friend_designation", text(e.friend_designation)},
      {"team_designation", text(e.team_designation)},
      {"defend_pct", read_decimal16(e.defend_pct)},
      {"move_pct", read_decimal16(e.move_pct)},
      {"still_pct", read_decimal16(e.still_pct)},
      {"weapon_slots", slots},
  };
  const GuardTotals totals = guard_totals(e);
  const std::string label = file_label(name);
  out["figures"] = {
      {"file_label", text(label)},
      {"class_rank", text(e.class_rank)},
      {"class_shown", label_shows_class(label)},
      {"attack_total", e.attack_total},
      {"evade_total", e.evade_total},
      {"escape_total", escape_total(e)},
      {"win_rate", e.win_rate},
      {"win_rate_shown", format_real(e.win_rate, 2)},
      {"bounty", e.bounty},
      {"bounty_shown", format_real(e.bounty, 0)},
      {"holdings", holdings(e)},
      {"losses", losses(e)},
      {"mtl_bonus", mtl_bonus(e.mtl)},
      {"defense_total", totals.defense},
      {"hit_taken_total", totals.hit_taken},
  };
  out["roster"] = {
      {"owner", text(check.roster.owner)},
      {"pilot", text(check.roster.pilot)},
      {"battles", check.roster.battles},
      {"wins", check.roster.wins},
      {"draws", check.roster.draws},
      {"escapes", check.roster.escapes},
      {"destroyed", check.roster.destroyed},
      {"kills", check.roster.kills},
      {"machine_value", check.roster.machine_value},
      {"emblem", text(check.roster.emblem)},
  };
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tova
