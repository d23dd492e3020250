#include "driver/diagnostics.h"

#include "process/reason.h"
#include "process/translation.h"
#include "process/user_text.h"

namespace tova {

namespace {

// The translated message (UTF-8) in Shift-JIS with the Shift-JIS name and the reason put in.
// The name goes in after the conversion, through a control byte that no Shift-JIS character
// holds, since it may have no UTF-8 form.
std::string sjis_message(const char* message, const std::string& sjis_name,
                         const std::string& reason) {
  const std::string text = utf8_text_to_sjis(tr_format(message, {"\x01", reason_text(reason)}));
  std::string out;
  for (char c : text) {
    if (c == '\x01') {
      out += sjis_name;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Diagnostics::entry_unreadable(size_t k, const std::string& name, const std::string& reason) {
  failed_ = true;
  if (k >= entry_reported_.size()) entry_reported_.resize(k + 1, false);
  if (entry_reported_[k]) return;
  entry_reported_[k] = true;
  console_.write_sjis(sjis_message(N_("tova: cannot read entry file '{1}': {2}\n"), name, reason));
  console_.flush();
}

void Diagnostics::report_unwritable(const std::string& reason) {
  failed_ = true;
  if (report_reported_) return;
  report_reported_ = true;
  console_.write_sjis(
      sjis_message(N_("tova: cannot write report file '{1}': {2}\n"), "START.txt", reason));
  console_.flush();
}

void Diagnostics::report_among_entries(const std::string& name) {
  if (report_among_entries_said_) return;
  report_among_entries_said_ = true;
  console_.write_sjis(sjis_message(
      N_("tova: entry file '{1}' is the report itself: it reads what this run has written so "
         "far\n"),
      name, ""));
  console_.flush();
}

}  // namespace tova
