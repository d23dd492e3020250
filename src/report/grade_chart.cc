#include "report/grade_chart.h"

#include <algorithm>

namespace tova {

namespace {

// The chart's drawing units: nine slots of 10 wide, bars of 4 side by side, 40 high with the
// axis at the bottom.
constexpr int kSlotWidth = 10;
constexpr int kBarWidth = 4;
constexpr int kHeight = 40;
constexpr int kTop = 2;  // room above the highest bar

// Appends the path of one row's bars, offset by x0 in each slot.
void append_bars(const std::array<std::string, 9>& codes, int x0, int scale, std::string* out) {
  std::string d;
  for (int j = 0; j < 9; ++j) {
    const int grade = grade_of_code(codes[j]);
    if (grade <= 0) continue;
    const int height = std::max(1, grade * (kHeight - kTop) / scale);
    d += "M" + std::to_string(j * kSlotWidth + x0) + " " + std::to_string(kHeight) + "v-" +
         std::to_string(height) + "h" + std::to_string(kBarWidth) + "v" + std::to_string(height) +
         "z";
  }
  if (!d.empty()) *out += "<path d=\"" + d + "\"/>";
}

}  // namespace

int grade_of_code(const std::string& code) {
  if (code.size() != 1) return -1;
  const auto c = static_cast<unsigned char>(code[0]);
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A') return c - 55;
  return -1;
}

void write_grade_chart(const std::array<std::string, 9>& hit_rates,
                       const std::array<std::string, 9>& powers, std::string* out) {
  int scale = 9;
  for (int j = 0; j < 9; ++j) {
    scale = std::max({scale, grade_of_code(hit_rates[j]), grade_of_code(powers[j])});
  }
  *out += "<svg class=\"grades\" viewBox=\"0 0 90 40\" aria-hidden=\"true\"><g class=\"hit\">";
  append_bars(hit_rates, 1, scale, out);
  *out += "</g><g class=\"power\">";
  append_bars(powers, 5, scale, out);
  *out += "</g><path class=\"axis\" d=\"M0 39.5h90\"/></svg>";
}

}  // namespace tova
