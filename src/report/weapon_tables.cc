#include "report/weapon_tables.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "rating/sheet_figures.h"
#include "report/format.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// A figure's cell: its decimal text, or the dashes of a neutral value.
std::string figure_or(int16_t value, int16_t neutral, const char* dashes) {
  return value == neutral ? std::string(dashes) : std::to_string(value);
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
  const int16_t a = slot.attack;
  const int16_t d = slot.defense;
  const int16_t t = slot.tr;
  c.name = slot.name;
  c.attribute = slot.attribute;
  c.equip = slot.equip;
  c.hit_taken = std::to_string(slot.hit_taken);
  c.ap = std::to_string(slot.ap);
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
  c.destruction = figure_or(slot.destruction, 0, "--");
  c.simultaneous = figure_or(slot.simultaneous, 0, "---");
  c.att = figure_or(slot.att, 0, "---");
  c.eva = figure_or(slot.eva, 0, "---");
  c.mov = figure_or(slot.mov, 0, "---");
  c.com = figure_or(slot.com, 1, "---");
  c.sns = figure_or(slot.sns, 1, "---");
  c.bc = slot.bc == 1 ? "o" : "x";
  c.explosion = std::to_string(slot.explosion);
  c.weight = std::to_string(slot.weight);
  c.credit = std::to_string(slot.credit);
  c.armament = std::to_string(slot.armament);
  return c;
}

PerformanceTotals performance_totals(const EntryRecord& entry) {
  const GuardTotals totals = guard_totals(entry);
  return {std::to_string(totals.defense), std::to_string(totals.hit_taken)};
}

template <LineEnd E>
void write_weapon_row(int n, const WeaponSlot& slot, TextBuffer& s) {
  if (is_empty_slot(slot)) {
    // The full-width spaces of the empty slot's name and attribute are part of the format.
    append_format<E>(s,
                     REPORT_FORMAT("%2d " SJIS_WEAPON_EMPTY_NAME " " SJIS_WEAPON_EMPTY_ATTRIBUTE
                                   " ----  ---  ---  --- --  -\n"),
                     n);
    return;
  }
  const int16_t a = slot.attack;
  const int16_t d = slot.defense;
  const int16_t h = slot.hit_taken;
  const int16_t p = slot.ap;
  const int16_t t = slot.tr;
  const std::string& name = slot.name;
  const std::string& attribute = slot.attribute;
  const std::string& equip = slot.equip;
  if (t == 0 && a != 0 && d == 0) {
    append_format<E>(s, REPORT_FORMAT("%2d %s %s %s  (%d)  --- %4d %2d  -\n"), n, name,
                     attribute, equip, a, h, p);
  } else if (t == 0 && d == 0) {
    append_format<E>(s, REPORT_FORMAT("%2d %s %s %s  ---  --- %4d %2d  -\n"), n, name,
                     attribute, equip, h, p);
  } else if (t == 0) {
    append_format<E>(s, REPORT_FORMAT("%2d %s %s %s  --- %4d %4d %2d  -\n"), n, name,
                     attribute, equip, d, h, p);
  } else if (d == 0) {
    append_format<E>(s, REPORT_FORMAT("%2d %s %s %s %4d  --- %4d %2d %2d\n"), n, name,
                     attribute, equip, a, h, p, t);
  } else {
    append_format<E>(s, REPORT_FORMAT("%2d %s %s %s %4d %4d %4d %2d %2d\n"), n, name,
                     attribute, equip, a, d, h, p, t);
  }
}

