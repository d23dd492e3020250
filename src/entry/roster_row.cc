#include "entry/roster_row.h"

#include "entry/entry_file.h"
#include "entry/field_value.h"
#include "text/byte_tokenizer.h"
#include "text/decimal.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Takes what the row needs from logical line index; cuts line in place.
void read_logical_line(int index, char* line, RosterRow& row) {
  ByteTokenizer tokenizer;
  std::string copy;
  switch (index) {
    case 0:
      row.machine_value = read_decimal32(tokenizer.next(line, ","));
      break;
    case 1:
      row.owner = cut_name(tokenizer.next(line, kQuoteParen), kRosterOwnerWidth);
      break;
    case 4: {
      const char* pilot = tokenizer.next(line, "\"");
      tokenizer.next(nullptr, "\"");
      for (int token = 3; token <= 5; ++token) tokenizer.next(nullptr, ",");
      row.escapes = read_decimal16(tokenizer.next(nullptr, ","));
      row.wins = read_decimal16(tokenizer.next(nullptr, ","));
      row.battles = read_decimal16(tokenizer.next(nullptr, ","));
      row.destroyed = read_decimal16(tokenizer.next(nullptr, ","));
      row.pilot = cut_name(pilot, kRosterPilotWidth);
      break;
    }
    case 6:
      row.emblem = text_of(bracketed(line, SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, &copy));
      row.draws = fullwidth_atoi(bracketed(line, SJIS_DRAWS_OPEN, SJIS_DRAWS_CLOSE, &copy));
      row.kills = fullwidth_atoi(bracketed(line, SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE, &copy));
      break;
    default:
      break;  // the header and logical lines 2, 3 and 5 are read and ignored
  }
}

// Reads the row from reader, which is open on the entry file.
RosterRow read_row(EntryFileReader& reader) {
  RosterRow row;
  row.owner = cut_name(nullptr, kRosterOwnerWidth);
  row.pilot = cut_name(nullptr, kRosterPilotWidth);
  char line[kLineSlotSize];
  reader.read_line(line);
  // Only the first physical line is tested for the header.
  const int offset = contains_header_marker(line) ? 2 : 0;
  for (int physical = 0; physical - offset <= 6; ++physical) {
    if (physical > 0) reader.read_line(line);
    read_logical_line(physical - offset, line, row);
  }
  return row;
}

}  // namespace

RosterRow read_roster_row(const std::string& name, std::string* err) {
  EntryFileReader reader;
  reader.open(name);
  RosterRow row = read_row(reader);
  if (!reader.error().empty()) *err = reader.error();
  return row;
}

RosterRow read_roster_row_bytes(const char* bytes, size_t size) {
  EntryFileReader reader;
  reader.open_bytes(bytes, size);
  return read_row(reader);
}

}  // namespace tova
