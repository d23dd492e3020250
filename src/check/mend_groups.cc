// The groups of mends that the judge of certainty treats alike: those that move lines, take in
// the whole file, or take the sheet out of the mail around it (made together or not at all).

#include "check/mend_groups.h"

#include <string>
#include <vector>

#include "check/line_edits.h"
#include "check/reading_cost.h"
#include "check/rules.h"
#include "process/translation.h"

namespace tova {

// The mends of the lines' rules, which move the lines after them.
bool moves_lines(RuleCode code) {
  switch (code) {
    case RuleCode::kLongLine:
    case RuleCode::kMissingLine:
    case RuleCode::kExtraLine:
    case RuleCode::kSplitLine:
    case RuleCode::kLinesExchanged:
    case RuleCode::kHeader:
      return true;
    default:
      return false;
  }
}

// Whether the edit of f replaces the whole file of size bytes.
bool whole_file(const Finding& f, size_t size) {
  return size > 0 && f.offset == 0 && f.length == size;
}

// Whether two edits of the same bytes would touch the same bytes.
bool overlap(const Finding& a, const Finding& b) {
  if (a.offset == b.offset) return true;
  const Finding& first = a.offset < b.offset ? a : b;
  const Finding& second = a.offset < b.offset ? b : a;
  return first.offset + first.length > second.offset;
}

// The mends that take a sheet out of the mail around it: its header lines, attribution,
// quotation and signature.
bool from_mail(RuleCode code) {
  return code == RuleCode::kMailHeaders || code == RuleCode::kMailQuoting ||
         code == RuleCode::kMailSignature;
}

// The fixable findings of check that which picks, left unmended with why.
void demote_all(EntryCheck* check, bool (*which)(const Finding&), const std::string& why) {
  for (Finding& f : check->findings) {
    if (f.fixable && which(f)) {
      f.fixable = false;
      f.why_not = why;
    }
  }
}

// The mends that take a sheet out of a mail are made together or not at all. The mail's
// lines say where the sheet inside begins and ends; they are certain when tova reads the
// sheet inside as an entry sheet, checked again it shows nothing of the mail, and its lines
// are read no further from the entry lines than the file's.
std::string doubt_of_mail(CheckSession& session, std::string_view bytes, const std::string& label,
                          const EntryCheck& check) {
  std::vector<const Finding*> edits;
  for (const Finding& f : check.findings) {
    if (f.fixable && from_mail(f.code)) edits.push_back(&f);
  }
  if (edits.empty()) return "";
  const std::string file(bytes);
  const std::string inside = with_mends(file, edits);
  const EntryCheck again = found_entry_check(session, inside, label);
  for (const Finding& f : again.findings) {
    if (from_mail(f.code) || f.code == RuleCode::kNotEntrySheet ||
        f.code == RuleCode::kMailFolded) {
      return tr_format("checked again, the sheet inside the mail shows a fault at line {1} "
                       "({2}), so where it begins and ends is not certain",
                       {std::to_string(f.line), rule_code_text(f.code)});
    }
  }
  if (reading_cost(session, inside) > reading_cost(session, file)) {
    return tr("tova reads the sheet inside the mail further from the entry lines than the "
              "file as it stands, so taking it out is not certain");
  }
  return "";
}

}  // namespace tova