namespace {

// Writes value as %<Width>d writes it at p; returns the byte behind it. Eight bytes at p are
// written over.
template <int Width>
__attribute__((always_inline)) inline char* put_number(char* p, int value) {
  return format_steps::put_integer<Width, false, false, false>(p, value);
}

// Writes value as %<Width>d, or the Width bytes of dashes for its neutral value, at p;
// returns the byte behind it. The two are chosen without a branch where the value is short.
// Eight bytes at p are written over.
template <int Width>
__attribute__((always_inline)) inline char* put_figure(char* p, int value, int neutral,
                                                      const char (&dashes)[Width + 1]) {
  static_assert(Width <= 8, "at most eight bytes of dashes");
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  const uint32_t magnitude = static_cast<uint32_t>(value < 0 ? -value : value);
  if (magnitude < 10000000) {
    size_t length = 0;
    const uint64_t number =
        format_steps::integer_field<Width, false, false>(value, magnitude, &length);
    uint64_t dash_bytes = 0;
    std::memcpy(&dash_bytes, dashes, Width);
    // All ones for the neutral value: the dashes and their width are picked by a mask.
    const uint64_t pick = 0 - static_cast<uint64_t>(value == neutral);
    const uint64_t field = (dash_bytes & pick) | (number & ~pick);
    std::memcpy(p, &field, sizeof field);
    return p + (length ^ ((length ^ static_cast<size_t>(Width)) & pick));
  }
#endif
  if (value == neutral) {
    std::memcpy(p, dashes, Width);
    return p + Width;
  }
  return put_number<Width>(p, value);
}

// Writes the literal text (without its NUL) at p; returns the byte behind it.
template <size_t N>
char* put_text(char* p, const char (&text)[N]) {
  std::memcpy(p, text, N - 1);
  return p + N - 1;
}

// Writes the line end of E at p; returns the byte behind it.
template <LineEnd E>
char* put_line_end(char* p) {
  return E == LineEnd::kCrLf ? put_text(p, "\r\n") : put_text(p, "\n");
}

// Writes the cells one after the other at p; returns the byte behind them.
char* put_cells(char* p, const std::array<std::string, 9>& cells) {
  for (const std::string& cell : cells) {
    if (cell.size() == 1) {
      *p++ = cell[0];
    } else {
      std::memcpy(p, cell.data(), cell.size());
      p += cell.size();
    }
  }
  return p;
}

// Writes the first byte of each cell at p and moves on by the cell's size; returns the byte
// behind them and ORs each size into *sizes. Where every cell is one byte or empty (an empty
// string's first byte is its terminating NUL, written over by the next), these are the
// cells, taken without a branch on their sizes; where *sizes shows a cell of two bytes or
// more, they are not, and put_cells must write them.
char* put_short_cells(char* p, const std::array<std::string, 9>& cells, size_t* sizes) {
  for (const std::string& cell : cells) {
    const size_t size = cell.size();
    *p = *cell.data();
    p += size;
    *sizes |= size;
  }
  return p;
}

// The rule that closes the performance table, and the empty line behind it.
constexpr char kClosingRule[] =
    "------------------------------------------------------------------------------\n\n";

// The most bytes a performance row writes besides its code cells: every number at its
// widest (24 bytes, as the formatter bounds it) and the literal pieces.
constexpr size_t kPerformanceRowBound = 16 * 24 + 64;

// The most bytes the 18 code cells of a row take in CR LF where each is at most one byte (an
// LF taking its CR besides).
constexpr size_t kShortCellsBound = 2 * 18;

}  // namespace

