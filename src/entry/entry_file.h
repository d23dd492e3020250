// Reading an entry file line by line, and the line table that holds one entry.
//
// Entry files are Shift-JIS text. Every CR byte is dropped wherever it stands, so lines may
// end in LF or CR LF; a 0x1A byte (the DOS end-of-file mark) ends the file's text. A line slot
// holds at most 269 bytes: the rest of a longer line continues in the next slot, which moves
// every later line of the file down.

#ifndef TOVA_ENTRY_ENTRY_FILE_H_
#define TOVA_ENTRY_ENTRY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "process/input_file.h"
#include "text/field_splitter.h"

namespace tova {

constexpr int kEntryLineCount = 59;
constexpr int kLineSlotSize = 270;  // 269 bytes of line and the terminator
// The longest line tova reads as one: 268 bytes, which with the newline fill a slot.
constexpr int kLongestLineRead = kLineSlotSize - 2;

// The current entry's 59 lines, indexed 0 to 58 after the header is dropped. The parsers take
// their values as views into the slots and leave the slots as they are. A name's setter may
// read its whole width from where the field starts, past the field's end, as long as the
// bytes lie in the table (LineRoom in entry/field_value.h checks it). Every slot has
// kRoomAfterText readable bytes behind its terminator, so the splitter may start on it with
// room (FieldSplitter::start_with_room): the slots before the last have the next slot
// behind them, the last one the zeros of room.
struct LineTable {
  char lines[kEntryLineCount][kLineSlotSize];
  char room[kRoomAfterText] = {};  // never written; only read past the last slot's end

  char* line(int index) { return lines[index]; }
};

// Where the slots of one load came from, for tools that explain an entry file.
struct LoadTrace {
  struct Slot {
    int physical_line = 0;         // 1-based line of the file where the slot's text starts
    int length = 0;                // bytes stored, NUL bytes included, terminator not
    bool starts_mid_line = false;  // the rest of a line longer than a slot
  };
  int header_lines_dropped = 0;
  Slot slots[kEntryLineCount];
};

// True when text holds the header marker 機体返却 anywhere (byte-wise search).
bool contains_header_marker(const char* text);

// Told of the entry file a reader has opened, before a byte of it is read: the run writes the
// report out first when the entry file turns out to be the report itself. It looks at the
// open file, so that the check costs no second lookup of the file's name. Returns whether the
// open file is to be kept, to be read again later without opening it by its name again.
class OpenedFileWatch {
 public:
  virtual bool opened(const FileIdentity& file) = 0;

  // Asked right after opened: the file to read in place of the one opened, or "" to read that
  // one. A report that is made beside START.txt is read where it is being made.
  virtual std::string read_instead() { return ""; }

 protected:
  ~OpenedFileWatch() = default;
};

// One open entry file, or the bytes of one held in memory, read one slot-sized line at a time.
class EntryFileReader {
 public:
  EntryFileReader() = default;
  EntryFileReader(const EntryFileReader&) = delete;
  EntryFileReader& operator=(const EntryFileReader&) = delete;

  // Opens the file and tells watch (when given) which file it is; on failure every line reads
  // as empty text and error() tells why, and watch is not told.
  bool open(const std::string& name, OpenedFileWatch* watch = nullptr);

  // Reads file, open and kept from an earlier reading, again from its first byte.
  void open_kept(InputFile&& file);

  // Whether the watch asked for the open file to be kept.
  bool keep_asked() const { return keep_asked_; }

  // Gives the open file up, to be read again by open_kept.
  InputFile release_file() { return std::move(file_); }

  // Reads the size bytes at bytes instead, as the file's content; they must outlive the reader.
  void open_bytes(const char* bytes, size_t size);

  // Stores the next line into slot (kLineSlotSize bytes): bytes up to and including a
  // newline, or 269 bytes, or up to the end of the text, then a NUL. At the end of the text
  // the slot becomes empty text. Returns the number of bytes stored.
  int read_line(char* slot);

  // read_line into count slots in turn, the first at slots and each kLineSlotSize bytes after
  // the one before, noting in trace[i] (when given) where slot i came from. The usual lines
  // are cut from one scan of the text at hand (see read_usual_lines), every other one is
  // read as read_line_plain reads it.
  void read_lines(char* slots, int count, LoadTrace::Slot* trace = nullptr);

  // read_line the plain way, step by step, as it is done for a line that is not usual; the
  // tests hold read_lines against it.
  int read_line_plain(char* slot);

