#include "report/roster_table.h"

#include "report/format.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

constexpr char kRosterRule[] =
    "+---+--------------+----------------+-------------------+-----+------+\n";

}  // namespace

void write_roster_head(std::string* out) {
  *out += kRosterRule;
  *out += SJIS_ROSTER_HEAD;
  *out += kRosterRule;
}

void write_roster_row(int k, const RosterRow& row, std::string* out) {
  append_format(out, REPORT_FORMAT(SJIS_ROSTER_ROW), k, row.owner, row.pilot, row.battles, row.wins,
                row.draws, row.escapes, row.destroyed, row.kills,
                static_cast<long>(row.machine_value), row.emblem);
}

void write_roster_foot(std::string* out) {
  *out += kRosterRule;
  *out += '\n';
}

}  // namespace tova
