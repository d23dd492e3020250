// Fuzz target for tova-check's analysis: one entry sheet from the input, read as tova reads it
// and as the player meant it (encoding, the alignment of the lines, every value by its kind),
// mended, compared and turned into its JSON line, then mended as --fix mends it. Any crash,
// sanitizer report, leak or hang is a finding, and so is:
// - a finding outside the file, or a mend whose edit does not lie in the file;
// - a mend that changes what the sheet means (a value's number or its text without quoting,
//   a line of content deleted, a conversion that loses a character);
// - --fix reporting as mended what its bytes do not hold, or holding what it does not report;
// - a fault left after mending of a kind that was not found before.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "check/analysis.h"
#include "check/entry_check.h"
#include "check/json_report.h"
#include "support/mend_meaning.h"
#include "check/rules.h"
#include "process/encoding.h"

// What the run remembers between its inputs, as tova-check's run does between its sheets: the
// target checks one input after another from one thread.
static tova::CheckSession& session() {
  static tova::CheckSession kept;
  return kept;
}

// An input that begins with 0xFF is the sheet after that byte, checked and mended as on a
// system without the Shift-JIS converter: nothing may throw or crash there either.
static void check_without_converter(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  tova::set_sjis_converter_missing(true);
  const tova::Analysis fixed = tova::fix_sheet(session(), bytes, "RSK01.TXT");
  if (tova::entry_json("RSK01.TXT", fixed.check, fixed.findings).empty()) abort();
  tova::set_sjis_converter_missing(false);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    check_without_converter(data, size);
    return 0;
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tova::EntryCheck check = tova::check_entry_bytes(session(), bytes, "RSK01.TXT");
  for (const tova::Finding& finding : check.findings) {
    if (finding.line < 1 || finding.column < 1 || finding.message.empty()) abort();
    // The rule table says which rules may carry a certain mend.
    if (finding.fixable && !tova::rule_of(finding.code).mendable) abort();
    if (finding.fixable && (finding.offset > size || finding.length > size - finding.offset)) {
      abort();
    }
    if (!tova::mend_keeps_meaning(finding, bytes)) abort();
  }
  const std::string json = tova::entry_json("RSK01.TXT", check, {});
  if (json.empty()) abort();
  // --fix: what it reports as mended is what its bytes hold. Its first round mends the file as
  // it stands, so those mends alone give its bytes when no later round followed.
  tova::EntryCheck after;
  const tova::FixOutcome fix =
      tova::fix_checked_bytes(session(), bytes, "RSK01.TXT", check, &after);
  if (fix.findings.size() < check.findings.size()) abort();
  std::vector<tova::Finding> first_round;
  bool mended = false;
  for (size_t i = 0; i < fix.findings.size(); ++i) {
    const tova::Finding& f = fix.findings[i];
    if (f.fixed && !f.fixable) abort();
    mended = mended || f.fixed;
    if (i < check.findings.size() && f.fixed) first_round.push_back(f);
  }
  if (!mended && fix.bytes != bytes) abort();
  if (fix.findings.size() == check.findings.size() &&
      tova::with_mends(bytes, first_round) != fix.bytes) {
    abort();
  }
  // --fix never makes the reading worse: what is left after mending was found before.
  for (const tova::Finding& left : after.findings) {
    bool found_before = false;
    for (const tova::Finding& f : check.findings) found_before = found_before || f.code == left.code;
    if (!found_before) abort();
  }
  return 0;
}
