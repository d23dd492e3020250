#include "check/comparison.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>

#include "check/check_session.h"
#include "check/display.h"
#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "process/translation.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "report/roster_table.h"

namespace tova {

namespace {

// Writes the report of bytes, whose entry lines are loaded in lines, into *text in place of
// what it held, the entry read into entry.
void write_loaded(const std::string& bytes, const std::string& label, LineTable& lines,
                  EntryRecord& entry, std::string* text) {
  text->clear();
  write_roster_row(1, read_roster_row_bytes(bytes.data(), bytes.size()), text);
  parse_entry(lines, entry);
  rate_entry(entry);
  write_entry_block(1, label, entry, text);
}

// The report of bytes into *text, in place of what it held, read into table and record.
void write_projection(const std::string& bytes, const std::string& label, LineTable& lines,
                      EntryRecord& entry, std::string* text) {
  load_entry_bytes(bytes.data(), bytes.size(), lines);
  write_loaded(bytes, label, lines, entry, text);
}

// Gives a kept string's room back when it holds far more than what it is given next: a slot
// that once held a long key keeps no more than the bytes counted for it.
void assign_kept(std::string* kept, std::string_view with) {
  if (kept->capacity() > 2 * with.size() + 1024) std::string().swap(*kept);
  kept->assign(with.data(), with.size());
}

}  // namespace

std::string report_projection(const std::string& bytes, const std::string& label) {
  std::string text;
  const std::unique_ptr<LineTable> lines = std::make_unique<LineTable>();
  EntryRecord entry;
  write_projection(bytes, label, *lines, entry, &text);
  return text;
}

size_t remembered_bytes(CheckSession& session) { return session.report_bytes(); }

const std::string& remembered_projection(CheckSession& session, const std::string& bytes,
                                         const std::string& label) {
  if (!session.remembers()) {
    RememberedReport& k = session.report_slot(0);
    write_projection(bytes, label, session.reading_table(), session.fresh_record(), &k.report);
    return k.report;
  }
  // A check asks for the report of each of its mends left out, a few of them again, and
  // --fix's rounds check the sheets the round before mended, whose stages ask for many of the
  // same reports: the last kReports are kept, the oldest replaced first, within 16 MB of keys
  // and reports. A report is kept by the bytes that tova reads, and whether its text ends
  // there: what lies past them, a second sheet or a long tail, changes no report, and is
  // neither copied nor hashed.
  constexpr size_t kKept = CheckSession::kReports;
  constexpr size_t kKeptBytes = size_t{16} << 20;
  // A sheet no longer than tova reads without dropping a byte is its own key, found before it
  // is read; a longer one is read first. Bytes read that end the text key what the whole
  // bytes would: tova reads the same of both.
  LineTable& lines = session.reading_table();
  constexpr size_t kReadWhole = (kEntryLineCount + 2) * static_cast<size_t>(kLineSlotSize);
  size_t read = bytes.size();
  bool loaded = false;
  if (bytes.size() > kReadWhole) {
    read = load_entry_bytes(bytes.data(), bytes.size(), lines);
    loaded = true;
  }
  const bool ends = read == bytes.size() || bytes[read] == '\x1a';
  std::string& key = session.scratch_key();
  session.key(ends ? 'r' : 'R', std::string_view(bytes).substr(0, read), -1, 0, label).write(&key);
  const size_t hash = std::hash<std::string>()(key);
  const RememberedReport* const kept = session.reports();
  for (size_t i = 0; i < kKept; ++i) {
    const RememberedReport& k = kept[i];
    if (k.hash == hash && k.made && k.key == key) return k.report;
  }
  size_t& next = session.next_report();
  size_t& held = session.report_bytes();
  const size_t at = next;
  next = (next + 1) % kKept;
  RememberedReport& k = session.report_slot(at);
  held -= k.size();
  if (!loaded) load_entry_bytes(bytes.data(), bytes.size(), lines);
  write_loaded(bytes, label, lines, session.fresh_record(), &k.report);
  assign_kept(&k.key, key);
  k.made = true;
  k.hash = hash;
  held += k.size();
  // Over the bound, the oldest go until it holds, and their room with them.
  for (size_t old = next; held > kKeptBytes && old != at; old = (old + 1) % kKept) {
    RememberedReport& o = session.report_slot(old);
    held -= o.size();
    std::string().swap(o.key);
    std::string().swap(o.report);
    o.made = false;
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
