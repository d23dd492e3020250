/*
 * Turns the check of one entry into a line of JSON. entry_json opens the top object and passes its
 * string down to put_entry, put_figures, put_finding and put_roster, which open nested objects on
 * that same string. As they can only append, a value must be complete before the next key() of the
 * object around it. Nothing sorts the names: the order of the calls is the order in the output, so
 * a new field has to be put in at its place by name. Shift-JIS texts of the sheet go through
 * put_text, texts already in UTF-8 through put_string.
 */
#include "check/json_report.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "check/display.h"
#include "process/encoding.h"
#include "rating/derived_figures.h"
#include "rating/sheet_figures.h"
#include "report/format.h"
#include "report/pilot_sheet.h"
#include "text/decimal.h"

namespace tova {

namespace {

// The line is written straight into one string, field by field, each object's fields in the
// order of their names, and reads byte for byte as the JSON library's dump of the same values
// (names in order, UTF-8 kept, the same escapes); the library itself writes what is rarer:
// real numbers and a text that is not valid UTF-8 (its bytes replaced).

// One object's fields, opened at construction: key() writes the next field's name and hands
// back the string its value goes to.
class Object {
 public:
  // The brace is written at construction, so a nested Object may be made only once its parent's
  // key() has been written, as in Object mend(o.key("mend")).
  explicit Object(std::string* out) : out_(out) { out_->push_back('{'); }
  // name is appended without escaping, so it must hold no quote, backslash or control character.
  // Exactly one value must follow on the returned string, or the line is no longer JSON.
  std::string* key(const char* name) {
    out_->append(first_ ? "\"" : ",\"");
    out_->append(name);
    out_->append("\":");
    first_ = false;
    return out_;
  }
  // No destructor does this: an object that is not closed by hand stays open in the output.
  void close() { out_->push_back('}'); }

 private:
  std::string* out_;
  bool first_ = true;
};

// For a bool this overload wins over the template below, which would also accept it, as bool is an
// integral type, and would print 1 or 0.
void put(std::string* out, bool value) { out->append(value ? "true" : "false"); }

template <typename Number>
void put(std::string* out, Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    // The library picks the digits, so a whole value keeps its fraction (2.0, not 2), and a NaN or
    // an infinity, which JSON cannot express, becomes null.
    out->append(nlohmann::json(value).dump());
  } else {
    // Stops an enum or a pointer at compile time, so an enum such as a finding's code has to be
    // turned into text first.
    static_assert(std::is_integral_v<Number>);
    out->append(std::to_string(value));
  }
}

// A UTF-8 text as a JSON string.
void put_string(std::string* out, const std::string& utf8) {
  if (!is_valid_utf8(utf8)) {
    // The replace handler keeps dump() from throwing on the bad bytes, as its default would. The
    // dump brings its own quotes, hence the return before one is written here.
    out->append(
        nlohmann::json(utf8).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return;
  }
  out->push_back('"');
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out->append("\\\"");
        break;
      case '\\':
        out->append("\\\\");
        break;
      case '\b':
        out->append("\\b");
        break;
      case '\f':
        out->append("\\f");
        break;
      case '\n':
        out->append("\\n");
        break;
      case '\r':
        out->append("\\r");
        break;
      case '\t':
        out->append("\\t");
        break;
      default:
        // Where char is signed, a UTF-8 byte such as 0xe3 is negative and would pass for a control
        // character without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[7];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out->append(escape);
        } else {
          out->push_back(c);
        }
    }
  }
  out->push_back('"');
}

// A Shift-JIS text of the sheet, shown as tova-check shows it.
// Printable ASCII is shown as it stands, so most of an entry's texts (blanks, digits, codes)
// are written without a conversion.
void put_text(std::string* out, const std::string& sjis) {
  for (const char c : sjis) {
    // A byte from 0x80 up fails one of the two tests whether char is signed or not. A single such
    // byte, or a control character, sends the whole text through to_display.
    if (c < 0x20 || c > 0x7e) {
      put_string(out, to_display(sjis));
      return;
    }
  }
  // Quotes and backslashes are printable too, so the text still needs put_string's escapes.
  put_string(out, sjis);
}

// A JSON array of items, each written by put_one(out, item).
template <typename Items, typename Put>
void put_array(std::string* out, const Items& items, Put put_one) {
  out->push_back('[');
  bool first = true;
  for (const auto& item : items) {
    if (!first) out->push_back(',');
    put_one(out, item);
    first = false;
  }
  out->push_back(']');
}

