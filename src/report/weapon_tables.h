// The two tables that close each entry's block: the weapon table (name, attribute, 装備,
// attack, defence, hit taken, AP, TR per slot) and the weapon performance table (hit-rate and
// power codes, modifiers and figures per slot, the totals line and the closing rule).
//
// Each row is made of its cells: the texts the row shows, without the spaces that pad them to
// their columns. The page shows these cells; the text rows are written straight from the
// slot's numbers in one buffer each, the same texts padded to their columns (a test holds
// every text row to its cells).

#ifndef TOVA_REPORT_WEAPON_TABLES_H_
#define TOVA_REPORT_WEAPON_TABLES_H_

#include <array>
#include <string>
#include <string_view>

#include "entry/entry_record.h"
#include "report/format.h"

namespace tova {

// The cells of a slot's row of the weapon table. Name and attribute are the record's texts
// (30 and 18 bytes, space-filled); an empty slot shows full-width spaces and dashes.
struct WeaponCells {
  std::string_view name;  // views into the slot, or the empty slot's literals
  std::string_view attribute;
  std::string_view equip;
  std::string attack;  // "(12)" when the attack is shown in brackets, "---" when not at all
  std::string defense;
  std::string hit_taken;
  std::string ap;
  std::string tr;
  bool bracketed_attack = false;  // the bracketed attack keeps no column width of its own
};

// The weapon table's cells of slot: the empty-slot row for a name beginning with "0", else
// one of five forms chosen by TR, defence and attack.
WeaponCells weapon_cells(const WeaponSlot& slot);

// The cells of a slot's row of the weapon performance table: the nine hit-rate and the nine
// power codes (shown together in one cell each), then the figures, each column showing dashes
// for its neutral value (0, but 1 for Com and Sns).
struct PerformanceCells {
  bool empty = false;                    // an empty slot: its codes are no grades
  std::array<std::string, 9> hit_rates;  // the codes one by one (none for an empty slot)
  std::array<std::string, 9> powers;
  std::string hit_codes;  // the nine codes as the row shows them
  std::string power_codes;
  std::string destruction;
  std::string simultaneous;
  std::string att;
  std::string eva;
  std::string mov;
  std::string com;
  std::string sns;
  std::string bc;  // "o" or "x"
  std::string explosion;
  std::string weight;
  std::string credit;
  std::string armament;
};

PerformanceCells performance_cells(const WeaponSlot& slot);

// The totals line's two figures: total defence and total hit taken, in percent.
struct PerformanceTotals {
  std::string defense;
  std::string hit_taken;
};

PerformanceTotals performance_totals(const EntryRecord& entry);

// Appends to *out the row of the weapon table for slot number n.
void write_weapon_row(int n, const WeaponSlot& slot, std::string* out);

// Appends to *out the row of the weapon performance table for slot number n.
void write_performance_row(int n, const WeaponSlot& slot, std::string* out);

// Appends to *out the weapon table: its head and a row per slot.
void write_weapon_table(const EntryRecord& entry, std::string* out);

// Appends to *out the weapon performance table: its head, a row per slot, the totals line,
// the closing rule and an empty line.
void write_weapon_performance_table(const EntryRecord& entry, std::string* out);

// The same four in line end E.
template <LineEnd E>
void write_weapon_row(int n, const WeaponSlot& slot, TextBuffer& out);
template <LineEnd E>
void write_performance_row(int n, const WeaponSlot& slot, TextBuffer& out);
template <LineEnd E>
void write_weapon_table(const EntryRecord& entry, TextBuffer& out);
template <LineEnd E>
void write_weapon_performance_table(const EntryRecord& entry, TextBuffer& out);

}  // namespace tova

#endif  // TOVA_REPORT_WEAPON_TABLES_H_
