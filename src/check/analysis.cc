#include "check/analysis.h"

#include <algorithm>
#include <string_view>
#include <tuple>

namespace tova {

namespace {

// The one place that reads a finding's rule.
std::string code_text(const Finding& f) { return f.code; }

Reported reported(const Finding& f) {
  Reported r;
  r.line = f.line;
  r.column = f.column;
  r.code = code_text(f);
  r.message = f.message;
  r.fixable = f.fixable;
  r.why_not = f.why_not;
  r.offset = f.offset;
  r.length = f.length;
  r.text = f.text;
  return r;
}

void sort_by_place(std::vector<Reported>* findings) {
  std::stable_sort(findings->begin(), findings->end(), [](const Reported& a, const Reported& b) {
    return std::tie(a.line, a.column) < std::tie(b.line, b.column);
  });
}

// The offset of a line and column (from 1) in bytes.
size_t offset_of(const std::string& bytes, int line, int column) {
  size_t at = 0;
  for (int l = 1; l < line; ++l) {
    const size_t newline = bytes.find('\n', at);
    if (newline == std::string::npos) return bytes.size();
    at = newline + 1;
  }
  return std::min(bytes.size(), at + static_cast<size_t>(column > 0 ? column - 1 : 0));
}

// One round's edits, made together on the bytes before the round (kept in before), in the
// order of their offsets and without overlaps.
struct Edit {
  size_t offset;
  size_t length;
  std::string text;
};
struct Round {
  std::string before;
  std::vector<Edit> edits;
};

std::string with_edits(const std::string& bytes, const std::vector<Edit>& edits) {
  std::string out;
  size_t at = 0;
  for (const Edit& e : edits) {
    out.append(bytes, at, e.offset - at);
    out += e.text;
    at = e.offset + e.length;
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

// The place inside's bytes into an edit's new text, taken to the same line and column of the
// bytes it replaced (a conversion of the whole file keeps its lines), or to where the edit
// begins when they have no such line.
size_t within_edit(const Edit& e, const std::string& before, size_t inside) {
  const std::string_view now(e.text);
  const size_t lines = static_cast<size_t>(std::count(now.begin(), now.begin() + inside, '\n'));
  const size_t line_start = inside == 0 ? 0 : now.rfind('\n', inside - 1) + 1;
  const size_t column = inside - (line_start > inside ? 0 : line_start);
  const std::string_view was = std::string_view(before).substr(e.offset, e.length);
  size_t at = 0;
  for (size_t l = 0; l < lines; ++l) {
    at = was.find('\n', at);
    if (at == std::string_view::npos) return e.offset;
    ++at;
  }
  const size_t end = std::min(was.find('\n', at), was.size());
  return e.offset + at + std::min(column, end - at);
}

// An offset in the bytes after the rounds, taken back to the bytes before them.
size_t offset_before(size_t offset, const std::vector<Round>& rounds) {
  for (size_t r = rounds.size(); r-- > 0;) {
    long long shift = 0;
    size_t before = offset;
    for (const Edit& e : rounds[r].edits) {
      const size_t after_at = static_cast<size_t>(static_cast<long long>(e.offset) + shift);
      if (offset < after_at) break;
      if (offset < after_at + e.text.size()) {
        before = within_edit(e, rounds[r].before, offset - after_at);
        break;
      }
      shift += static_cast<long long>(e.text.size()) - static_cast<long long>(e.length);
      before = static_cast<size_t>(static_cast<long long>(offset) - shift);
    }
    offset = before;
  }
  return offset;
}

// Whether every finding of check has a rule among those of before: a mend may not bring in a
// fault of a new kind.
bool no_new_kind(const EntryCheck& check, const EntryCheck& before) {
  for (const Finding& f : check.findings) {
    bool known = false;
    for (const Finding& b : before.findings) known = known || b.code == f.code;
    if (!known) return false;
  }
  return true;
}

}  // namespace

void place_of(const std::string& bytes, size_t offset, int* line, int* column) {
  offset = std::min(offset, bytes.size());
  const size_t newline = offset == 0 ? std::string::npos : bytes.rfind('\n', offset - 1);
  *line = 1 + static_cast<int>(
                  std::count(bytes.begin(), bytes.begin() + static_cast<long>(offset), '\n'));
  *column = static_cast<int>(offset - (newline == std::string::npos ? 0 : newline + 1)) + 1;
}

Analysis check_sheet(const std::string& bytes, const std::string& label) {
  Analysis a;
  a.check = check_entry_bytes(bytes, label);
  for (const Finding& f : a.check.findings) a.findings.push_back(reported(f));
  sort_by_place(&a.findings);
  a.mended = bytes;
  return a;
}

// Until the analysis mends a sheet itself, the rounds of mends are made here: each round
// makes every certain mend of the sheet as it is then (or the first one alone that brings in
// no new kind of fault), and every mend made is reported at its place in the file as read.
Analysis fix_sheet(const std::string& bytes, const std::string& label) {
  const EntryCheck original = check_entry_bytes(bytes, label);
  std::vector<Reported> fixed;
  std::vector<Round> rounds;
  std::string current = bytes;
  EntryCheck last = original;
  for (int round = 0; round < 8; ++round) {
    std::vector<const Finding*> mends;
    for (const Finding& f : last.findings) {
      if (f.fixable) mends.push_back(&f);
    }
    if (mends.empty()) break;
    std::stable_sort(mends.begin(), mends.end(),
                     [](const Finding* a, const Finding* b) { return a->offset < b->offset; });
    std::vector<std::vector<const Finding*>> tries = {mends};
    for (const Finding* f : mends) tries.push_back({f});
    bool mended = false;
    for (const std::vector<const Finding*>& attempt : tries) {
      std::vector<Edit> edits;
      std::vector<const Finding*> made;
      size_t at = 0;
      for (const Finding* f : attempt) {
        if (f->offset < at || f->offset + f->length > current.size()) continue;
        edits.push_back({f->offset, f->length, f->text});
        made.push_back(f);
        at = f->offset + f->length;
      }
      const std::string candidate = with_edits(current, edits);
      if (candidate == current) continue;
      EntryCheck check = check_entry_bytes(candidate, label);
      if (!no_new_kind(check, original)) continue;
      for (const Finding* f : made) {
        Reported r = reported(*f);
        r.offset = offset_before(f->offset, rounds);
        place_of(bytes, r.offset, &r.line, &r.column);
        if (round > 0) r.length = 0;  // the edit was of a later sheet, not of the file
        r.fixed = true;
        fixed.push_back(r);
      }
      rounds.push_back({current, std::move(edits)});
      current = candidate;
      last = std::move(check);
      mended = true;
      break;
    }
    if (!mended) break;
  }
  Analysis a;
  a.findings = fixed;
  // What is left, at its place in the file as read.
  for (const Finding& f : last.findings) {
    Reported r = reported(f);
    place_of(bytes, offset_before(offset_of(current, f.line, f.column), rounds), &r.line,
             &r.column);
    if (!rounds.empty()) r.offset = offset_before(f.offset, rounds);
    a.findings.push_back(r);
  }
  sort_by_place(&a.findings);
  a.check = std::move(last);
  a.mended = current;
  return a;
}

}  // namespace tova