template <LineEnd E>
void write_performance_row(int n, const WeaponSlot& slot, TextBuffer& s) {
  if (is_empty_slot(slot)) {
    append_format<E>(
        s,
        REPORT_FORMAT(
            "%2d --------- ---------   --  --- --- --- --- --- ---  -  ---  ---  -----   ---\n"),
        n);
    return;
  }
  // The row is written in one room: "%2d", the nine hit-rate codes, a space, the nine power
  // codes, then the figures, each column showing dashes for its neutral value: 0, but 1 for
  // Com and Sns. The codes are single characters from the grade tables; in CR LF any LF
  // among them takes its CR.
  // Codes are written in room for one byte each first; a row with a longer one (rare) is
  // given room for all its bytes and its codes are written again, one by one.
  char* const begin = s.room(kPerformanceRowBound + kShortCellsBound);
  char* p = put_number<2>(begin, n);
  *p++ = ' ';
  char* codes = p;
  size_t sizes = 0;
  p = put_short_cells(p, slot.hit_rates, &sizes);
  *p++ = ' ';
  p = put_short_cells(p, slot.powers, &sizes);
  if (sizes > 1) {
    size_t cells = 0;
    for (const std::string& cell : slot.hit_rates) cells += cell.size();
    for (const std::string& cell : slot.powers) cells += cell.size();
    // The room may move; what was written before the codes moves with it.
    codes = s.room(kPerformanceRowBound + 2 * cells) + (codes - begin);
    p = put_cells(codes, slot.hit_rates);
    *p++ = ' ';
    p = put_cells(p, slot.powers);
  }
  if (E == LineEnd::kCrLf && format_steps::holds_newline(codes, static_cast<size_t>(p - codes))) {
    p = format_steps::expand_newlines(codes, p);
  }
  p = put_figure<2>(put_text(p, "   "), slot.destruction, 0, "--");
  p = put_text(put_figure<4>(put_text(p, " "), slot.simultaneous, 0, " ---"), " ");
  p = put_text(put_figure<3>(p, slot.att, 0, "---"), " ");
  p = put_text(put_figure<3>(p, slot.eva, 0, "---"), " ");
  p = put_text(put_figure<3>(p, slot.mov, 0, "---"), " ");
  p = put_text(put_figure<3>(p, slot.com, 1, "---"), " ");
  p = put_figure<3>(p, slot.sns, 1, "---");
  p = put_text(p, slot.bc == 1 ? "  o " : "  x ");
  p = put_text(put_number<4>(p, slot.explosion), " ");
  p = put_text(put_number<4>(p, slot.weight), " ");
  p = put_text(put_number<6>(p, slot.credit), "  ");
  p = put_line_end<E>(put_number<4>(p, slot.armament));
  s.advance_to(p);
}

template <LineEnd E>
void write_weapon_table(const EntryRecord& entry, TextBuffer& out) {
  append_literal<E>(out, REPORT_FORMAT(SJIS_WEAPON_HEAD));
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    write_weapon_row<E>(n, entry.weapon_slots[n - 1], out);
  }
}

template <LineEnd E>
void write_weapon_performance_table(const EntryRecord& entry, TextBuffer& out) {
  append_literal<E>(out, REPORT_FORMAT(SJIS_PERFORMANCE_HEAD));
  for (int n = 1; n <= kWeaponSlotCount; ++n) {
    write_performance_row<E>(n, entry.weapon_slots[n - 1], out);
  }
  const GuardTotals totals = guard_totals(entry);
  append_format<E>(out, REPORT_FORMAT(SJIS_PERFORMANCE_TOTALS), totals.defense,
                   totals.hit_taken);
  append_literal<E>(out, REPORT_FORMAT(kClosingRule));
}

#define TOVA_WRITERS_OF(E)                                                         \
  template void write_weapon_row<E>(int, const WeaponSlot&, TextBuffer&);          \
  template void write_performance_row<E>(int, const WeaponSlot&, TextBuffer&);     \
  template void write_weapon_table<E>(const EntryRecord&, TextBuffer&);            \
  template void write_weapon_performance_table<E>(const EntryRecord&, TextBuffer&);
TOVA_WRITERS_OF(LineEnd::kLf)
TOVA_WRITERS_OF(LineEnd::kCrLf)
#undef TOVA_WRITERS_OF

void write_weapon_row(int n, const WeaponSlot& slot, std::string* out) {
  TextBuffer text(out);
  write_weapon_row<LineEnd::kLf>(n, slot, text);
}

void write_performance_row(int n, const WeaponSlot& slot, std::string* out) {
  TextBuffer text(out);
  write_performance_row<LineEnd::kLf>(n, slot, text);
}

void write_weapon_table(const EntryRecord& entry, std::string* out) {
  TextBuffer text(out);
  write_weapon_table<LineEnd::kLf>(entry, text);
}

void write_weapon_performance_table(const EntryRecord& entry, std::string* out) {
  TextBuffer text(out);
  write_weapon_performance_table<LineEnd::kLf>(entry, text);
}

}  // namespace tova
