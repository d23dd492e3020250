// tova-check's analysis of one entry file. It reads the sheet twice: as tova reads it (tova's
// own loader, parsers, ratings and writers) and as the player meant it (the forgiving reader
// and the line-shape matching), mends the sheet at each place where the two readings part, and
// reports a place only when tova's report of the mended sheet differs from its report of the
// sheet as it stands: one finding per cause, at the line and column where the cause is.

#ifndef TOVA_CHECK_ENTRY_CHECK_H_
#define TOVA_CHECK_ENTRY_CHECK_H_

#include <string>
#include <vector>

#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/roster_row.h"

namespace tova {

struct Finding {
  int line;             // physical line of the file, from 1
  int column;           // byte of that line, from 1
  std::string code;     // the rule
  std::string message;  // UTF-8
  // The mend: the edit of the checked bytes (length bytes at offset become text) that makes
  // tova read what was meant. fixable when the edit is certain and applies to the bytes as
  // they stand; otherwise why_not says why it is left to the game master.
  bool fixable = false;
  std::string why_not;
  size_t offset = 0;
  size_t length = 0;
  std::string text;
};

struct EntryCheck {
  bool readable = true;
  std::string error;  // why the file could not be read
  std::vector<Finding> findings;
  EntryRecord entry;  // as tova parses it
  RosterRow roster;   // as the roster reads it
  LoadTrace trace;
};

// Checks an entry file's bytes, labelled label.
EntryCheck check_entry_bytes(const std::string& bytes, const std::string& label);

// Reads the entry file that path opens; false, with *err set, when it cannot be read.
bool read_sheet(const std::string& path, std::string* bytes, std::string* err);

// The bytes with every fixable mend of their findings made, round after round (a mend may
// bring the next one within reach), until no fixable finding is left; the check of the result
// is left in *last.
std::string fixed_bytes(const std::string& bytes, const std::string& label, EntryCheck* last);

}  // namespace tova

#endif  // TOVA_CHECK_ENTRY_CHECK_H_
