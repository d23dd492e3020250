/*
 * Builds findings from positions counted from 0 within a line, giving line and column from 1 and
 * an offset into the whole sheet, and tests whether known findings touch a range of bytes.
 */
#include "check/line_memo.h"

#include <algorithm>

namespace tova {

Finding note(const Sheet& sheet, size_t p, size_t column, RuleCode code, std::string message,
             std::string why_not) {
  Finding f;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(column) + 1;
  f.code = code;
  f.message = std::move(message);
  f.why_not = std::move(why_not);
  f.offset = sheet.begin(p) + column;
  return f;
}

Finding line_mend(const Sheet& sheet, size_t p, size_t offset, size_t length,
                  const std::string& text, RuleCode rule, const std::string& message,
                  const std::string& uncertain) {
  Finding f;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(offset) + 1;
  f.code = rule;
  f.message = message;
  f.why_not = uncertain;
  f.fixable = uncertain.empty();
  f.offset = sheet.begin(p) + offset;
  f.length = length;
  f.text = text;
  return f;
}

bool covered(const std::vector<Finding>& known, size_t begin, size_t end, int line) {
  for (const Finding& f : known) {
    if (f.line != line) continue;
    const size_t a = f.offset;
    // An empty finding counts as one byte wide. With offset 10 and length 2, b is 12: a range
    // beginning at 12 is covered, one beginning at 13 is not.
    const size_t b = f.offset + std::max<size_t>(f.length, 1);
    if (a < end + 1 && begin < b + 1) return true;  // touching counts: a separator mend
  }
  return false;
}

}  // namespace tova
