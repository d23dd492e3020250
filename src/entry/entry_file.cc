#include "entry/entry_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr char kEndOfFileMark = 0x1A;

}  // namespace

bool contains_header_marker(const char* text) {
  return std::string_view(text).find(SJIS_HEADER_MARKER) != std::string_view::npos;
}

EntryFileReader::~EntryFileReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool EntryFileReader::open(const std::string& name) {
  file_ = std::fopen(name.c_str(), "rb");
  if (file_ == nullptr) {
    error_ = std::strerror(errno);
    at_end_ = true;
    return false;
  }
  std::setvbuf(file_, nullptr, _IONBF, 0);  // reads go straight into buffer_
  return true;
}

bool EntryFileReader::fill() {
  if (at_end_) return false;
  buffer_offset_ += static_cast<long>(buffer_end_);
  const size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
  if (got == 0) {
    if (std::ferror(file_)) error_ = std::strerror(errno);
    at_end_ = true;
    buffer_begin_ = buffer_end_ = 0;
    return false;
  }
  // The 0x1A mark ends the text: what follows it is never read.
  const void* mark = std::memchr(buffer_, kEndOfFileMark, got);
  buffer_begin_ = 0;
  buffer_end_ = mark != nullptr ? static_cast<const char*>(mark) - buffer_ : got;
  if (mark != nullptr) {
    at_end_ = true;
    end_mark_offset_ = buffer_offset_ + static_cast<long>(buffer_end_);
  }
  return buffer_end_ > 0 || fill();
}

int EntryFileReader::read_line(char* slot) {
  int stored = 0;
  bool newline_stored = false;
  while (stored < kLineSlotSize - 1) {
    if (buffer_begin_ == buffer_end_ && !fill()) break;
    // Take bytes up to and including a newline, as far as the slot and the buffer allow.
    const char* from = buffer_ + buffer_begin_;
    size_t span =
        std::min(buffer_end_ - buffer_begin_, static_cast<size_t>(kLineSlotSize - 1 - stored));
    const void* newline = std::memchr(from, '\n', span);
    if (newline != nullptr) span = static_cast<const char*>(newline) - from + 1;
    const void* cr = std::memchr(from, '\r', span);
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

bool load_entry(const std::string& name, LineTable& lines, std::string* err, LoadTrace* trace) {
  EntryFileReader reader;
  reader.open(name);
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
  if (trace != nullptr) {
    trace->more_text = reader.has_more();
    trace->end_mark_offset = reader.end_mark_offset();
  }
  if (!reader.error().empty()) {
    *err = reader.error();
    return false;
  }
  return true;
}

}  // namespace tova
