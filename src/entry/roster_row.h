// The roster's own reading of an entry file. The roster is written before any entry is
// loaded, so it opens every entry file by itself and reads only logical lines 0, 1, 4 and 6,
// with a tokenizing of its own that is simpler than the entry parsers': it uses neither the
// line table nor the entry record, and tests only the first physical line for the header.

#ifndef TOVA_ENTRY_ROSTER_ROW_H_
#define TOVA_ENTRY_ROSTER_ROW_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "entry/entry_file.h"

namespace tova {

// The values of one roster row. The four record figures are tokens 6 to 9 of line 4, cut at
// quotes and commas alone; they are the escapes, wins, battles and destroyed machines of the
// entry when line 4 is quoted as usual (pilot in quotes, an unquoted value, a quoted value),
// and other values of the line when it is not.
struct RosterRow {
  std::string owner;      // 14 bytes
  std::string pilot;      // 16 bytes
  int16_t escapes = 0;    // token 6 of line 4 (脱)
  int16_t wins = 0;       // token 7 (勝)
  int16_t battles = 0;    // token 8 (戦)
  int16_t destroyed = 0;  // token 9 (壊)
  int32_t draws = 0;
  int32_t kills = 0;
  int32_t machine_value = 0;
  std::string emblem;  // held whole
  // Owner and pilot whole as the line gives them when their widths cut them, else "": kept
  // only when keep_whole_names asks for them (the page shows them; the report does not).
  std::string owner_whole;
  std::string pilot_whole;
  bool keep_whole_names = false;
};

// Reads the row of the entry file name; *err is set when the file could not be opened or read
// (the row then holds what was read: blank cells and zeros when nothing was).
RosterRow read_roster_row(const std::string& name, std::string* err);

// read_roster_row into *row, whose storage it reuses; watch, when given, is told which file
// was opened before a byte of it is read, and when it asks for the file to be kept, the open
// file goes to *kept (for load_entry).
void read_roster_row(const std::string& name, RosterRow* row, std::string* err,
                     OpenedFileWatch* watch = nullptr, InputFile* kept = nullptr);

// read_roster_row from an entry file's bytes held in memory, keeping the whole names.
RosterRow read_roster_row_bytes(const char* bytes, size_t size);

}  // namespace tova

#endif  // TOVA_ENTRY_ROSTER_ROW_H_