// An empty slot is written out like the others, with is_empty_slot's answer as a field, so a
// slot's place in the array stays its index in the record.
void put_slot(std::string* out, const WeaponSlot& s) {
  Object o(out);
  put(o.key("ap"), s.ap);
  put(o.key("armament"), s.armament);
  put(o.key("att"), s.att);
  put(o.key("attack"), s.attack);
  put_text(o.key("attribute"), s.attribute);
  put(o.key("bc"), s.bc);
  put(o.key("com"), s.com);
  put(o.key("credit"), s.credit);
  put(o.key("defense"), s.defense);
  put(o.key("destruction"), s.destruction);
  put(o.key("empty"), is_empty_slot(s));
  put_text(o.key("equip"), s.equip);
  put(o.key("eva"), s.eva);
  put(o.key("explosion"), s.explosion);
  put_array(o.key("hit_rates"), s.hit_rates, put_text);
  put(o.key("hit_taken"), s.hit_taken);
  put(o.key("mov"), s.mov);
  put_text(o.key("name"), s.name);
  put_array(o.key("powers"), s.powers, put_text);
  put(o.key("simultaneous"), s.simultaneous);
  put(o.key("sns"), s.sns);
  put(o.key("tr"), s.tr);
  put(o.key("weight"), s.weight);
  o.close();
}

void put_finding(std::string* out, const Finding& f) {
  Object o(out);
  put_string(o.key("code"), rule_code_text(f.code));
  put(o.key("column"), f.column);
  put(o.key("fixable"), f.fixable);
  put(o.key("fixed"), f.fixed);
  put(o.key("line"), f.line);
  {
    // Written whether or not the finding is fixable, so the presence of mend says nothing about
    // that. It must be closed before the next o.key(), or message would land inside it.
    Object mend(o.key("mend"));
    put(mend.key("length"), f.length);
    put(mend.key("offset"), f.offset);
    put_text(mend.key("text"), f.text);
    mend.close();
  }
  put_string(o.key("message"), f.message);
  put(o.key("other_column"), f.other_column);
  put(o.key("other_line"), f.other_line);
  put_string(o.key("why_not"), f.why_not);
  o.close();
}

// Every field of the parsed entry, in the order of their names.
void put_entry(std::string* out, const EntryRecord& e) {
  Object o(out);
  put_text(o.key("alliance_designation"), e.alliance_designation);
  // Fields passed through read_decimal16 appear as the number it returns, not as the record holds
  // them.
  put(o.key("amplifier_minutes"), read_decimal16(e.amplifier_minutes));
  put_text(o.key("amplifier_name"), e.amplifier_name);
  put(o.key("amplifier_pct"), read_decimal16(e.amplifier_pct));
  put_text(o.key("appear_position"), e.appear_position);
  put(o.key("armor_body"), read_decimal16(e.armor_body));
  put(o.key("armor_head"), read_decimal16(e.armor_head));
  put(o.key("armor_left_arm"), read_decimal16(e.armor_left_arm));
  put(o.key("armor_left_leg"), read_decimal16(e.armor_left_leg));
  put_text(o.key("armor_name"), e.armor_name);
  put(o.key("armor_right_arm"), read_decimal16(e.armor_right_arm));
  put(o.key("armor_right_leg"), read_decimal16(e.armor_right_leg));
  put(o.key("attack_mod"), e.attack_mod);
  put(o.key("aux_move_attack"), e.aux_move_attack);
  put(o.key("aux_move_evade"), e.aux_move_evade);
  put_text(o.key("aux_move_name"), e.aux_move_name);
  put(o.key("battles"), e.battles);
  put(o.key("cash"), e.cash);
  put(o.key("com_level"), e.com_level);
  put_text(o.key("com_name"), e.com_name);
  put(o.key("debt"), e.debt);
  put(o.key("defend_pct"), read_decimal16(e.defend_pct));
  put(o.key("destroyed"), e.destroyed);
  put(o.key("draws"), e.draws);
  put_text(o.key("emblem"), e.emblem);
  put_text(o.key("enemy_designation"), e.enemy_designation);
  put_text(o.key("engine_name"), e.engine_name);
  put(o.key("escape_device_bonus"), e.escape_device_bonus);
  put_text(o.key("escape_device_name"), e.escape_device_name);
  put(o.key("escape_mod"), e.escape_mod);
  put(o.key("evade_mod"), e.evade_mod);
  put(o.key("frame_evade"), e.frame_evade);
  put_text(o.key("frame_name"), e.frame_name);
  put_text(o.key("friend_designation"), e.friend_designation);
  put(o.key("kills"), e.kills);
  put_text(o.key("machine_name"), e.machine_name);
  put(o.key("machine_value"), e.machine_value);
  put(o.key("md_attack"), e.md_attack);
  put(o.key("md_evade"), e.md_evade);
  put_text(o.key("md_name"), e.md_name);
  put_text(o.key("mechanic_name"), e.mechanic_name);
  put(o.key("mobility"), e.mobility);
  put(o.key("move_pct"), read_decimal16(e.move_pct));
  put(o.key("mtl"), e.mtl);
  put_text(o.key("owner_name"), e.owner_name);
  put_text(o.key("pilot_name"), e.pilot_name);
  put_text(o.key("procom_name"), e.procom_name);
  put(o.key("reaction"), e.reaction);
  put(o.key("sensor_attack"), e.sensor_attack);
  put(o.key("sensor_evade"), e.sensor_evade);
  put_text(o.key("sensor_name"), e.sensor_name);
  put(o.key("still_pct"), read_decimal16(e.still_pct));
  put_text(o.key("team_designation"), e.team_designation);
  put_array(o.key("weapon_slots"), e.weapon_slots, put_slot);
  put(o.key("wins"), e.wins);
  o.close();
}

