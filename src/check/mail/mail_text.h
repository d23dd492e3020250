// What mail does to the text of a sheet, found on a sheet whose bytes are text (a Shift-JIS
// file, or the body or attachment that the message's decoding gave): the lines of the mail
// around the sheet (a saved message's header lines, a reply's attribution line, its quoting
// of every line, a signature below), and damage that cannot be undone (the eighth bit
// stripped, a code page without Japanese, a Western code page's lost bytes, mojibake that
// does not come back); lines folded at a fixed width are named from the split lines that the
// line structure finds (name_folds). Each kind is named once, where it begins.
//
// The sheet inside is taken out only where it is certain as far as the mail's lines go: the
// lines above it are header lines, attribution lines (and, above a quotation, the reply's own
// words) and blank lines only; every quoted line carries the same marks; and the sheet ends
// where its lines say, 59 lines (61 with the header 機体返却) from its first, with nothing but
// blank lines and a signature after them. Whether tova then reads the sheet inside as an
// entry is the certainty check's to judge (mend_certainty.cc).

#ifndef TOVA_CHECK_MAIL_MAIL_TEXT_H_
#define TOVA_CHECK_MAIL_MAIL_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"

namespace tova {

struct MailText {
  // The kinds found, at lines and columns (from 1) of the text, their edits in its bytes.
  // Where the sheet is taken out, the findings of the mail's lines carry the edits that
  // take it out (fixable); otherwise each says in why_not why it is not certain.
  std::vector<Finding> findings;
  bool taken_out = false;
  std::string sheet;           // the sheet inside, when taken out
  std::vector<Finding> edits;  // deletions alone that make sheet of the text: for placing
                               // what is found on the sheet back in the text
  // The lines (from 1) of the mail around the sheet when it is not taken out: tova reads
  // them as lines of the sheet, but no mend of the sheet's lines may stand there.
  int mail_above = 0;  // lines 1 to mail_above
  int mail_below = 0;  // from this line on, 0 for none
  // Damage that leaves nothing to check: the findings name it and the check ends.
  bool ends_check = false;
};

MailText mail_text(std::string_view text);

// The damage of a text that leaves nothing to check: the eighth bit stripped, a code page
// without Japanese, or the bytes a Western code page lacks lost. True, with its finding added to
// findings, when found.
bool lost_on_the_way(std::string_view text, std::vector<Finding>* findings);

// What a file's bytes show before any decoding (a file of seven bits may read as ISO-2022-JP,
// and mojibake as UTF-8): the damage that leaves nothing to check, or mojibake
// (check/mail/mojibake.h), taken out as the whole sheet converted back where that is exact
// (and else ending the check).
MailText before_decoding(std::string_view bytes);

// A mail program's folds among the findings of a file: the split lines whose first half
// ends at the width a mail program breaks lines at (72, 76 or 78 columns, or the longest
// line's where two lines or more are broken there) become one finding that names them all.
void name_folds(std::string_view file, std::vector<Finding>* findings);

// Where the mail stands in the check of a sheet, for the mends that later stages find.
class MailPlace {
 public:
  MailPlace() = default;
  // The mail found at the check's stage.
  MailPlace(const MailText& mail, size_t stage);

  // Why the mend of a finding of a later stage, at its line of the file, is not made, or "":
  // a mend of the sheet's lines on a line of the mail around a sheet not taken out, and any
  // mend inside a quotation, whose edit --fix makes first.
  std::string why_not(const Finding& f, size_t stage) const;
  // f, found at stage, made not fixable with why_not's reason where it gives one.
  void judge(size_t stage, Finding* f) const {
    const std::string why = f->fixable ? why_not(*f, stage) : "";
    if (why.empty()) return;
    f->fixable = false;
    f->why_not = why;
  }

  // Whether a finding is the mail's doing alone and is not reported: a header looked for in
  // the mail's lines above a sheet not taken out (their first lines are no header's).
  bool hides(const Finding& f) const { return f.code == RuleCode::kHeader && f.line <= above_; }

 private:
  size_t stage_ = static_cast<size_t>(-1);
  bool quoted_ = false;
  int above_ = 0;
  int below_ = 0;
};

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_MAIL_TEXT_H_
