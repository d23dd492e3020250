#include "check/slot_order.h"

#include <algorithm>

#include "check/line_shapes.h"
#include "entry/line_layout.h"
#include "text/sjis_chars.h"
#include "text/sjis_string.h"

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
  // The values cut at the separators outside double quotes, read where they stand: the
  // reading cost asks this of every reading the judge of mends weighs.
  const size_t count = layout->values.size();
  size_t j = 0, begin = 0;
  bool in_quotes = false;
  for (size_t i = 0; i <= text.size() && j < count;) {
    const size_t separator = i < text.size() && !in_quotes ? separator_width_at(text, i) : 0;
    if (i == text.size() || separator > 0) {
      const ValueLayout& value = layout->values[j];
      if (value.kind == ValueKind::kDecimal && !number_fits(text.substr(begin, i - begin), value))
        return false;
      ++j;
      if (i == text.size()) break;
      i += separator;
      begin = i;
      continue;
    }
    if (text[i] == '"') in_quotes = !in_quotes;
    i += is_lead_byte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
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
