// Writing a mended sheet back safely: the new bytes go to a temporary file in the sheet's own
// folder, with the sheet's mode, owner and group, are put on the disk, and the temporary file
// then replaces the sheet in one rename, so an interrupted run leaves either the old or the
// new sheet, never half of one. The original can be kept beside it as FILE.orig, written the
// same way first. Every step goes through CheckFiles, so that the tests can make each fail.

#ifndef TOVA_CHECK_SHEET_FILE_H_
#define TOVA_CHECK_SHEET_FILE_H_

#include <string>
#include <vector>

#include "process/check_files.h"

namespace tova {

struct WriteOutcome {
  bool written = false;
  std::string error;               // why nothing was written
  std::vector<std::string> notes;  // what the user should know besides (UTF-8 sentences)
};

// Writes bytes to sheet.path, whose file is sheet, first writing original to backup when
// backup is not empty. Nothing is written when the backup cannot be.
WriteOutcome replace_sheet(CheckFiles& files, const FileFacts& sheet, const std::string& bytes,
                           const std::string& original, const std::string& backup);

// Puts bytes at path by a temporary file beside it with like's mode, owner and group, which
// then replaces path in one rename. False, with outcome->error set, when that fails; the
// temporary file is then removed, or named in a note when it cannot be.
bool put_file(CheckFiles& files, const std::string& path, const std::string& bytes,
              const FileFacts& like, WriteOutcome* outcome);

}  // namespace tova

#endif  // TOVA_CHECK_SHEET_FILE_H_
