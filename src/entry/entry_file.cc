#include "entry/entry_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "text/sjis_literals.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tova {

namespace {

constexpr char kEndOfFileMark = 0x1A;
constexpr size_t kShortLine = 64;  // at most a slot
static_assert(kShortLine <= kLineSlotSize, "a short line's copy fits a slot");

// The first LF or CR in [p, limit), or limit when there is none; no byte at or after
// data_end is read. Where SSE2 is there, sixteen bytes are compared with both in one step
// while sixteen are left before data_end; the rest are looked at one by one.
const char* find_line_end(const char* p, const char* limit, const char* data_end) {
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; p < limit && data_end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int found = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
    if (found != 0) return std::min(limit, p + __builtin_ctz(static_cast<unsigned>(found)));
  }
#else
  (void)data_end;
#endif
  for (; p < limit; ++p) {
    if (*p == '\n' || *p == '\r') return p;
  }
  return limit;
}

}  // namespace

bool contains_header_marker(const char* text) {
  return std::string_view(text).find(SJIS_HEADER_MARKER) != std::string_view::npos;
}

bool EntryFileReader::open(const std::string& name, OpenedFileWatch* watch) {
  if (file_.open(name, &error_)) {
    if (watch == nullptr) return true;
    keep_asked_ = watch->opened(file_.identity());
    const std::string instead = watch->read_instead();
    if (instead.empty()) return true;
    file_ = InputFile();
    if (file_.open(instead, &error_)) return true;
  }
  at_end_ = true;
  return false;
}

void EntryFileReader::open_kept(InputFile&& file) {
  file_ = std::move(file);
  kept_offset_ = 0;
}

void EntryFileReader::open_bytes(const char* bytes, size_t size) {
  text_ = bytes;
  buffer_end_ = size;
  at_end_ = true;  // nothing to read beyond the bytes
  mark_end();
}

void EntryFileReader::mark_end() {
  // The 0x1A mark ends the text: what follows it is never read.
  const void* mark = std::memchr(text_, kEndOfFileMark, buffer_end_);
  if (mark == nullptr) return;
  buffer_end_ = static_cast<size_t>(static_cast<const char*>(mark) - text_);
  at_end_ = true;
}

bool EntryFileReader::fill() {
  if (at_end_) return false;
  buffer_begin_ = buffer_end_ = 0;
  const long got = kept_offset_ < 0 ? file_.read(buffer_, sizeof buffer_, &error_)
                                    : file_.read_at(buffer_, sizeof buffer_, kept_offset_, &error_);
  if (kept_offset_ >= 0 && got > 0) kept_offset_ += got;
  if (got <= 0) {
    at_end_ = true;
    return false;
  }
  buffer_end_ = static_cast<size_t>(got);
  mark_end();
  return buffer_end_ > 0 || fill();
}

int EntryFileReader::read_line(char* slot) {
  // The usual line: whole in the buffer and shorter than a slot, ending in LF or CR LF with no
  // other CR, is one search for its first LF or CR and one copy.
  const char* const from = text_ + buffer_begin_;
  const size_t span = std::min(buffer_end_ - buffer_begin_, static_cast<size_t>(kLineSlotSize - 1));
  const char* const end = find_line_end(from, from + span, text_ + buffer_end_);
  size_t length = 0;  // the line's bytes with its newline
  if (end < from + span && *end == '\n') {
    length = static_cast<size_t>(end - from) + 1;
  } else if (end + 1 < from + span && end[1] == '\n') {  // *end is a CR
    length = static_cast<size_t>(end - from) + 2;
  } else {
    return read_line_in_steps(slot);
  }
  const size_t kept = static_cast<size_t>(end - from);
  // A short line read from the buffer is copied with what follows it in one copy of a fixed
  // size, which the compiler makes a few moves: the slot and the buffer both have room for
  // it, and the newline and the terminator are written over what follows.
  if (kept < kShortLine && text_ == buffer_ &&
      static_cast<size_t>(from - buffer_) + kShortLine <= sizeof buffer_) {
    std::memcpy(slot, from, kShortLine);
  } else {
    std::memcpy(slot, from, kept);
  }
  slot[kept] = '\n';
  slot[kept + 1] = '\0';
  buffer_begin_ += length;
  ++physical_line_;
  mid_line_ = false;
  return static_cast<int>(kept + 1);
}

int EntryFileReader::read_line_in_steps(char* slot) {
  int stored = 0;
  bool newline_stored = false;
  while (stored < kLineSlotSize - 1) {
    if (buffer_begin_ == buffer_end_ && !fill()) break;
    // Take bytes up to and including a newline, as far as the slot and the buffer allow.
    const char* from = text_ + buffer_begin_;
    size_t span =
        std::min(buffer_end_ - buffer_begin_, static_cast<size_t>(kLineSlotSize - 1 - stored));
    const void* newline = std::memchr(from, '\n', span);
    if (newline != nullptr) span = static_cast<const char*>(newline) - from + 1;
    const void* cr = std::memchr(from, '\r', span);
    if (cr != nullptr && newline != nullptr && cr == static_cast<const char*>(newline) - 1) {
      // The usual CR LF end, the line's only CR: the line without it.
      std::memcpy(slot + stored, from, span - 2);
      stored += static_cast<int>(span - 2);
      slot[stored++] = '\n';
      buffer_begin_ += span;
      newline_stored = true;
      break;
    }
    if (cr != nullptr) span = static_cast<const char*>(cr) - from;  // stop before the CR
    std::memcpy(slot + stored, from, span);
    stored += static_cast<int>(span);
    buffer_begin_ += span;
    if (cr != nullptr) {
      ++buffer_begin_;  // a CR is dropped and not counted
      continue;
    }
    if (newline != nullptr) {
      newline_stored = true;
      break;
    }
  }
  slot[stored] = '\0';
  if (newline_stored) {
    ++physical_line_;
    mid_line_ = false;
  } else if (stored == kLineSlotSize - 1) {
    mid_line_ = true;
  }
  return stored;
}

namespace {

// Fills the slots of lines from reader by the header rule, noting where every slot came from
// when a trace is kept.
void read_slots(EntryFileReader& reader, LineTable& lines, LoadTrace* trace) {
  // Reads slot i, noting where it came from when a trace is kept.
  auto read_slot = [&](int i) {
    const int line = reader.physical_line();
    const bool mid_line = reader.mid_line();
    const int length = reader.read_line(lines.line(i));
    if (trace != nullptr) trace->slots[i] = {line, length, mid_line};
  };
  read_slot(0);
  while (contains_header_marker(lines.line(0))) {
    reader.read_line(lines.line(0));  // the header's second line, dropped unread
    read_slot(0);
    if (trace != nullptr) trace->header_lines_dropped += 2;
  }
  for (int i = 1; i < kEntryLineCount; ++i) read_slot(i);
}

}  // namespace

bool load_entry(const std::string& name, LineTable& lines, std::string* err, LoadTrace* trace,
                InputFile* kept) {
  EntryFileReader reader;
  if (kept != nullptr && kept->is_open()) {
    reader.open_kept(std::move(*kept));
  } else {
    reader.open(name);
  }
  read_slots(reader, lines, trace);
  if (!reader.error().empty()) {
    *err = reader.error();
    return false;
  }
  return true;
}

size_t load_entry_bytes(const char* bytes, size_t size, LineTable& lines, LoadTrace* trace) {
  EntryFileReader reader;
  reader.open_bytes(bytes, size);
  read_slots(reader, lines, trace);
  return reader.taken();
}

}  // namespace tova
