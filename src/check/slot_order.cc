#include "check/slot_order.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/line_shapes.h"
#include "check/tokens.h"
#include "entry/line_layout.h"

namespace tova {

namespace {

// A slot's second or third line whose numbers do not fit it costs as much as a value more or
// fewer than the line has.
constexpr int kValuesMisfit = 15;

// Whether a decimal value, blanks around it, fits how long it may be and whether it may be
// negative.
bool number_fits(std::string_view value, const ValueLayout& layout) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  if (!layout.negative && !value.empty() && value.front() == '-') return false;
  return layout.capacity == 0 || value.size() <= static_cast<size_t>(layout.capacity);
}

bool slot_middle_line(int line) {
  if (line < weapon_slot_first_line(1)) return false;
  const int place = (line - weapon_slot_first_line(1)) % kWeaponSlotLines;
  return line < weapon_slot_first_line(kWeaponSlotCount) + kWeaponSlotLines &&
         (place == 1 || place == 2);
}

}  // namespace

bool values_fit(int line, std::string_view text) {
  const LineLayout* layout = layout_of_line(line);
  if (layout == nullptr || layout->reading != LineReading::kValues) return true;
  const std::string copy(text);
  const std::vector<Token> tokens = tokens_of(copy);
  for (size_t j = 0; j < tokens.size() && j < layout->values.size(); ++j) {
    const ValueLayout& value = layout->values[j];
    if (value.kind != ValueKind::kDecimal) continue;
    const std::string_view written =
        std::string_view(copy).substr(tokens[j].begin, tokens[j].end - tokens[j].begin);
    if (!number_fits(written, value)) return false;
  }
  return true;
}

int slot_values_cost(int line, std::string_view text) {
  return slot_middle_line(line) && !text.empty() && !values_fit(line, text) ? kValuesMisfit : 0;
}

int slot_orders(const SlotLines& lines, bool by_values, SlotOrder* found) {
  // Which of the four lines may stand at which place.
  std::array<std::array<bool, kWeaponSlotLines>, kWeaponSlotLines> may{};
  const int first = weapon_slot_first_line(1);
  for (int i = 0; i < kWeaponSlotLines; ++i) {
    for (int place = 0; place < kWeaponSlotLines; ++place) {
      const int line = first + place;
      may[i][place] = fits_shape(line, lines[i]) && (!by_values || values_fit(line, lines[i]));
    }
  }
  SlotOrder order = {0, 1, 2, 3};
  int count = 0;
  do {
    bool fits = true;
    for (int place = 0; place < kWeaponSlotLines && fits; ++place) fits = may[order[place]][place];
    if (fits && count++ == 0) *found = order;
  } while (std::next_permutation(order.begin(), order.end()));
  return count;
}

}  // namespace tova
