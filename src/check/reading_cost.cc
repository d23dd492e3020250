// The reading cost of a sheet: how far tova's reading of it lies from the lines of an entry.

#include "check/reading_cost.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check/comparison.h"
#include "check/line_shapes.h"
#include "check/slot_order.h"
#include "entry/entry_file.h"
#include "entry/line_layout.h"

namespace tova {

namespace {

// Lines after the sheet that are looked at: a block pasted twice pushes the last lines there.
constexpr int kPastLines = 40;

}  // namespace

namespace {

// What tova reads as each entry line: where it begins, its text and how well it fits.
struct ReadLine {
  int physical = 0;  // the line of the file, from 1
  std::string text;
  int cost = 0;
};

// The entry lines as tova reads bytes, and the loader's trace of them.
std::vector<ReadLine> read_lines(CheckSession& session, const std::string& bytes,
                                 LoadTrace* trace) {
  LineTable& table = session.reading_table();
  load_entry_bytes(bytes.data(), bytes.size(), table, trace);
  std::vector<ReadLine> lines(kEntryLineCount);
  for (int j = 0; j < kEntryLineCount; ++j) {
    const size_t length = static_cast<size_t>(std::max(0, trace->slots[j].length));
    std::string_view text(table.lines[j], std::min(length, static_cast<size_t>(kLineSlotSize - 1)));
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    ReadLine& line = lines[static_cast<size_t>(j)];
    line.physical = trace->slots[j].physical_line;
    line.text = std::string(text);
    line.cost = shape_cost(j, remembered_shape(session, text)) + slot_values_cost(j, text);
  }
  return lines;
}

}  // namespace

// The first entry line (or -1) that tova reads from the lines of after at or past the line
// first (from 1), that fits nowhere there, and that tova did not read so from before.
int misfit_from(CheckSession& session, const std::string& before, const std::string& after,
                int first, int* physical) {
  LoadTrace trace;
  const std::vector<ReadLine> was = read_lines(session, before, &trace);
  const std::vector<ReadLine> now = read_lines(session, after, &trace);
  for (int j = 0; j < kEntryLineCount; ++j) {
    const ReadLine& line = now[static_cast<size_t>(j)];
    if (line.physical < first || line.cost < kPastTheSheet || is_unread_line(j)) continue;
    if (j > 0 && now[static_cast<size_t>(j - 1)].physical == line.physical) continue;  // past the end
    const ReadLine& old = was[static_cast<size_t>(j)];
    if (old.text == line.text && old.cost >= kPastTheSheet) continue;
    *physical = line.physical;
    return j;
  }
  return -1;
}

// The shape cost of the entry line that tova reads from the line physical (from 1) of bytes,
// or 0 when tova reads none from it.
int cost_of_line(CheckSession& session, const std::string& bytes, int physical) {
  LoadTrace trace;
  for (const ReadLine& line : read_lines(session, bytes, &trace)) {
    if (line.physical == physical) return line.cost;
  }
  return 0;
}

namespace {

int reading_cost_of(CheckSession& session, const std::string& bytes) {
  LoadTrace trace;
  int cost = 0;
  for (const ReadLine& line : read_lines(session, bytes, &trace)) cost += line.cost;
  // The lines after the last one tova reads, split as tova splits them: CRs dropped, a 0x1A
  // ends the text.
  const int last = trace.slots[kEntryLineCount - 1].physical_line;
  int line = 1;
  bool text = false;
  for (size_t i = 0; i < bytes.size() && line <= last + kPastLines; ++i) {
    const char c = bytes[i];
    if (c == '\x1a') break;
    if (c == '\n') {
      if (text && line > last) cost += kPastTheSheet;
      ++line;
      text = false;
    } else if (c != '\r') {
      text = true;
    }
  }
  if (text && line > last && line <= last + kPastLines) cost += kPastTheSheet;
  return cost;
}

}  // namespace

int reading_cost(CheckSession& session, const std::string& bytes) {
  // The judge of a sheet's mends asks for the cost of each reading with a mend left out, and
  // --fix's rounds ask again: a sheet no longer than tova reads is kept with its cost, the key
  // written out and the cost's bytes after it.
  constexpr size_t kKeptSize = (kEntryLineCount + 2) * static_cast<size_t>(kLineSlotSize);
  if (!session.remembers() || bytes.size() > kKeptSize) return reading_cost_of(session, bytes);
  std::string& key = session.scratch_key();
  session.key('c', bytes).write(&key);
  std::string& slot = session.cost_slot(std::hash<std::string>()(key));
  int cost = 0;
  if (slot.size() == key.size() + sizeof cost && slot.compare(0, key.size(), key) == 0) {
    std::memcpy(&cost, slot.data() + key.size(), sizeof cost);
    return cost;
  }
  // The key is copied before the reading, which may write another key over it.
  slot.assign(key);
  cost = reading_cost_of(session, bytes);
  slot.append(reinterpret_cast<const char*>(&cost), sizeof cost);
  return cost;
}

}  // namespace tova
