// The order of a weapon slot's four lines. The slot's second line (nine powers and 破壊) and
// its third (the figures, AP, guard, BC, weight, credit and the hit bonus flag) have the same
// shape, ten numbers: what tells them apart is what the numbers may be, a power two digits at
// most and never negative. A slot's lines are put in another order only where exactly one
// order of them fits.

#ifndef TOVA_CHECK_SLOT_ORDER_H_
#define TOVA_CHECK_SLOT_ORDER_H_

#include <array>
#include <string_view>

#include "entry/entry_format.h"

namespace tova {

// Whether the values of text fit entry line `line` as the format allows them: each number no
// longer than its value may be, and without a sign where the value has no negative figure.
bool values_fit(int line, std::string_view text);

// What the reading of text as entry line `line` costs beyond its shape: only a slot's second
// and third lines, which the shapes do not tell apart, cost something when their numbers do
// not fit them.
int slot_values_cost(int line, std::string_view text);

using SlotLines = std::array<std::string_view, kWeaponSlotLines>;
using SlotOrder = std::array<int, kWeaponSlotLines>;  // the line (of the four) at each place

// The orders of the four lines of a slot (as they stand, lines[0] first) in which each line
// fits the slot line whose place it takes, by its shape and, with by_values, by its values;
// the count of them, with the first in *found.
int slot_orders(const SlotLines& lines, bool by_values, SlotOrder* found);

}  // namespace tova

#endif  // TOVA_CHECK_SLOT_ORDER_H_
