/*
 * Builds the report's HTML page piece by piece, appending to the caller's string: the head, the
 * roster table, one section for each entry, and the end. Markup comes from the fragments in
 * page_template, whose numbered placeholders are filled here, so the order of arguments must match
 * the fragment. Sheet texts are Shift-JIS and are converted and escaped by cell_text or page_text,
 * while notes and findings are UTF-8 and are only escaped. No state is kept between calls, so the
 * caller has to write the pieces in page order and pass the same k for a sheet's roster row and
 * its entry.
 */
#include "report/page.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "process/translation.h"
#include "report/banner.h"
#include "report/format.h"
#include "report/grade_chart.h"
#include "report/page_template.h"
#include "report/page_text.h"
#include "report/pilot_sheet.h"
#include "report/weapon_tables.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace pt = page_template;

namespace {

// Appends fragment, a piece of the template, with its placeholders {1}, {2}, ... replaced.
void append_fragment(const char* fragment, std::initializer_list<std::string_view> args,
                     std::string* out) {
  *out += substitute(fragment, args);
}

// A sheet's text as a cell shows it: without its padding, in UTF-8, escaped.
std::string cell_text(std::string_view sjis) { return page_text(without_padding(sjis)); }

// The column heads of one of the report's head lines (Shift-JIS): its words between the
// separator bytes, read character by character (the second byte of a double-byte character
// may be a '|').
void append_heads(std::string_view head, const char* separators, std::string* out) {
  // The first byte of the current word. put reads it by reference and skips an empty word, so
  // adjacent separators make no blank head: "a--b" split at "-" gives just "a" and "b".
  size_t start = 0;
  auto put = [&](size_t end) {
    if (end > start) append_fragment(pt::kHead, {cell_text(head.substr(start, end - start))}, out);
  };
  for (size_t i = 0; i < head.size();) {
    const auto c = static_cast<unsigned char>(head[i]);
    // A lead byte with nothing after it counts as a single byte, which keeps i from stepping past
    // the end.
    const size_t size = is_lead_byte(c) && i + 1 < head.size() ? 2 : 1;
    // strchr also finds the terminator of separators, so without the test for 0 a zero byte would
    // count as a separator. An LF ends a word whatever separators holds.
    if (size == 1 && c != 0 && (std::strchr(separators, c) != nullptr || c == '\n')) {
      put(i);
      start = i + 1;
    }
    i += size;
  }
  // Writes the last word when no separator follows it.
  put(head.size());
}

// The cell of a sheet's text, with its whole text as the tooltip when the report cuts it.
void append_text_cell(std::string_view text, const std::string& whole, std::string* out) {
  // An empty whole means that the text was not cut. The cut cell takes the whole text first, then
  // the shown one.
  if (whole.empty()) {
    append_fragment(pt::kCell, {cell_text(text)}, out);
  } else {
    append_fragment(pt::kCutCell, {cell_text(whole), cell_text(text)}, out);
  }
}

// Zero gets a plus as well: 0 gives "+0", 5 gives "+5" and -5 gives "-5".
std::string signed_text(long value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

// The pilot sheet's values in the sheet's order, by field; a text value is Shift-JIS.
struct PilotValue {
  // Both the key looked up in kPilotLabels and an argument of the value's cell.
  const char* field;
  std::string value;
  // True for Shift-JIS that still has to go through cell_text; false for figures and the page's
  // own words, which go in as they stand.
  bool text;
  // Points into the EntryRecord, so the list must not outlive the entry.
  const std::string* whole = nullptr;  // of a name that the sheet cuts
};

// Puts fields of the entry together with the figures that pilot_figures derives from it. The order
// of the calls is the order of the table's rows, and a value that does not apply is left out, not
// shown blank.
std::vector<PilotValue> pilot_values(const PageSheet& sheet, const EntryRecord& e) {
  const PilotFigures f = pilot_figures(sheet.name, e);
  std::vector<PilotValue> v;
  // With every optional row present the list has 53 values, so it never has to grow.
  v.reserve(56);
  auto text = [&v](const char* field, const std::string& value,
                   const std::string* whole = nullptr) {
    v.push_back({field, value, true, whole});
  };
  auto number = [&v](const char* field, long value) {
    v.push_back({field, std::to_string(value), false});
  };
  auto sign = [&v](const char* field, long value) {
    v.push_back({field, signed_text(value), false});
  };
  text("owner", e.owner_name, &e.owner_whole);
  text("pilot", e.pilot_name, &e.pilot_whole);
  number("money", f.money);
  if (e.debt != 0) number("debt", e.debt);
  text("emblem", e.emblem);
  number("battles", e.battles);
  number("wins", e.wins);
  if (f.shows_class) text("class", e.class_rank);
  number("losses", f.losses);
  number("draws", e.draws);
  number("destroyed", e.destroyed);
  number("kills", e.kills);
  sign("attack_mod", e.attack_mod);
  sign("evade_mod", e.evade_mod);
  sign("escape_mod", e.escape_mod);
  v.push_back({"win_rate", f.win_rate, false});
  text("mechanic", e.mechanic_name, &e.mechanic_whole);
  number("mtl", e.mtl);
  sign("mtl_bonus", f.mtl_bonus);
  v.push_back({"bounty", f.bounty, false});
  text("machine", e.machine_name);
  number("machine_value", e.machine_value);
  number("reaction", e.reaction);
  number("mobility", e.mobility);
  number("move_pct", f.move_pct);
  number("still_pct", f.still_pct);
  number("defend_pct", f.defend_pct);
  number("attack_total", e.attack_total);
  number("evade_total", e.evade_total);
  number("escape_total", f.escape_total);
  // Without armor, one row with the page's own word replaces the seven armor rows. It is pushed as
  // non-text because it is not Shift-JIS.
  if (f.no_armor) {
    v.push_back({"armor", pt::kNoArmor, false});
  } else {
    text("armor", e.armor_name);
    text("armor_head", e.armor_head);
    text("armor_body", e.armor_body);
    text("armor_right_arm", e.armor_right_arm);
    text("armor_left_arm", e.armor_left_arm);
    text("armor_right_leg", e.armor_right_leg);
    text("armor_left_leg", e.armor_left_leg);
  }
  text("frame", e.frame_name, &e.frame_whole);
  text("engine", e.engine_name);
  text("com", e.com_name, &e.com_whole);
  text("procom", e.procom_name);
  text("md", e.md_name, &e.md_whole);
  text("appear", e.appear_position);
  text("sensor", e.sensor_name, &e.sensor_whole);
  text("enemy", e.enemy_designation);
  text("aux_move", e.aux_move_name, &e.aux_move_whole);
  text("alliance", e.alliance_designation);
  text("escape_device", e.escape_device_name, &e.escape_device_whole);
  text("friend", e.friend_designation);
  // The amplifier's name and its two figures come or go together.
  if (!f.no_amplifier) {
    text("amplifier", e.amplifier_name, &e.amplifier_whole);
    sign("amplifier_pct", f.amplifier_pct);
    number("amplifier_minutes", f.amplifier_minutes);
  }
  text("team", e.team_designation);
  return v;
}

// Compares the names' characters, not their addresses. A field without an entry in kPilotLabels is
// labelled with its own name, so its row still shows.
const char* pilot_label(const char* field) {
  for (int i = 0; i < pt::kPilotLabelCount; ++i) {
    if (std::strcmp(pt::kPilotLabels[i].field, field) == 0) return pt::kPilotLabels[i].label;
  }
  return field;
}

void write_pilot_table(const PageSheet& sheet, const EntryRecord& entry, std::string* out) {
  append_fragment(pt::kTableOpen, {"pilot", pt::kPilotCaption}, out);
  append_fragment(pt::kHead, {pt::kPilotHeadLabel}, out);
  append_fragment(pt::kHead, {pt::kPilotHeadValue}, out);
  *out += pt::kTableHeadEnd;
  for (const PilotValue& v : pilot_values(sheet, entry)) {
    *out += pt::kRowOpen;
    append_fragment(pt::kHead, {pilot_label(v.field)}, out);
    // Here whole can be null, for a value that is never cut, or point to an empty text, for a name
    // that fitted; both get the plain cell.
    if (v.whole != nullptr && !v.whole->empty()) {
      append_fragment(pt::kCutFieldCell, {v.field, cell_text(*v.whole), cell_text(v.value)}, out);
    } else {
      append_fragment(pt::kFieldCell, {v.field, v.text ? cell_text(v.value) : v.value}, out);
    }
    *out += pt::kRowClose;
  }
  *out += pt::kTableClose;
}

void write_weapons_table(const EntryRecord& entry, std::string* out) {
  append_fragment(pt::kTableOpen, {"weapons", pt::kWeaponsCaption}, out);
  // The heads are the words of the report's own head line, so the cells written in the loop must
  // keep to that line's order.
  append_heads(SJIS_WEAPON_HEAD, " -", out);
  *out += pt::kTableHeadEnd;
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    const WeaponSlot& slot = entry.weapon_slots[n - 1];
    const WeaponCells c = weapon_cells(slot);
    *out += is_empty_slot(slot) ? pt::kEmptyRowOpen : pt::kRowOpen;
    append_fragment(pt::kCell, {std::to_string(n)}, out);
    // An empty slot passes "" as the whole text, so a leftover name in it does not show up as a
    // tooltip. The same goes for the attribute below.
    append_text_cell(c.name, is_empty_slot(slot) ? "" : slot.name_whole, out);
    append_text_cell(c.attribute, is_empty_slot(slot) ? "" : slot.attribute_whole, out);
    append_fragment(pt::kCell, {cell_text(c.equip)}, out);
    for (const std::string* figure : {&c.attack, &c.defense, &c.hit_taken, &c.ap, &c.tr}) {
      append_fragment(pt::kCell, {*figure}, out);
    }
    *out += pt::kRowClose;
  }
  *out += pt::kTableClose;
}

void write_performance_table(const EntryRecord& entry, std::string* out) {
  append_fragment(pt::kTableOpen, {"performance", pt::kPerformanceCaption}, out);
  append_heads(SJIS_PERFORMANCE_HEAD, " -", out);
  *out += pt::kTableHeadEnd;
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    const WeaponSlot& slot = entry.weapon_slots[n - 1];
    const PerformanceCells c = performance_cells(slot);
    *out += c.empty ? pt::kEmptyRowOpen : pt::kRowOpen;
    append_fragment(pt::kCell, {std::to_string(n)}, out);
    // The codes go through page_text and not cell_text, which would strip their padding; a code's
    // place in the string is its grade's slot.
    append_fragment(pt::kCell, {page_text(c.hit_codes)}, out);
    append_fragment(pt::kCell, {page_text(c.power_codes)}, out);
    for (const std::string* figure :
         {&c.destruction, &c.simultaneous, &c.att, &c.eva, &c.mov, &c.com, &c.sns, &c.bc,
          &c.explosion, &c.weight, &c.credit, &c.armament}) {
      append_fragment(pt::kCell, {*figure}, out);
    }
    *out += pt::kRowClose;
  }
  const PerformanceTotals totals = performance_totals(entry);
  // The totals row is filled first and then handed as one argument to the fragment that closes the
  // table.
  append_fragment(pt::kTableCloseWithFoot,
                  {substitute(pt::kTotalsRow, {pt::kTotalDefense, totals.defense,
                                               pt::kTotalHitTaken, totals.hit_taken})},
                  out);
}

