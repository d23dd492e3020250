/*
 * Loads an entry file into the fixed slots of a line table. load_entry pulls lines through
 * read_line, which takes bytes from a buffer that fill reloads. A failure ends the input, so the
 * remaining slots become empty strings, and load_entry picks it up from error() at the end.
 */
#include "driver/entry_file.h"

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
    // Makes fill return before it touches the null file_.
    at_end_ = true;
    return false;
  }
  return true;
}

bool EntryFileReader::fill() {
  if (at_end_) return false;
  const size_t got = std::fread(buffer_, 1, sizeof buffer_, file_);
  if (got == 0) {
    if (std::ferror(file_)) error_ = std::strerror(errno);
    at_end_ = true;
    return false;
  }
  // The 0x1A mark ends the text: what follows it is never read.
  const void* mark = std::memchr(buffer_, kEndOfFileMark, got);
  buffer_begin_ = 0;
  buffer_end_ = mark != nullptr ? static_cast<const char*>(mark) - buffer_ : got;
  if (mark != nullptr) at_end_ = true;
  // A mark in the first byte leaves nothing to hand out; the second call then finds at_end_ set
  // and returns false.
  return buffer_end_ > 0 || fill();
}

// Keeps the newline, drops every CR, and leaves the rest of an overlong line for the next call.
void EntryFileReader::read_line(char* slot) {
  int stored = 0;
  while (stored < kLineSlotSize - 1) {
    if (buffer_begin_ == buffer_end_ && !fill()) break;
    const char c = buffer_[buffer_begin_++];
    if (c == '\r') continue;
    slot[stored++] = c;
    if (c == '\n') break;
  }
  slot[stored] = '\0';
}

bool load_entry(const std::string& name, LineTable& lines, std::string* err) {
  EntryFileReader reader;
  reader.open(name);
  reader.read_line(lines.line(0));
  while (contains_header_marker(lines.line(0))) {
    reader.read_line(lines.line(0));  // the header's second line, dropped unread
    reader.read_line(lines.line(0));
  }
  for (int i = 1; i < kEntryLineCount; ++i) reader.read_line(lines.line(i));
  if (!reader.error().empty()) {
    *err = reader.error();
    return false;
  }
  return true;
}

}  // namespace tova
