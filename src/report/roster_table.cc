#include "report/roster_table.h"

#include "driver/entry_file.h"
#include "entry/field_value.h"
#include "report/format.h"
#include "text/byte_tokenizer.h"
#include "text/decimal.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

constexpr char kRosterRule[] =
    "+---+--------------+----------------+-------------------+-----+------+\n";

void read_logical_line(int index, char* line, RosterRow& row) {
  ByteTokenizer tokenizer;
  std::string copy;
  switch (index) {
    case 0:
      row.machine_value = read_decimal32(tokenizer.next(line, ","));
      break;
    case 1:
      row.owner = cut_name(tokenizer.next(line, "\"("), 14);
      break;
    case 4: {
      const char* pilot = tokenizer.next(line, "\"");
      tokenizer.next(nullptr, "\"");
      for (int i = 3; i <= 5; ++i) tokenizer.next(nullptr, ",");
      row.n6 = read_decimal16(tokenizer.next(nullptr, ","));
      row.n7 = read_decimal16(tokenizer.next(nullptr, ","));
      row.n8 = read_decimal16(tokenizer.next(nullptr, ","));
      row.n9 = read_decimal16(tokenizer.next(nullptr, ","));
      row.pilot = cut_name(pilot, 16);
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

}  // namespace

RosterRow read_roster_row(const std::string& name, std::string* err) {
  RosterRow row;
  row.owner = cut_name(nullptr, 14);
  row.pilot = cut_name(nullptr, 16);
  EntryFileReader reader;
  reader.open(name);
  char line[kLineSlotSize];
  reader.read_line(line);
  // Only the first physical line is tested for the header.
  const int offset = contains_header_marker(line) ? 2 : 0;
  for (int physical = 0; physical - offset <= 6; ++physical) {
    if (physical > 0) reader.read_line(line);
    read_logical_line(physical - offset, line, row);
  }
  if (!reader.error().empty()) *err = reader.error();
  return row;
}

void write_roster_table(const std::vector<std::string>& entry_names, ReportSink& report,
                        Diagnostics& diagnostics) {
  std::string head = kRosterRule;
  head += SJIS_ROSTER_HEAD;
  head += kRosterRule;
  report.append(head);
  for (size_t k = 1; k <= entry_names.size(); ++k) {
    std::string err;
    const RosterRow row = read_roster_row(entry_names[k - 1], &err);
    if (!err.empty()) diagnostics.entry_unreadable(k, entry_names[k - 1], err);
    std::string text;
    append_format(&text, SJIS_ROSTER_ROW, static_cast<int>(k), row.owner.c_str(), row.pilot.c_str(),
                  row.n8, row.n7, row.draws, row.n6, row.n9, row.kills,
                  static_cast<long>(row.machine_value), row.emblem.c_str());
    report.append(text);
  }
  report.append(std::string(kRosterRule) + "\n");
}

}  // namespace tova