// Writes one chart for each slot in use. The surrounding group is opened at the first such slot
// and closed only if it was opened, so an entry without weapons gets no caption over nothing.
void write_charts(const EntryRecord& entry, std::string* out) {
  bool any = false;
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    const WeaponSlot& slot = entry.weapon_slots[n - 1];
    const PerformanceCells c = performance_cells(slot);
    if (c.empty) continue;
    if (!any) append_fragment(pt::kChartsOpen, {pt::kChartsCaption}, out);
    any = true;
    const std::string name = cell_text(slot.name);
    const std::string hit = page_text(c.hit_codes);
    const std::string power = page_text(c.power_codes);
    const bool bars = has_bars(c.hit_rates, c.powers);
    // Starts empty when there are bars, since write_grade_chart appends to it. Codes that draw no
    // bar, such as nine zeros, get a word instead and the flat fragment.
    std::string chart = bars ? "" : pt::kNoBarsWord;
    if (bars) write_grade_chart(c.hit_rates, c.powers, &chart);
    append_fragment(bars ? pt::kChart : pt::kFlatChart,
                    {std::to_string(n), name, hit, power, chart, pt::kHitRateWord, pt::kPowerWord},
                    out);
  }
  if (any) *out += pt::kChartsClose;
}

}  // namespace

