// tova-check's JSON Lines output: one object per entry file with its findings, every field
// of the entry record as tova parses it, and the figures the report derives from them.

#ifndef TOVA_CHECK_JSON_REPORT_H_
#define TOVA_CHECK_JSON_REPORT_H_

#include <string>

#include <vector>

#include "check/analysis.h"
#include "check/entry_check.h"

namespace tova {

// One line of JSON (no newline) for the entry file name, with the findings and tova's reading
// in check; texts in UTF-8.
std::string entry_json(const std::string& name, const EntryCheck& check,
                       const std::vector<Finding>& findings);

}  // namespace tova

#endif  // TOVA_CHECK_JSON_REPORT_H_
