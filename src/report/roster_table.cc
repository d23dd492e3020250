/*
 * Writes the roster piece by piece: the head once, a row for each entry, then the foot, in an
 * order that is up to the caller. The templates do the writing for a given line end, and the
 * overloads on std::string wrap their target in a TextBuffer and call them with LF.
 */
#include "report/roster_table.h"

#include "text/sjis_literals.h"

namespace tova {

namespace {

// The dashes give the column widths in bytes: 3, 14, 16, 19, 5 and 6. The head and row formats
// must agree with them.
constexpr char kRosterRule[] =
    "+---+--------------+----------------+-------------------+-----+------+\n";

}  // namespace

template <LineEnd E>
void write_roster_head(TextBuffer& out) {
  append_literal<E>(out, REPORT_FORMAT(kRosterRule));
  append_literal<E>(out, REPORT_FORMAT(SJIS_ROSTER_HEAD));
  append_literal<E>(out, REPORT_FORMAT(kRosterRule));
}

template <LineEnd E>
void write_roster_row(int k, const RosterRow& row, TextBuffer& out) {
  append_format<E>(out, REPORT_FORMAT(SJIS_ROSTER_ROW), k, row.owner, row.pilot, row.battles,
                   row.wins, row.draws, row.escapes, row.destroyed, row.kills,
                   static_cast<long>(row.machine_value), row.emblem);
}

template <LineEnd E>
void write_roster_foot(TextBuffer& out) {
  append_literal<E>(out, REPORT_FORMAT(kRosterRule));
  append_literal<E>(out, REPORT_FORMAT("\n"));
}

// Instantiates the three writers for a line end, as their bodies stand in this source file; a
// LineEnd value without such a line would fail to link elsewhere.
#define TOVA_WRITERS_OF(E)                                               \
  template void write_roster_head<E>(TextBuffer&);                       \
  template void write_roster_row<E>(int, const RosterRow&, TextBuffer&); \
  template void write_roster_foot<E>(TextBuffer&);
TOVA_WRITERS_OF(LineEnd::kLf)
TOVA_WRITERS_OF(LineEnd::kCrLf)
#undef TOVA_WRITERS_OF

void write_roster_head(std::string* out) {
  TextBuffer text(out);
  write_roster_head<LineEnd::kLf>(text);
}

void write_roster_row(int k, const RosterRow& row, std::string* out) {
  TextBuffer text(out);
  write_roster_row<LineEnd::kLf>(k, row, text);
}

void write_roster_foot(std::string* out) {
  TextBuffer text(out);
  write_roster_foot<LineEnd::kLf>(text);
}

}  // namespace tova