// The banner is written by the report's own writer in Shift-JIS, so it passes through cell_text
// like a sheet's text.
void write_page_head(std::string* out) {
  append_fragment(pt::kHeadOpen, {substitute(pt::kTitle, {version_text()})}, out);
  *out += pt::kStyle;
  std::string banner;
  write_banner(&banner);
  append_fragment(pt::kHeadClose, {cell_text(banner)}, out);
}

void write_page_roster_head(std::string* out) {
  append_fragment(pt::kRosterOpen, {pt::kRosterCaption}, out);
  append_heads(SJIS_ROSTER_HEAD, "|- ", out);
  // The mark column exists only on the page, so its head is added after the words of the report's
  // line; write_page_roster_row puts its cell last to match.
  append_fragment(pt::kHead, {pt::kMarkHead}, out);
  *out += pt::kRosterHeadEnd;
}

void write_page_roster_row(int k, const RosterRow& row, const PageSheet& sheet, std::string* out) {
  const std::string number = std::to_string(k);
  append_fragment(pt::kRosterRowOpen, {number}, out);
  append_text_cell(row.owner, row.owner_whole, out);
  append_text_cell(row.pilot, row.pilot_whole, out);
  // The casts give the list a single element type, without which the mix of 16-bit and 32-bit
  // fields would not compile.
  for (long figure :
       {static_cast<long>(row.battles), static_cast<long>(row.wins), static_cast<long>(row.draws),
        static_cast<long>(row.escapes), static_cast<long>(row.destroyed),
        static_cast<long>(row.kills), static_cast<long>(row.machine_value)}) {
    append_fragment(pt::kCell, {std::to_string(figure)}, out);
  }
  append_fragment(pt::kEmblemCell, {cell_text(row.emblem)}, out);
  // May collect both marks, the unreadable one first, or stay empty. Its cell is written in either
  // case, so the row keeps its number of columns.
  std::string mark;
  if (!sheet.unreadable.empty()) {
    append_fragment(pt::kUnreadableMark, {pt::kUnreadableTooltip}, &mark);
  }
  if (!sheet.findings.empty()) {
    const std::string count = std::to_string(sheet.findings.size());
    // The number given here is also given to kFindingsOpen in write_page_entry, so both calls need
    // the same k.
    append_fragment(pt::kFindingsMark, {count, substitute(pt::kFindingsTooltip, {count}), number},
                    &mark);
  }
  append_fragment(pt::kMarkCell, {mark}, out);
  *out += pt::kRowClose;
}

