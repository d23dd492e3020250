// What tova-check's --fix makes of a generated case (sheet_generator.h), judged by tova's
// report alone: the report of the mended sheet against the report of the sheet the player
// meant.

#ifndef TOVA_TESTS_SUPPORT_CASE_VERDICT_H_
#define TOVA_TESTS_SUPPORT_CASE_VERDICT_H_

#include <string>

#include "check/check_session.h"
#include "support/sheet_generator.h"

namespace tova {
namespace generator {

struct Verdict {
  bool changed = false;       // --fix wrote a mend
  bool to_intent = false;     // the mended sheet's report is the meant sheet's
  bool to_part = false;       // the report is that of the sheet with some of its mistakes undone
  int findings = 0;           // findings on the sheet as it arrived
  std::string mended;         // the bytes --fix returns
  std::string first_finding;  // line, rule and message of the first finding
};

Verdict verdict_of(CheckSession& session, const GeneratedCase& c);

// A mend after which the report is neither the meant sheet's nor that of the sheet with some of
// its mistakes undone.
inline bool wrong_mend(const Verdict& v) { return v.changed && !v.to_intent && !v.to_part; }

// The lines of before that after replaces, and what replaces them, in UTF-8, for a message.
std::string changed_lines(const std::string& before, const std::string& after);

}  // namespace generator
}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_CASE_VERDICT_H_
