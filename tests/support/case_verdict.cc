/*
 * Mends a faulty generated sheet with fix_sheet and grades the result by its report. Since reports
 * are compared and not sheet bytes, a mend may differ from the intended sheet and still count as
 * right. changed_lines shows for a message what a mend replaced, leaving out the lines both
 * versions share at the start and end.
 */
#include "support/case_verdict.h"

#include <sstream>
#include <vector>

#include "check/analysis.h"
#include "check/rules.h"

namespace tova {
namespace generator {
namespace {

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    line += c;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string shown(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return readable(line);
}

}  // namespace

Verdict verdict_of(CheckSession& session, const GeneratedCase& c) {
  Verdict v;
  const Analysis fixed = fix_sheet(session, c.faulty, "RSK01.TXT");
  v.findings = static_cast<int>(fixed.findings.size());
  if (!fixed.findings.empty()) {
    const Finding& f = fixed.findings.front();
    v.first_finding =
        "line " + std::to_string(f.line) + " " + rule_of(f.code).text + ": " + f.message;
  }
  v.mended = fixed.mended;
  v.changed = fixed.mended != c.faulty;
  // An unchanged sheet keeps to_intent and to_part false, and wrong_mend does not count it.
  if (!v.changed) return v;
  const std::string meant = report_of(c.intended);
  const std::string mended = report_of(fixed.mended);
  v.to_intent = mended == meant;
  // Runs only when the intended report did not match and stops at the first match, so to_intent
  // and to_part are never both true.
  for (size_t i = 0; !v.to_intent && !v.to_part && i < c.partly_mended.size(); ++i) {
    v.to_part = mended == report_of(c.partly_mended[i]);
  }
  return v;
}

std::string changed_lines(const std::string& before, const std::string& after) {
  const std::vector<std::string> a = split_lines(before), b = split_lines(after);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  size_t tail = 0;
  while (tail + head < a.size() && tail + head < b.size() &&
         a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
    ++tail;
  }
  std::ostringstream out;
  const size_t most = 6;
  for (size_t i = head; i < a.size() - tail && i < head + most; ++i) {
    out << "    - " << i + 1 << ": " << shown(a[i]) << "\n";
  }
  for (size_t i = head; i < b.size() - tail && i < head + most; ++i) {
    out << "    + " << i + 1 << ": " << shown(b[i]) << "\n";
  }
  return out.str();
}

}  // namespace generator
}  // namespace tova