  // 1-based line of the file that the next read_line starts in, and whether it starts in the
  // middle of that line (the previous slot was filled before the line's newline).
  int physical_line() const { return physical_line_; }
  bool mid_line() const { return mid_line_; }

  // Of bytes given to open_bytes: how many of them the lines read so far took (a CR dropped is
  // taken too). Nothing after them has been looked at but whether the text ends there.
  size_t taken() const { return buffer_begin_; }

  // Empty while the file was opened and read without error.
  const std::string& error() const { return error_; }

 private:
  static constexpr size_t kBufferSize = 65536;
  static constexpr size_t kBlock = 64;  // bytes the scan looks at in one step

  // Reads the usual lines among the next count (at most kBlock) into slots: lines whole in
  // the text at hand, ending in LF or CR LF, at most kLongestLineRead bytes without the
  // newline, and not in or after a block of the scan that holds a CR that is not the CR of a
  // CR LF. Returns how many it read; the next line is then not usual, or the text at hand
  // is used up.
  int read_usual_lines(char* slots, int count, LoadTrace::Slot* trace);

  // Scans the next blocks of the text at hand until wanted (at most kBlock) line ends are
  // noted in line_ends_, the text at hand is scanned to its end, or a block holds a CR that
  // is not the CR of a CR LF (the lines that end in it are then read plain); ends the text
  // at a 0x1A met on the way.
  void scan_blocks(int wanted);

  // Forgets what the scan found beyond the bytes read so far, after a plain read or a fill.
  void restart_scan() {
    ends_first_ = ends_count_ = 0;
    scanned_ = buffer_begin_;
    scan_stopped_ = false;
  }

  // Refills the buffer; false at the end of the text or on a read error. The text read is
  // not yet ended at a 0x1A (mark_end does that).
  bool fill();

  // Ends the text at a 0x1A in the text at hand, when that was not done yet.
  void mark_end();

  InputFile file_;
  long long kept_offset_ = -1;  // where a kept file's next read starts; -1: reads in turn
  bool keep_asked_ = false;
  bool at_end_ = false;
  bool end_marked_ = false;  // the text at hand was searched for a 0x1A, and ends before one
  std::string error_;
  const char* text_ = buffer_;  // the text at hand: buffer_, or bytes given to open_bytes
  size_t readable_ = sizeof buffer_;  // bytes of text_ that may be read, past its end too
  size_t buffer_begin_ = 0;
  size_t buffer_end_ = 0;
  int physical_line_ = 1;
  bool mid_line_ = false;
  // The scan: the LFs in [buffer_begin_, scanned_) of the text at hand, in order, are
  // line_ends_[ends_first_] to line_ends_[ends_first_ + ends_count_ - 1]. A block is scanned
  // while fewer than kBlock are noted, and adds at most kBlock, written eight or sixteen at a
  // time (writes past the last one are left unused): two blocks' worth of room.
  size_t line_ends_[2 * kBlock];
  int ends_first_ = 0;
  int ends_count_ = 0;
  size_t scanned_ = 0;
  bool scan_stopped_ = false;  // the block at scanned_ holds a CR that is not of a CR LF
  // A read fills at most kBufferSize bytes, and the kBlock bytes after what it read are
  // zeroed: the scan's last block (and the byte after it) reads up to kBlock bytes past the
  // text's end, which this room holds by construction. A line's fixed-size copy reads what
  // follows the line as far as buffer_ goes (readable_), never beyond it.
  char buffer_[kBufferSize + kBlock];
};

// Fills all 59 slots of lines from the entry file name. A first line holding 機体返却 is
// dropped together with the line after it, as often as the new first line holds it again.
// Slots past the end of the file are empty text. Returns false, with *err set, when the file
// could not be opened or read; the lines are then what was read (all empty when nothing was).
// When trace is given, it is filled with where every slot came from. When kept is an open
// file (the same file, kept open from an earlier reading), that file is read again from its
// start instead of opening name, and closed.
bool load_entry(const std::string& name, LineTable& lines, std::string* err,
                LoadTrace* trace = nullptr, InputFile* kept = nullptr);

// load_entry from an entry file's bytes held in memory. Returns how many of them the slots
// took: any bytes that begin with those, and end there just as these do (their text ends
// where the size or a 0x1A mark is) or go on just as these do, are read as the same entry, and
// as the same roster row, which reads no more than the first slots.
size_t load_entry_bytes(const char* bytes, size_t size, LineTable& lines,
                        LoadTrace* trace = nullptr);

}  // namespace tova

#endif  // TOVA_ENTRY_ENTRY_FILE_H_
