#include "entry/entry_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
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
constexpr size_t kLongLine = 256;  // at most a slot
static_assert(kLongLine <= kLineSlotSize, "a line's fixed-size copy fits a slot");

// What one block of 64 bytes holds, a bit per byte: its LFs, and the bytes that keep its lines
// from the scan (a 0x1A, or a CR that the next byte does not follow as the LF of a CR LF).
struct BlockBits {
  uint64_t lf;
  uint64_t unusual;
};

// The bits of the 64 bytes at p; reads the 65 bytes p[0] to p[64].
BlockBits block_bits(const char* p) {
  BlockBits bits{0, 0};
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i mark = _mm_set1_epi8(kEndOfFileMark);
  __m128i unusual = _mm_setzero_si128();
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k + 1));
    const __m128i ends = _mm_cmpeq_epi8(bytes, lf);
    bits.lf |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends))) << (16 * k);
    const __m128i lone_cr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
    unusual = _mm_or_si128(unusual, _mm_or_si128(lone_cr, _mm_cmpeq_epi8(bytes, mark)));
  }
  // Where a block holds none (nearly always), their places are not needed.
  if (_mm_movemask_epi8(unusual) == 0) return bits;
#endif
  bits.lf = 0;
  for (int i = 0; i < 64; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    if (p[i] == '\n') bits.lf |= bit;
    if ((p[i] == '\r' && p[i + 1] != '\n') || p[i] == kEndOfFileMark) bits.unusual |= bit;
  }
  return bits;
}

// The lowest set bit's place in bits, which must not be 0 for the place to mean anything
// (bit 63 stands in for no bit, so that the count is defined for every value).
size_t lowest_bit(uint64_t bits) {
  return static_cast<size_t>(__builtin_ctzll(bits | uint64_t{1} << 63));
}

// How many bits of bits are set, in a few steps of plain arithmetic (the processors tova is
// built for need not have an instruction for it).
int set_bits(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<int>((bits * 0x0101010101010101u) >> 56);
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
  readable_ = size;
  buffer_end_ = size;
  at_end_ = true;  // nothing to read beyond the bytes
  end_marked_ = false;
  restart_scan();
}

void EntryFileReader::mark_end() {
  if (end_marked_) return;
  end_marked_ = true;
  // The 0x1A mark ends the text: what follows it is never read. The bytes before buffer_begin_
  // were scanned or marked already and hold none.
  const void* mark =
      std::memchr(text_ + buffer_begin_, kEndOfFileMark, buffer_end_ - buffer_begin_);
  if (mark == nullptr) return;
  buffer_end_ = static_cast<size_t>(static_cast<const char*>(mark) - text_);
  at_end_ = true;
}

bool EntryFileReader::fill() {
  if (at_end_) return false;
  buffer_begin_ = buffer_end_ = 0;
  restart_scan();
  const long got = kept_offset_ < 0 ? file_.read(buffer_, kBufferSize, &error_)
                                    : file_.read_at(buffer_, kBufferSize, kept_offset_, &error_);
  if (kept_offset_ >= 0 && got > 0) kept_offset_ += got;
  if (got <= 0) {
    at_end_ = true;
    return false;
  }
  buffer_end_ = static_cast<size_t>(got);
  std::memset(buffer_ + buffer_end_, 0, kBlock);
  end_marked_ = false;
  return true;
}

void EntryFileReader::scan_blocks(int wanted) {
  // The line ends noted go to the front, so that two blocks' worth of room follow them.
  for (int i = 0; i < ends_count_; ++i) line_ends_[i] = line_ends_[ends_first_ + i];
  ends_first_ = 0;
  const char* const text = text_;
  size_t scanned = scanned_;
  int noted = ends_count_;
  while (noted < wanted && !scan_stopped_ && scanned < buffer_end_) {
    const char* p = text + scanned;
    size_t size = buffer_end_ - scanned;
    // A block that would read past bytes given to open_bytes is copied out first, with zeros
    // behind; buffer_ has that room itself.
    char copy[kBlock + 1];
    if (size <= kBlock && text != buffer_) {
      std::memset(copy, 0, sizeof copy);
      p = static_cast<const char*>(std::memcpy(copy, p, size));
    }
    const BlockBits bits = block_bits(p);
    uint64_t in_text = size < kBlock ? (uint64_t{1} << size) - 1 : ~uint64_t{0};
    const uint64_t unusual = bits.unusual & in_text;
    if (unusual != 0) {
      const size_t at = lowest_bit(unusual);
      if (p[at] != kEndOfFileMark) {
        scan_stopped_ = true;
        break;
      }
      // The text ends at the mark, as mark_end would end it.
      buffer_end_ = scanned + at;
      at_end_ = true;
      end_marked_ = true;
      size = at;
      in_text = (uint64_t{1} << at) - 1;
    }
    uint64_t ends = bits.lf & in_text;
    // The places of the LFs, eight at a time: a block of short lines holds more than eight
    // now and then, more than sixteen seldom.
    size_t* const out = line_ends_ + noted;
    const int found = set_bits(ends);
    for (int k = 0; k < 8; ++k, ends &= ends - 1) out[k] = scanned + lowest_bit(ends);
    if (found > 8) {
      for (int k = 8; k < 16; ++k, ends &= ends - 1) out[k] = scanned + lowest_bit(ends);
      for (int k = 16; ends != 0; ++k, ends &= ends - 1) out[k] = scanned + lowest_bit(ends);
    }
    noted += found;
    scanned += std::min(size, kBlock);
  }
  scanned_ = scanned;
  ends_count_ = noted;
}

