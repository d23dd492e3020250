// Taking each staged finding back to the file, once the check of a sheet is done.

#include "check/staged_finding.h"

#include <string>
#include <utility>
#include <vector>

#include "check/rules.h"
#include "process/translation.h"

namespace tova {

std::vector<Finding> findings_in_file(const std::string& original,
                                      const std::vector<OffsetMap>& maps, const Sheet* converted,
                                      const MailPlace& around, std::vector<Staged>* staged_findings) {
  std::vector<Staged>& staged = *staged_findings;
  const Sheet file(original);
  auto back = [&](size_t stage, size_t offset, size_t* out) {
    bool exact = true;
    for (size_t s = stage; s-- > 0;) exact = maps[s].back(offset, &offset) && exact;
    *out = offset;
    return exact;
  };
  auto place = [&](size_t offset, int* line, int* column) {
    const size_t p = file.line_of(offset);
    *line = static_cast<int>(p) + 1;
    *column = static_cast<int>(offset - (p < file.line_count() ? file.begin(p) : offset)) + 1;
  };
  auto file_line_begins_at = [&](size_t offset) {
    const size_t p = file.line_of(offset);
    return p < file.line_count() && file.begin(p) == offset;
  };
  std::vector<Finding> findings;
  std::vector<int> moves;
  findings.reserve(staged.size());
  moves.reserve(staged.size());
  // The check ends here: each staged finding is moved out as it is taken back to the file.
  // A point of a stage's bytes as a line and column of the file, or, found on the converted
  // sheet, of that sheet, which a game master sees in an editor that reads the file's
  // encoding.
  auto place_back = [&](size_t stage, size_t at, int* line, int* column) {
    size_t point = 0;
    if (converted != nullptr && stage > 0) {
      point = at;
      for (size_t k = stage; k-- > 1;) maps[k].back(point, &point);
      const size_t p = converted->line_of(point);
      *line = static_cast<int>(p) + 1;
      *column =
          static_cast<int>(point - (p < converted->line_count() ? converted->begin(p) : point)) +
          1;
    } else {
      back(stage, at, &point);
      place(point, line, column);
    }
  };
  for (Staged& s : staged) {
    Finding f = std::move(s.finding);
    place_back(s.stage, s.point, &f.line, &f.column);
    if (around.hides(f)) continue;
    if (s.other_point != std::string::npos) {
      place_back(s.stage, s.other_point, &f.other_line, &f.other_column);
    }
    around.judge(s.stage, &f);
    if (f.fixable) {
      size_t begin = 0;
      size_t end = 0;
      const bool b = back(s.stage, f.offset, &begin);
      const bool e = f.length == 0 ? b : back(s.stage, f.offset + f.length - 1, &end);
      if (f.length == 0)
        end = begin;
      else
        ++end;
      if (!b || !e || end - begin != f.length) {
        f.fixable = false;
        f.why_not = converted != nullptr
                        ? tr("the sheet must first be saved as Shift-JIS with CR LF line ends")
                        : tr("it stands on a line that a mend above puts in or changes");
      } else if (f.code == RuleCode::kIndentedLine && !file_line_begins_at(begin)) {
        // The blanks begin the line only once a mend before them on the line takes out a
        // stray byte; till then tova reads them behind that byte, perhaps as part of it.
        f.fixable = false;
        f.why_not = tr("the blanks begin the line only once the stray bytes before them go");
      } else {
        f.offset = begin;
      }
    }
    // The first line that a fault of the lines moves: the line it stands before, or the
    // line after it.
    if (s.moves_from > 0) s.moves_from = f.line + (f.code == RuleCode::kMissingLine ? 0 : 1);
    if (s.moves_from > 0 && f.code == RuleCode::kHeader) s.moves_from = 1;
    findings.push_back(std::move(f));
    moves.push_back(s.moves_from);
  }
  // A fault of the lines left unmended blocks the mends of the lines it moves.
  for (size_t i = 0; i < findings.size(); ++i) {
    Finding& f = findings[i];
    if (!f.fixable || moves[i] > 0) continue;
    for (size_t k = 0; k < findings.size(); ++k) {
      if (moves[k] == 0 || findings[k].fixable || f.line < moves[k]) continue;
      f.fixable = false;
      f.why_not = tr_format(
          "it stands behind the {1} at line {2}, which is not mended, so tova "
          "reads this line in another place",
          {rule_code_text(findings[k].code), std::to_string(findings[k].line)});
      break;
    }
  }
  return findings;
}

}  // namespace tova
