// tova-check's JSON Lines output: one object per entry file with its findings, every field
// of the entry record as tova parses it, and the figures the report derives from them.

#ifndef TOVA_CHECK_JSON_REPORT_H_
#define TOVA_CHECK_JSON_REPORT_H_

#include <string>

#include "check/entry_check.h"

namespace tova {

// One line of JSON (no newline) for the entry file name; texts in UTF-8.
std::string entry_json(const std::string& name, const EntryCheck& check);

}  // namespace tova

#endif  // TOVA_CHECK_JSON_REPORT_H_
