#include <algorithm>
#include <string_view>

#include "check/entry_check.h"
#include "check/offset_map.h"
#include "check/sheet.h"

namespace tova {

namespace {

// Whether every finding of check has a rule among those of before: a mend may not bring in a
// fault of a new kind.
bool no_new_kind(const EntryCheck& check, const std::vector<Finding>& before) {
  for (const Finding& f : check.findings) {
    bool known = false;
    for (const Finding& b : before) known = known || b.code == f.code;
    if (!known) return false;
  }
  return true;
}

// The fixable findings' edits that do not overlap, in order; their indexes in *applied.
std::vector<Finding> edits_of(const std::vector<Finding>& findings, std::vector<size_t>* applied) {
  std::vector<size_t> order;
  for (size_t i = 0; i < findings.size(); ++i) {
    if (findings[i].fixable) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return findings[a].offset < findings[b].offset; });
  std::vector<Finding> edits;
  size_t at = 0;
  for (size_t i : order) {
    const Finding& f = findings[i];
    if (f.offset < at && !edits.empty()) continue;
    edits.push_back(f);
    applied->push_back(i);
    at = f.offset + f.length;
  }
  return edits;
}

// Offset, in the bytes the edits made, taken back to file where it lies in the text an edit put
// in that only took the first bytes of its lines away (a quotation's marks): to the same line
// of what the edit replaced, as many bytes further on as that line lost. False otherwise.
bool back_in_lines(const std::string& file, const std::vector<Finding>& edits, size_t offset,
                   size_t* out) {
  long long shift = 0;
  for (const Finding& e : edits) {
    const size_t begin = static_cast<size_t>(static_cast<long long>(e.offset) + shift);
    if (offset < begin) return false;
    shift += static_cast<long long>(e.text.size()) - static_cast<long long>(e.length);
    if (offset >= begin + e.text.size()) continue;
    const std::string_view now(e.text);
    const std::string_view old = std::string_view(file).substr(e.offset, e.length);
    for (size_t n0 = 0, o0 = 0; n0 < now.size() && o0 < old.size();) {
      const size_t n = now.find('\n', n0);
      const size_t o = old.find('\n', o0);
      const size_t n1 = n == std::string_view::npos ? now.size() : n + 1;
      const size_t o1 = o == std::string_view::npos ? old.size() : o + 1;
      const std::string_view line = now.substr(n0, n1 - n0);
      const std::string_view was = old.substr(o0, o1 - o0);
      if (was.size() < line.size() || was.substr(was.size() - line.size()) != line) return false;
      if (offset - begin < n1) {
        *out = e.offset + o0 + (was.size() - line.size()) + (offset - begin - n0);
        return true;
      }
      n0 = n1;
      o0 = o1;
    }
    return false;
  }
  return false;
}

}  // namespace

FixOutcome fix_entry_bytes(CheckSession& session, std::string_view bytes,
                           const std::string& label) {
  EntryCheck after;
  return fix_checked_bytes(session, bytes, label, check_entry_bytes(session, bytes, label), &after);
}

FixOutcome fix_checked_bytes(CheckSession& session, std::string_view bytes,
                             const std::string& label, const EntryCheck& first, EntryCheck* after) {
  FixOutcome out;
  out.bytes = std::string(bytes);
  out.findings = first.findings;
  // Round one: every certain mend of the file as it stands, in one pass; when together they
  // bring in a fault of a new kind, the first one alone that does not.
  std::vector<size_t> applied;
  std::vector<Finding> edits = edits_of(out.findings, &applied);
  if (edits.empty()) {
    *after = first;
    return out;
  }

  std::string candidate = with_mends(out.bytes, edits);
  EntryCheck check = check_entry_bytes(session, candidate, label);
  if (!no_new_kind(check, out.findings)) {
    bool found = false;
    // The first few alone: a sheet with more mends than that is mended in later runs.
    for (size_t k = 0; k < edits.size() && k < 3 && !found; ++k) {
      const std::string one = with_mends(out.bytes, {edits[k]});
      EntryCheck alone = check_entry_bytes(session, one, label);
      if (!no_new_kind(alone, out.findings)) continue;
      candidate = one;
      check = std::move(alone);
      applied = {applied[k]};
      edits = {edits[k]};
      found = true;
    }
    if (!found) {
      *after = first;
      return out;
    }
  }
  for (size_t i : applied) out.findings[i].fixed = true;
  out.bytes = std::move(candidate);
  // Later rounds: mends that the first brought within reach (a sheet converted to Shift-JIS
  // is checked again). Their places are taken back to the file through the earlier edits.
  const bool converted =
      edits.size() == 1 && edits[0].offset == 0 && edits[0].length == bytes.size();
  OffsetMap map(edits, converted);
  const Sheet file{std::string(bytes)};
  // One more round at most, or a few after a conversion, whose sheet is checked afresh.
  for (int round = 0; round < (converted ? 4 : 1); ++round) {
    std::vector<size_t> next;
    std::vector<Finding> more = edits_of(check.findings, &next);
    if (more.empty()) break;
    const std::string mended = with_mends(out.bytes, more);
    EntryCheck again = check_entry_bytes(session, mended, label);
    if (mended == out.bytes || !no_new_kind(again, out.findings)) break;
    for (size_t i : next) {
      Finding f = check.findings[i];
      size_t at = 0;
      if (round == 0 &&
          (map.back(f.offset, &at) || back_in_lines(file.bytes(), edits, f.offset, &at))) {
        const size_t p = file.line_of(at);
        f.line = static_cast<int>(p) + 1;
        f.column = static_cast<int>(at - (p < file.line_count() ? file.begin(p) : at)) + 1;
        f.offset = at;
      }
      f.fixed = true;
      out.findings.push_back(f);
    }
    out.bytes = mended;
    check = std::move(again);
  }
  *after = std::move(check);
  return out;
}

}  // namespace tova
