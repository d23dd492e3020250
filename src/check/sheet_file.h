// Writing a mended sheet back safely: the new bytes go to a temporary file in the sheet's own
// folder, with the sheet's mode, owner, group and extended attributes (its access control
// lists), are put on the disk, and the temporary file then replaces the sheet in one rename,
// after which the folder is put on the disk too; an interrupted run leaves either the old or
// the new sheet, never half of one. Just before the rename the sheet is compared with what
// was read, so that an edit saved meanwhile is never replaced. The original can be kept
// beside it as FILE.orig, written the same way first; an earlier FILE.orig is never
// replaced: the backup then takes the first free name FILE.orig.1, FILE.orig.2, ... Every
// step goes through CheckFiles, so that the tests can make each fail.

#ifndef TOVA_CHECK_SHEET_FILE_H_
#define TOVA_CHECK_SHEET_FILE_H_

#include <string>
#include <vector>

#include "process/check_files.h"

namespace tova {

// What failed, for the message that says it.
enum class WriteFailure {
  kNone,
  kBackup,      // the backup (named in WriteOutcome::backup) could not be written
  kSheet,       // the sheet could not be written
  kChanged,     // the sheet changed after it was read
  kFolderSync,  // the sheet is written, but its folder could not be put on the disk
};

struct WriteOutcome {
  bool written = false;
  WriteFailure failure = WriteFailure::kNone;
  std::string error;               // the system's reason for the failure
  std::string backup;              // where the sheet as it was read is kept ("" for none)
  std::vector<std::string> notes;  // what the user should know besides (UTF-8 sentences)
};

// Writes bytes to sheet.path, whose file is sheet and whose bytes were read as original,
// first writing original to a backup named after backup (backup itself or, when that
// exists, the first free backup.N) when backup is not empty. Nothing is written when the
// backup cannot be, nor when the sheet is no longer as it was read.
WriteOutcome replace_sheet(CheckFiles& files, const FileFacts& sheet, const std::string& bytes,
                           const std::string& original, const std::string& backup);

// Puts bytes at path by a temporary file beside it with like's mode, owner, group and
// extended attributes, which then replaces path in one rename; when read is given, only if
// the file at path is still the one read with those bytes. False, with outcome->failure and
// outcome->error set, when that fails; the temporary file is then removed, or named in a
// note when it cannot be.
bool put_file(CheckFiles& files, const std::string& path, const std::string& bytes,
              const FileFacts& like, WriteOutcome* outcome,
              const std::string* read = nullptr);

}  // namespace tova

#endif  // TOVA_CHECK_SHEET_FILE_H_
