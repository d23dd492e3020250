#include "check/family/lines_slots.h"

#include "check/reading_cost.h"
#include "check/slot_order.h"
#include "check/terms.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"

namespace tova {

Finding line_finding(const Sheet& sheet, size_t p, size_t column, RuleCode code,
                     std::string message) {
  Finding f;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(column);
  f.code = code;
  f.message = std::move(message);
  f.offset = p < sheet.line_count() ? sheet.begin(p) : sheet.bytes().size();
  return f;
}

Finding exchanged_lines(const Sheet& sheet, size_t p, int entry_line) {
  Finding f = line_finding(
      sheet, p, 1, RuleCode::kLinesExchanged,
      tr_format("this line and the next stand in each other's places: this one is written "
                "as {1}, the next as {2}; exchange them",
                {entry_line_role(entry_line + 1, p + 1), entry_line_role(entry_line, p)}));
  f.length = sheet.end(p + 1) - sheet.begin(p);
  f.text = sheet.text(p + 1) + sheet.line_end(p) + sheet.text(p);
  f.fixable = true;
  return f;
}

bool exchanged_with_unread(const Sheet& sheet, const std::vector<AlignStep>& steps, size_t s,
                           Finding* found) {
  const AlignStep& read = steps[s];
  if (read.kind != AlignStep::kMatch || is_unread_line(read.entry_line)) return false;
  // Most lines have no unread neighbour: they are passed before their shape is taken.
  if (!is_unread_line(read.entry_line - 1) && !is_unread_line(read.entry_line + 1)) return false;
  // The line fits nowhere on its place, or lacks values that tova reads there (values more
  // than it reads are read past, as the engine line's figure).
  const LineShape shape = shape_of(sheet.text_view(read.physical));
  const int own = shape_cost(read.entry_line, shape);
  const LineLayout* layout = layout_of_line(read.entry_line);
  const bool lacking = layout != nullptr && layout->reading == LineReading::kValues &&
                       shape.values < static_cast<int>(layout->values.size());
  if (own == 0 || (own < kPastTheSheet && !lacking)) return false;
  // A line whose quote stays open misfits by a fault of its own (or of its encoding); and a
  // line of one value, a name, is fitted by any note in quotes, which says nothing.
  if (shape.ends_quoted || (layout != nullptr && layout->reading == LineReading::kValues &&
                            layout->values.size() < 2))
    return false;
  for (const size_t n : {s + 1, s - 1}) {
    if (n >= steps.size()) continue;
    const AlignStep& other = steps[n];
    const bool next = n > s;
    if (other.kind != AlignStep::kMatch || !is_unread_line(other.entry_line) ||
        other.physical != (next ? read.physical + 1 : read.physical - 1) ||
        other.entry_line != (next ? read.entry_line + 1 : read.entry_line - 1) ||
        sheet.text_view(other.physical).empty())
      continue;
    if (shape_cost(read.entry_line, shape_of(sheet.text_view(other.physical))) != 0) continue;
    const AlignStep& upper = next ? read : other;
    *found = exchanged_lines(sheet, upper.physical, upper.entry_line);
    return true;
  }
  return false;
}

namespace {

// The physical lines and the entry lines that a step reads.
int physical_lines(const AlignStep& step) {
  switch (step.kind) {
    case AlignStep::kMissing:
      return 0;
    case AlignStep::kJoin:
    case AlignStep::kSwap:
      return 2;
    default:
      return 1;
  }
}

int entry_lines(const AlignStep& step) {
  switch (step.kind) {
    case AlignStep::kExtra:
      return 0;
    case AlignStep::kSwap:
      return 2;
    default:
      return 1;
  }
}

// The steps from begin on that read four physical lines as four entry lines, the extra lines
// behind them with them: their end, or 0.
size_t four_by_four(const std::vector<AlignStep>& steps, size_t begin) {
  int physical = 0, entry = 0;
  size_t e = begin;
  while (e < steps.size() &&
         (entry < kWeaponSlotLines ||
          (steps[e].kind == AlignStep::kExtra && physical < kWeaponSlotLines))) {
    physical += physical_lines(steps[e]);
    entry += entry_lines(steps[e]);
    ++e;
    if (physical > kWeaponSlotLines || entry > kWeaponSlotLines) return 0;
  }
  return physical == kWeaponSlotLines && entry == kWeaponSlotLines ? e : 0;
}

}  // namespace

std::vector<SlotSteps> slot_steps(const std::vector<AlignStep>& steps, size_t line_count) {
  std::vector<SlotSteps> slots;
  size_t s = 0;
  for (int k = 1; k <= kWeaponSlotCount; ++k) {
    const int top = weapon_slot_first_line(k);
    while (s < steps.size() && (steps[s].kind == AlignStep::kExtra || steps[s].entry_line < top))
      ++s;
    if (s >= steps.size()) break;
    if (steps[s].entry_line != top) continue;
    // Extra lines just before the slot's first entry line may be its own lines moved up.
    for (size_t before = 0; before < kWeaponSlotLines && before <= s; ++before) {
      const size_t b = s - before;
      if (before > 0 && steps[b].kind != AlignStep::kExtra) break;
      const size_t e = four_by_four(steps, b);
      if (e == 0) continue;
      if (steps[b].physical + kWeaponSlotLines <= line_count) {
        slots.push_back({b, e, steps[b].physical, top});
      }
      break;
    }
  }
  return slots;
}

bool slot_lines(const Sheet& sheet, const std::vector<AlignStep>& steps, const SlotSteps& slot,
                std::vector<Finding>* mends) {
  const size_t p = slot.first;
  bool moved = false, swaps_only = true;
  size_t at = p;  // the first line the alignment moves
  for (size_t s = slot.begin; s < slot.end; ++s) {
    const AlignStep::Kind kind = steps[s].kind;
    if (kind != AlignStep::kMatch && !moved) at = steps[s].physical;
    moved = moved || kind != AlignStep::kMatch;
    swaps_only = swaps_only && (kind == AlignStep::kMatch || kind == AlignStep::kSwap);
  }
  SlotLines lines;
  bool in_place = true;
  for (int i = 0; i < kWeaponSlotLines; ++i) {
    lines[i] = sheet.text_view(p + static_cast<size_t>(i));
    in_place = in_place && fits_shape(slot.top + i, lines[i]);
  }
  // A slot read line for line is out of order only where a line fits nowhere on its place.
  if (!moved && in_place) return false;
  SlotOrder order{};
  int orders = slot_orders(lines, true, &order);
  if (orders == 0) orders = slot_orders(lines, false, &order);
  // Where no order fits, or the lines as they stand are one that does, the fault is not the
  // order: it is told line by line. Only lines merely exchanged are said to fit no order.
  if ((orders == 0 && !(moved && swaps_only)) || (orders > 1 && in_place)) return false;
  const int number = (slot.top - weapon_slot_first_line(1)) / kWeaponSlotLines + 1;
  auto line_number = [&](int i) { return std::to_string(p + static_cast<size_t>(i) + 1); };
  if (orders != 1) {
    Finding f = line_finding(
        sheet, at, 1, RuleCode::kLinesExchanged,
        tr_format("the four lines of weapon slot {1}, lines {2} to {3}, stand in another order: "
                  "tova reads the slot's values from the wrong lines",
                  {std::to_string(number), line_number(0), line_number(kWeaponSlotLines - 1)}));
    // No edit stands for it: which order was meant is not known.
    f.why_not = orders == 0 ? tr("no order of the slot's four lines fits them all, so which "
                                 "order was meant is not certain")
                            : tr("more than one order of the slot's four lines fits them (its "
                                 "second and third lines both hold ten numbers), so which "
                                 "order was meant is not certain");
    mends->push_back(f);
    return true;
  }
  // The lines out of their places, from the first to the last: the mend writes them again.
  int lo = 0, hi = kWeaponSlotLines - 1;
  while (lo < kWeaponSlotLines && order[lo] == lo) ++lo;
  if (lo == kWeaponSlotLines) return false;
  while (order[hi] == hi) --hi;
  if (hi == lo + 1) {
    mends->push_back(exchanged_lines(sheet, p + static_cast<size_t>(lo), slot.top + lo));
    return true;
  }
  Finding f = line_finding(
      sheet, p + static_cast<size_t>(lo), 1, RuleCode::kLinesExchanged,
      tr_format("the four lines of weapon slot {1} stand in another order: line {2} is written "
                "as its first line, line {3} as its second, line {4} as its third and line {5} "
                "as its fourth; put them in that order",
                {std::to_string(number), line_number(order[0]), line_number(order[1]),
                 line_number(order[2]), line_number(order[3])}));
  for (int place = lo; place <= hi; ++place) {
    f.text += sheet.text(p + static_cast<size_t>(order[place]));
    if (place < hi) f.text += sheet.line_end(p + static_cast<size_t>(place));
  }
  f.length = sheet.end(p + static_cast<size_t>(hi)) - f.offset;
  f.fixable = true;
  mends->push_back(f);
  return true;
}

}  // namespace tova
