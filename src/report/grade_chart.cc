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

// The height, in tenths of a unit, of grade g's line on a chart of the given scale.
std::string level(int g, int scale) {
  const int y10 = kHeight * 10 - g * (kHeight - kTop) * 10 / scale;
  return std::to_string(y10 / 10) + "." + std::to_string(y10 % 10);
}

void append_mark(int g, int scale, std::string* out) {
  *out += "<text x=\"-1.5\" y=\"" + level(g, scale) + "\" dy=\"1.8\">" + std::to_string(g) +
          "</text>";
}

// Appends the scale: a faint line at the height of each grade 1 to 9, numbered at the left
// (1, 3, 5, 7 and 9; on a higher scale 1, 9 and its top, where the top has room), and the
// slots' numbers 1 to 9 under the axis.
void append_scale(int scale, std::string* out) {
  std::string lines;
  for (int g = 1; g <= 9; ++g) lines += "M0 " + level(g, scale) + "h90";
  if (scale > 9) lines += "M0 " + level(scale, scale) + "h90";
  *out += "<path class=\"grid\" d=\"" + lines + "\"/><g class=\"scale\">";
  for (int g = 1; g <= 9; ++g) {
    if (g == 1 || g == 9 || scale == 9) {
      if (g % 2 == 1) append_mark(g, scale, out);
    }
  }
  if (scale >= 11) append_mark(scale, scale, out);  // 6 units or more above the 9
  for (int j = 0; j < 9; ++j) {
    *out += "<text class=\"slot\" x=\"" + std::to_string(j * kSlotWidth + kSlotWidth / 2) +
            "\" y=\"46.5\">" + std::to_string(j + 1) + "</text>";
  }
  *out += "</g>";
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
  *out += "<svg class=\"grades\" viewBox=\"-7 0 98 48\" aria-hidden=\"true\">";
  append_scale(scale, out);
  *out += "<g class=\"hit\">";
  append_bars(hit_rates, 1, scale, out);
  *out += "</g><g class=\"power\">";
  append_bars(powers, 5, scale, out);
  *out += "</g><path class=\"axis\" d=\"M0 39.5h90\"/></svg>";
}

bool has_bars(const std::array<std::string, 9>& hit_rates,
              const std::array<std::string, 9>& powers) {
  for (int j = 0; j < 9; ++j) {
    if (grade_of_code(hit_rates[j]) > 0 || grade_of_code(powers[j]) > 0) return true;
  }
  return false;
}

}  // namespace tova