int EntryFileReader::read_usual_lines(char* slots, int count, LoadTrace::Slot* trace) {
  if (buffer_begin_ == buffer_end_ && !fill()) return 0;
  if (ends_count_ < count) scan_blocks(count);
  const size_t* const ends = line_ends_ + ends_first_;
  const int known = std::min(count, ends_count_);
  const char* const text = text_;
  const size_t readable = readable_;
  const int first_line = physical_line_;
  size_t from = buffer_begin_;
  int read = 0;
  for (; read < known; ++read) {
    const size_t end = ends[read];
    // The line's bytes without its LF, and without the CR of a CR LF (every CR of the lines
    // scanned is one). Empty lines come and go unforeseen, so no branch asks for one: the
    // byte before an empty line's LF is the LF before it, or a byte that a plain read took
    // into its slot (never a CR, which it drops), or, at the text's start, the LF itself.
    size_t kept = end - from;
    kept -= static_cast<size_t>(text[end - (end != 0)] == '\r');
    if (kept > static_cast<size_t>(kLongestLineRead)) break;
    char* const slot = slots + static_cast<size_t>(read) * kLineSlotSize;
    // A line is copied with what follows it in one copy of a fixed size, which the compiler
    // makes a few moves, where the text has the room (64 bytes, or 256 for the longer line);
    // the newline and the terminator are written over what follows.
    if (kept < kShortLine && from + kShortLine <= readable) {
      std::memcpy(slot, text + from, kShortLine);
    } else if (kept < kLongLine && from + kLongLine <= readable) {
      std::memcpy(slot, text + from, kLongLine);
    } else {
      std::memcpy(slot, text + from, kept);
    }
    slot[kept] = '\n';
    slot[kept + 1] = '\0';
    if (trace != nullptr) trace[read] = {first_line + read, static_cast<int>(kept + 1), false};
    from = end + 1;
  }
  if (trace != nullptr && read > 0) trace[0].starts_mid_line = mid_line_;
  ends_first_ += read;
  ends_count_ -= read;
  buffer_begin_ = from;
  physical_line_ += read;
  if (read > 0) mid_line_ = false;
  return read;
}

void EntryFileReader::read_lines(char* slots, int count, LoadTrace::Slot* trace) {
  int i = 0;
  while (i < count) {
    char* const slot = slots + static_cast<size_t>(i) * kLineSlotSize;
    i += read_usual_lines(slot, std::min(count - i, static_cast<int>(kBlock)),
                          trace != nullptr ? trace + i : nullptr);
    if (i == count) break;
    const int line = physical_line_;
    const bool mid_line = mid_line_;
    const int length = read_line_plain(slots + static_cast<size_t>(i) * kLineSlotSize);
    if (trace != nullptr) trace[i] = {line, length, mid_line};
    ++i;
  }
}

int EntryFileReader::read_line(char* slot) {
  LoadTrace::Slot trace;
  read_lines(slot, 1, &trace);
  return trace.length;
}

int EntryFileReader::read_line_plain(char* slot) {
  mark_end();
  int stored = 0;
  bool newline_stored = false;
  while (stored < kLineSlotSize - 1) {
    if (buffer_begin_ == buffer_end_) {
      if (!fill()) break;
      mark_end();
      if (buffer_begin_ == buffer_end_) break;  // the new text begins with its 0x1A
    }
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
  restart_scan();
  return stored;
}

namespace {

// Fills the slots of lines from reader by the header rule, noting where every slot came from
// when a trace is kept.
void read_slots(EntryFileReader& reader, LineTable& lines, LoadTrace* trace) {
  LoadTrace::Slot* const slots = trace != nullptr ? trace->slots : nullptr;
  reader.read_lines(lines.line(0), 1, slots);
  while (contains_header_marker(lines.line(0))) {
    reader.read_line(lines.line(0));  // the header's second line, dropped unread
    reader.read_lines(lines.line(0), 1, slots);
    if (trace != nullptr) trace->header_lines_dropped += 2;
  }
  reader.read_lines(lines.line(1), kEntryLineCount - 1, slots != nullptr ? slots + 1 : nullptr);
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
