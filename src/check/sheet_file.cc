#include "check/sheet_file.h"

#include "process/translation.h"

namespace tova {

bool put_file(CheckFiles& files, const std::string& path, const std::string& bytes,
              const FileFacts& like, WriteOutcome* outcome) {
  CheckFiles::Handle handle = 0;
  std::string temporary;
  std::string err;
  if (!files.create_temporary(path, &handle, &temporary, &err)) {
    outcome->error = err;
    return false;
  }
  // The owner first: giving a file away may clear its set-user-ID and set-group-ID bits.
  bool ok = files.write(handle, bytes, &err);
  if (ok && !files.set_owner(handle, like, &err)) {
    outcome->notes.push_back(
        tr_format("'{1}' could not be given the original's owner and group: {2}", {path, err}));
  }
  ok = ok && files.set_mode(handle, like, &err) && files.sync(handle, &err);
  std::string close_err;
  if (!files.close(handle, &close_err) && ok) {
    ok = false;
    err = close_err;
  }
  ok = ok && files.rename(temporary, path, &err);
  if (ok) return true;
  outcome->error = err;
  std::string cleanup_err;
  if (!files.remove(temporary, &cleanup_err)) {
    outcome->notes.push_back(
        tr_format("the temporary file '{1}' is left behind: {2}", {temporary, cleanup_err}));
  }
  return false;
}

WriteOutcome replace_sheet(CheckFiles& files, const FileFacts& sheet, const std::string& bytes,
                           const std::string& original, const std::string& backup) {
  WriteOutcome outcome;
  if (!backup.empty() && !put_file(files, backup, original, sheet, &outcome)) return outcome;
  outcome.written = put_file(files, sheet.path, bytes, sheet, &outcome);
  return outcome;
}

}  // namespace tova
