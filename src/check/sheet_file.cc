#include "check/sheet_file.h"

#include "process/translation.h"

namespace tova {

bool put_file(CheckFiles& files, const std::string& path, const std::string& bytes,
              const FileFacts& like, WriteOutcome* outcome, const std::string* read) {
  const WriteFailure failure = read != nullptr ? WriteFailure::kSheet : WriteFailure::kBackup;
  CheckFiles::Handle handle = 0;
  std::string temporary;
  std::string err;
  if (!files.create_temporary(path, &handle, &temporary, &err)) {
    outcome->failure = failure;
    outcome->error = err;
    return false;
  }
  // The owner first: giving a file away may clear its set-user-ID and set-group-ID bits.
  bool ok = files.write(handle, bytes, &err);
  FileFacts mode = like;
  if (ok && !files.set_owner(handle, like, &err)) {
    // Under another owner those bits would give the user's rights to whoever runs it.
    const bool special = (like.mode & 06000) != 0;
    mode.mode &= ~06000u;
    outcome->notes.push_back(
        special ? tr_format("'{1}' could not be given the original's owner and group, so its "
                            "set-user-ID and set-group-ID bits are cleared: {2}",
                            {path, err})
                : tr_format("'{1}' could not be given the original's owner and group: {2}",
                            {path, err}));
  }
  ok = ok && files.set_mode(handle, mode, &err);
  if (ok && !files.copy_attributes(handle, like, &err)) {
    outcome->notes.push_back(tr_format(
        "'{1}' could not be given the original's extended attributes and access control "
        "lists: {2}",
        {path, err}));
  }
  ok = ok && files.sync(handle, &err);
  std::string close_err;
  if (!files.close(handle, &close_err) && ok) {
    ok = false;
    err = close_err;
  }
  outcome->failure = failure;
  if (ok && read != nullptr) {
    bool same = false;
    ok = files.unchanged(like, *read, &same, &err);
    if (ok && !same) {
      ok = false;
      outcome->failure = WriteFailure::kChanged;
      err.clear();
    }
  }
  ok = ok && files.rename(temporary, path, &err);
  if (ok) {
    outcome->failure = WriteFailure::kNone;
    if (files.sync_folder(path, &err)) return true;
    outcome->failure = WriteFailure::kFolderSync;
    outcome->error = err;
    return false;
  }
  outcome->error = err;
  std::string cleanup_err;
  if (!files.remove(temporary, &cleanup_err)) {
    outcome->notes.push_back(
        tr_format("the temporary file '{1}' is left behind: {2}", {temporary, cleanup_err}));
  }
  return false;
}

namespace {

// The name the backup takes: base when it is free, else the first free base.N. False, with
// outcome set, when base is not a file (a folder) or the names cannot be looked at.
bool backup_name(CheckFiles& files, const std::string& base, std::string* name,
                 WriteOutcome* outcome) {
  std::string err;
  for (int n = 0; n < 1000; ++n) {
    *name = n == 0 ? base : base + "." + std::to_string(n);
    bool found = false;
    FileKind kind = FileKind::kRegular;
    if (!files.exists(*name, &found, &kind, &err)) break;
    if (!found) return true;
    if (n == 0 && kind != FileKind::kRegular && kind != FileKind::kOther) {
      err = kind == FileKind::kDirectory ? "Is a directory" : "File exists";
      break;
    }
  }
  if (err.empty()) err = "File exists";
  outcome->failure = WriteFailure::kBackup;
  outcome->error = err;
  outcome->backup = base;
  return false;
}

}  // namespace

WriteOutcome replace_sheet(CheckFiles& files, const FileFacts& sheet, const std::string& bytes,
                           const std::string& original, const std::string& backup) {
  WriteOutcome outcome;
  if (!backup.empty()) {
    std::string name;
    if (!backup_name(files, backup, &name, &outcome)) return outcome;
    outcome.backup = name;
    // A backup that cannot be put on the disk keeps nothing: the sheet is left.
    if (!put_file(files, name, original, sheet, &outcome)) {
      outcome.failure = WriteFailure::kBackup;
      return outcome;
    }
    if (name != backup) {
      outcome.notes.push_back(tr_format(
          "'{1}' already holds an earlier original and is kept as it is; the sheet as it "
          "was before this run is kept as '{2}'",
          {backup, name}));
    }
  }
  outcome.written = put_file(files, sheet.path, bytes, sheet, &outcome, &original) ||
                    outcome.failure == WriteFailure::kFolderSync;
  return outcome;
}

}  // namespace tova