// The figures tova derives from the entry, as the report shows them.
void put_figures(std::string* out, const EntryRecord& e, const std::string& name) {
  // Worked out once, as defense_total and hit_taken_total stand apart in the order of names.
  const GuardTotals totals = guard_totals(e);
  const std::string label = file_label(name);
  Object o(out);
  put(o.key("attack_total"), e.attack_total);
  put(o.key("bounty"), e.bounty);
  // The bounty and the win rate appear twice: as a plain number, and as the string format_real
  // makes of it.
  put_string(o.key("bounty_shown"), format_real(e.bounty, 0));
  // Written even when class_shown is false.
  put_text(o.key("class_rank"), e.class_rank);
  put(o.key("class_shown"), label_shows_class(label));
  put(o.key("defense_total"), totals.defense);
  put(o.key("escape_total"), escape_total(e));
  put(o.key("evade_total"), e.evade_total);
  put_text(o.key("file_label"), label);
  put(o.key("hit_taken_total"), totals.hit_taken);
  put(o.key("holdings"), holdings(e));
  put(o.key("losses"), losses(e));
  put(o.key("mtl_bonus"), mtl_bonus(e.mtl));
  put(o.key("win_rate"), e.win_rate);
  put_string(o.key("win_rate_shown"), format_real(e.win_rate, 2));
  o.close();
}

// The entry as the roster reads it.
void put_roster(std::string* out, const RosterRow& r) {
  // These values come from the roster row, not from the entry record, so names such as battles and
  // kills occur in both objects and are not compared here.
  Object o(out);
  put(o.key("battles"), r.battles);
  put(o.key("destroyed"), r.destroyed);
  put(o.key("draws"), r.draws);
  put_text(o.key("emblem"), r.emblem);
  put(o.key("escapes"), r.escapes);
  put(o.key("kills"), r.kills);
  put(o.key("machine_value"), r.machine_value);
  put_text(o.key("owner"), r.owner);
  put_text(o.key("pilot"), r.pilot);
  put(o.key("wins"), r.wins);
  o.close();
}

}  // namespace

std::string entry_json(const std::string& name, const EntryCheck& check,
                       const std::vector<Finding>& reported) {
  std::string line;
  // Only a starting capacity: a longer line still grows, and top's pointer stays good because it
  // points to the string object, not to its buffer.
  line.reserve(8192);
  Object top(&line);
  const EntryRecord& e = check.entry;
  // Either entry and figures or error is written, and all three names sort before file.
  if (check.readable) {
    put_entry(top.key("entry"), e);
    put_figures(top.key("figures"), e, name);
  } else {
    put_string(top.key("error"), check.error);
  }
  put_text(top.key("file"), name);
  put_array(top.key("findings"), reported, put_finding);
  put(top.key("readable"), check.readable);
  // Comes after readable by name, so it needs a second test of the same flag.
  if (check.readable) put_roster(top.key("roster"), check.roster);
  top.close();
  return line;
}

}  // namespace tova
