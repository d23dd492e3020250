// The chart of a weapon's nine hit-rate and nine power grades on the page: a small inline SVG
// of bars, one pair per grade 1 to 9, the hit rate's bar left of the power's. The bars read the
// codes the performance table shows: 0 to 9 for themselves, A for 10 up to Z for 35 (and the
// characters after Z for more); a code for a negative grade ("-") or none draws no bar.

#ifndef TOVA_REPORT_GRADE_CHART_H_
#define TOVA_REPORT_GRADE_CHART_H_

#include <array>
#include <string>

namespace tova {

// The grade a code stands for; -1 for a code that shows none.
int grade_of_code(const std::string& code);

// Appends to *out the <svg class="grades"> of the two rows of nine codes. The bars' scale
// reaches 9, or the highest grade when that is higher; it is drawn as a faint line at each
// grade 1 to 9 (odd ones numbered), and the nine slots are numbered under the axis. The chart
// is a picture of the codes that stand beside it as text, so it is hidden from screen readers.
void write_grade_chart(const std::array<std::string, 9>& hit_rates,
                       const std::array<std::string, 9>& powers, std::string* out);

// Whether any code of the two rows draws a bar (a grade above 0): a weapon whose grades are
// all 0 (or show none) gets no chart, only its codes.
bool has_bars(const std::array<std::string, 9>& hit_rates,
              const std::array<std::string, 9>& powers);

}  // namespace tova

#endif  // TOVA_REPORT_GRADE_CHART_H_
