#include "check/analysis.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace tova {

namespace {

void sort_by_place(std::vector<Finding>* findings) {
  std::stable_sort(findings->begin(), findings->end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
  });
}

}  // namespace

void place_of(const std::string& bytes, size_t offset, int* line, int* column) {
  offset = std::min(offset, bytes.size());
  const size_t newline = offset == 0 ? std::string::npos : bytes.rfind('\n', offset - 1);
  *line = 1 + static_cast<int>(
                  std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n'));
  *column = static_cast<int>(offset - (newline == std::string::npos ? 0 : newline + 1)) + 1;
}

Analysis check_sheet(CheckSession& session, const std::string& bytes, const std::string& label) {
  Analysis a;
  a.check = check_entry_bytes(session, bytes, label);
  a.findings = a.check.findings;
  sort_by_place(&a.findings);
  a.mended = bytes;
  return a;
}

// The findings of the sheet as it stands, each marked fixed when the mended bytes hold its
// mend: the analysis makes the rounds of mends and takes every place back to the file as read.
Analysis fix_sheet(CheckSession& session, const std::string& bytes, const std::string& label) {
  const EntryCheck original = check_entry_bytes(session, bytes, label);
  Analysis a;
  FixOutcome outcome = fix_checked_bytes(session, bytes, label, original, &a.check);
  // A fault that stood behind another one is found again, and mended, in a later round: it is
  // reported once, as mended.
  auto mended_later = [&](const Finding& f) {
    for (const Finding& g : outcome.findings) {
      if (g.fixed && g.code == f.code && g.line == f.line && g.column == f.column) return true;
    }
    return false;
  };
  for (const Finding& f : outcome.findings) {
    if (!f.fixed && mended_later(f)) continue;
    a.findings.push_back(f);
  }
  sort_by_place(&a.findings);
  a.mended = std::move(outcome.bytes);
  return a;
}

}  // namespace tova
