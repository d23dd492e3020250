// Fuzz target for tova-check's analysis: one entry sheet from the input, read as tova reads it
// and by the forgiving reader and the line-shape matching, mended, compared and turned into its
// JSON line, then mended as --fix mends it. Any crash, sanitizer report, leak or hang is a
// finding, and so is a fault left after mending that was not found before.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "check/analysis.h"
#include "check/entry_check.h"
#include "check/json_report.h"
#include "text/encoding.h"

// An input that begins with 0xFF is the sheet after that byte, checked and mended as on a
// system without the Shift-JIS converter: nothing may throw or crash there either.
static void check_without_converter(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  tova::set_sjis_converter_missing(true);
  const tova::Analysis fixed = tova::fix_sheet(bytes, "RSK01.TXT");
  if (tova::entry_json("RSK01.TXT", fixed.check, fixed.findings).empty()) abort();
  tova::check_sheet(bytes, "RSK01.TXT");
  tova::set_sjis_converter_missing(false);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 0xFF) {
    check_without_converter(data, size);
    return 0;
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const tova::EntryCheck check = tova::check_entry_bytes(bytes, "RSK01.TXT");
  for (const tova::Finding& finding : check.findings) {
    if (finding.line < 1 || finding.column < 1 || finding.code.empty()) abort();
  }
  const std::string json = tova::entry_json("RSK01.TXT", check, {});
  if (json.empty()) abort();
  // --fix never makes the reading worse: what is left after mending was found before.
  tova::EntryCheck after;
  tova::fixed_bytes(bytes, "RSK01.TXT", &after);
  for (const tova::Finding& left : after.findings) {
    bool found_before = false;
    for (const tova::Finding& f : check.findings)
      found_before = found_before || f.code == left.code;
    if (!found_before) abort();
  }
  return 0;
}
