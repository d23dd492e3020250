#include "entry/roster_row.h"

#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/byte_tokenizer.h"
#include "text/decimal.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

std::string_view view_of(const char* token) {
  return token != nullptr ? std::string_view(token) : std::string_view();
}

std::string* whole_if_kept(const RosterRow& row, std::string* whole) {
  return row.keep_whole_names ? whole : nullptr;
}

// Takes what the row needs from logical line index; cuts line in place.
void read_logical_line(int index, char* line, RosterRow& row) {
  ByteTokenizer tokenizer;
  switch (index) {
    case kMoneyLine:
      row.machine_value = read_decimal32(tokenizer.next(line, ","));
      break;
    case kOwnerLine:
      set_cut_name(view_of(tokenizer.next(line, "\"(")), kRosterOwnerWidth, &row.owner,
                   whole_if_kept(row, &row.owner_whole));
      break;
    case kPilotLine: {
      const char* pilot = tokenizer.next(line, "\"");
      tokenizer.next(nullptr, "\"");
      for (int token = 3; token <= 5; ++token) tokenizer.next(nullptr, ",");
      row.escapes = read_decimal16(tokenizer.next(nullptr, ","));
      row.wins = read_decimal16(tokenizer.next(nullptr, ","));
      row.battles = read_decimal16(tokenizer.next(nullptr, ","));
      row.destroyed = read_decimal16(tokenizer.next(nullptr, ","));
      set_cut_name(view_of(pilot), kRosterPilotWidth, &row.pilot,
                   whole_if_kept(row, &row.pilot_whole));
      break;
    }
    case kEmblemLine:
      set_text(bracketed(line, kEmblemOpen, kEmblemClose), &row.emblem);
      row.draws = fullwidth_atoi(bracketed(line, kDrawsOpen, kDrawsClose));
      row.kills = fullwidth_atoi(bracketed(line, kKillsOpen, kKillsClose));
      break;
    default:
      break;  // the header and logical lines 2, 3 and 5 are read and ignored
  }
}

// Fills *row from reader, which is open on the entry file. The header takes the first two
// physical lines when the first holds its marker; then logical lines 0 to 6 are read, and
// lines 2, 3 and 5 among them only stepped over.
void read_row(EntryFileReader& reader, RosterRow* row) {
  set_cut_name(std::string_view(), kRosterOwnerWidth, &row->owner, &row->owner_whole);
  set_cut_name(std::string_view(), kRosterPilotWidth, &row->pilot, &row->pilot_whole);
  row->escapes = row->wins = row->battles = row->destroyed = 0;
  row->draws = row->kills = row->machine_value = 0;
  row->emblem.clear();
  constexpr int kRead = kEmblemLine + 1;
  char lines[kRead + 2][kLineSlotSize];
  reader.read_lines(lines[0], kRead);
  // Only the first physical line is tested for the header.
  const int offset = contains_header_marker(lines[0]) ? 2 : 0;
  if (offset != 0) reader.read_lines(lines[kRead], 2);
  for (const int logical : {kMoneyLine, kOwnerLine, kPilotLine, kEmblemLine}) {
    read_logical_line(logical, lines[logical + offset], *row);
  }
}

}  // namespace

void read_roster_row(const std::string& name, RosterRow* row, std::string* err,
                     OpenedFileWatch* watch, InputFile* kept) {
  EntryFileReader reader;
  reader.open(name, watch);
  read_row(reader, row);
  if (kept != nullptr && reader.keep_asked()) *kept = reader.release_file();
  if (!reader.error().empty()) *err = reader.error();
}

RosterRow read_roster_row(const std::string& name, std::string* err) {
  RosterRow row;
  read_roster_row(name, &row, err);
  return row;
}

RosterRow read_roster_row_bytes(const char* bytes, size_t size) {
  EntryFileReader reader;
  reader.open_bytes(bytes, size);
  RosterRow row;
  row.keep_whole_names = true;
  read_row(reader, &row);
  return row;
}

}  // namespace tova
