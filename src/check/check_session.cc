/*
 * Builds the keys that remembered results are found under, and hands out the session's stores.
 * Only the line table is made with the session; each other store is allocated on first use and
 * then stays in place until the session ends.
 */
#include "check/check_session.h"

#include <cstdint>

#include "check/comparison.h"
#include "check/line_memo.h"
#include "check/line_shapes.h"
#include "process/encoding.h"
#include "process/translation.h"

namespace tova {

namespace {

void put_size(size_t n, std::string* out) {
  const uint32_t size = static_cast<uint32_t>(n);
  out->append(reinterpret_cast<const char*>(&size), sizeof size);
}

}  // namespace

void MemoryKey::write(std::string* out) const {
  out->clear();
  *out += store;
  // An entry line is below 59 and a language's name short: a byte each, as the line memo keeps
  // the key in each of its slots.
  *out += static_cast<char>(entry_line);
  put_size(first, out);
  *out += converter ? '1' : '0';
  *out += static_cast<char>(language.size());
  out->append(language.substr(0, 255));
  // The length goes before the text so that two keys can't run together: label "ab" with bytes "c"
  // differs from label "a" with bytes "bc". The bytes come last and need no length.
  put_size(label.size(), out);
  out->append(label);
  out->append(bytes);
}

CheckSession::CheckSession(SessionOptions options)
    : options_(options), table_(std::make_unique<LineTable>()) {}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only declares.
CheckSession::~CheckSession() = default;

MemoryKey CheckSession::key(char store, std::string_view bytes, int entry_line, size_t first,
                            std::string_view label) const {
  // The key holds views, not copies: label and bytes must outlive it, or its write().
  MemoryKey k;
  k.store = store;
  k.entry_line = entry_line;
  k.first = first;
  k.converter = sjis_converter_available();
  k.language = current_language();
  k.label = label;
  k.bytes = bytes;
  return k;
}

LineMemo& CheckSession::line_memo() {
  if (!memo_) memo_ = std::make_unique<LineMemo>(*this);
  return *memo_;
}

RememberedAlignment& CheckSession::alignment_slot(size_t slot) {
  if (!alignments_) alignments_ = std::make_unique<std::array<RememberedAlignment, kAlignments>>();
  // Slot numbers wrap, so 256 gives slot 0 again.
  return (*alignments_)[slot % kAlignments];
}

RememberedReport& CheckSession::report_slot(size_t slot) { return reports()[slot % kReports]; }

RememberedReport* CheckSession::reports() {
  if (!reports_) reports_ = std::make_unique<std::array<RememberedReport, kReports>>();
  return reports_->data();
}

std::string& CheckSession::cost_slot(size_t slot) {
  if (!costs_) costs_ = std::make_unique<std::array<std::string, kCosts>>();
  return (*costs_)[slot % kCosts];
}

RememberedShape& CheckSession::shape_slot(size_t slot) {
  if (!shapes_) shapes_ = std::make_unique<std::array<RememberedShape, kShapes>>();
  return (*shapes_)[slot % kShapes];
}

AlignmentRoom& CheckSession::alignment_room() {
  if (!alignment_room_) alignment_room_ = std::make_unique<AlignmentRoom>();
  return *alignment_room_;
}

EntryRecord& CheckSession::fresh_record() {
  // Assigns over the same object, so a reference from an earlier call sees its record reset.
  record_ = fresh_;
  return record_;
}

}  // namespace tova
