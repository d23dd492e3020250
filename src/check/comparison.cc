#include "check/comparison.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "check/display.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "process/translation.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"

namespace tova {

LineTable& reading_table() {
  static const std::unique_ptr<LineTable> table = std::make_unique<LineTable>();
  return *table;
}

namespace {

// One record serves every report, as one serves every entry of tova's own run. It is set to a
// fresh record's values before each reading, so nothing of the sheet read before is left; the
// copy keeps the room its texts had, and a reading then rarely allocates.
EntryRecord& fresh_record() {
  static const EntryRecord fresh;
  static EntryRecord record;
  record = fresh;
  return record;
}

// The report of bytes into *text, in place of what it held.
void write_projection(const std::string& bytes, const std::string& label, std::string* text) {
  text->clear();
  write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), text);
  LineTable& lines = reading_table();
  load_entry_bytes(bytes.data(), bytes.size(), lines);
  EntryRecord& entry = fresh_record();
  parse_entry(lines, entry);
  rate_entry(entry);
  write_entry_block(1, label, entry, text);
}

}  // namespace

std::string report_projection(const std::string& bytes, const std::string& label) {
  std::string text;
  write_projection(bytes, label, &text);
  return text;
}

namespace {

size_t remembered_held = 0;  // the bytes of the sheets and reports kept

}  // namespace

size_t remembered_bytes() { return remembered_held; }

const std::string& remembered_projection(const std::string& bytes, const std::string& label) {
  struct Kept {
    bool made = false;
    std::string bytes;
    std::string label;
    std::string report;
    size_t size() const { return bytes.size() + report.size(); }
  };
  // A check asks for the report of each of its mends left out, a few of them again, and
  // --fix's rounds check the sheets the round before mended, whose stages ask for many of the
  // same reports: the last 256 are kept, the oldest replaced first, within 16 MB of sheets and
  // reports (a sheet read up to its limit is a megabyte).
  constexpr size_t kKept = 256;
  constexpr size_t kKeptBytes = size_t{16} << 20;
  static std::array<size_t, kKept> hashes{};
  static std::array<Kept, kKept> kept;
  static size_t next = 0;
  size_t& held = remembered_held;
  const size_t hash = std::hash<std::string>()(bytes);
  for (size_t i = 0; i < kKept; ++i) {
    const Kept& k = kept[i];
    if (hashes[i] == hash && k.made && k.bytes == bytes && k.label == label) return k.report;
  }
  const size_t at = next;
  next = (next + 1) % kKept;
  Kept& k = kept[at];
  held -= k.size();
  write_projection(bytes, label, &k.report);
  k.bytes = bytes;
  k.label = label;
  k.made = true;
  hashes[at] = hash;
  held += k.size();
  // Over the bound, the oldest go until it holds.
  for (size_t old = next; held > kKeptBytes && old != at; old = (old + 1) % kKept) {
    Kept& o = kept[old];
    held -= o.size();
    o = Kept();
  }
  return k.report;
}

namespace {

std::string_view line_at(const std::string& text, size_t begin) {
  size_t end = text.find('\n', begin);
  if (end == std::string::npos) end = text.size();
  while (end > begin && text[end - 1] == ' ') --end;
  return std::string_view(text).substr(begin, end - begin);
}

}  // namespace

std::string first_difference(const std::string& shown, const std::string& meant) {
  if (shown == meant) return "";
  // The reports are alike for most of their length: compared a block at a time first.
  const size_t common = std::min(shown.size(), meant.size());
  constexpr size_t kBlock = 64;
  size_t i = 0;
  while (i + kBlock <= common && std::memcmp(shown.data() + i, meant.data() + i, kBlock) == 0) {
    i += kBlock;
  }
  while (i < common && shown[i] == meant[i]) ++i;
  const size_t shown_begin = shown.rfind('\n', i == 0 ? 0 : i - 1);
  const size_t meant_begin = meant.rfind('\n', i == 0 ? 0 : i - 1);
  const size_t a = shown_begin == std::string::npos || i == 0 ? 0 : shown_begin + 1;
  const size_t b = meant_begin == std::string::npos || i == 0 ? 0 : meant_begin + 1;
  return tr_format("the report shows 「{1}」 instead of 「{2}」",
                   {to_display(line_at(shown, a)), to_display(line_at(meant, b))});
}

}  // namespace tova