void write_page_roster_foot(std::string* out) { *out += pt::kRosterClose; }

// Writes a sheet's section: title, note, three tables, charts and findings. An unreadable sheet
// gets its note and still gets the tables, filled from whatever the entry holds.
void write_page_entry(int k, const PageSheet& sheet, const RosterRow& row,
                      const EntryRecord& entry, std::string* out) {
  const std::string number = std::to_string(k);
  std::string title;
  // The title is formatted in Shift-JIS and converted as a whole when the section is opened.
  append_format(&title, REPORT_FORMAT(SJIS_SHEET_TITLE), k, file_label(sheet.name));
  const std::string owner = cell_text(row.owner);
  const std::string pilot = cell_text(row.pilot);
  // Left out only when both names are empty; with just one of them, the other's placeholder is
  // filled with nothing.
  const std::string who =
      owner.empty() && pilot.empty() ? "" : substitute(pt::kEntryWho, {owner, pilot});
  append_fragment(pt::kEntryOpen, {number, cell_text(title), who}, out);
  if (!sheet.unreadable.empty()) {
    std::string note;
    // This note is UTF-8 already, so it is escaped only; cell_text would misread it as Shift-JIS.
    append_escaped_utf8(sheet.unreadable, &note);
    append_fragment(pt::kUnreadableNote, {note}, out);
  }
  write_pilot_table(sheet, entry, out);
  write_weapons_table(entry, out);
  write_performance_table(entry, out);
  write_charts(entry, out);
  if (!sheet.findings.empty()) {
    append_fragment(
        pt::kFindingsOpen,
        {substitute(pt::kFindingsHeading, {std::to_string(sheet.findings.size())}), number}, out);
    // Findings keep the order of the list, each with its place as line and column, such as "12:5".
    for (const PageFinding& f : sheet.findings) {
      std::string code, message;
      append_escaped_utf8(f.code, &code);
      append_escaped_utf8(f.message, &message);
      append_fragment(pt::kFinding,
                      {std::to_string(f.line) + ":" + std::to_string(f.column), code, message},
                      out);
    }
    *out += pt::kFindingsClose;
  }
  append_fragment(pt::kEntryClose, {pt::kBackWord}, out);
}

// Has to come after the last entry, as it closes the page.
void write_page_end(std::string* out) { *out += pt::kPageEnd; }

}  // namespace tova
