// Writing a mended sheet back safely: the new bytes go to a temporary file in the sheet's own
// folder, which then replaces the sheet in one rename, so an interrupted run leaves either the
// old or the new sheet, never half of one. The original can be kept beside it as FILE.orig.
// put_file has one implementation per platform (sheet_file_posix.cc, sheet_file_win32.cc).

#ifndef TOVA_CHECK_SHEET_FILE_H_
#define TOVA_CHECK_SHEET_FILE_H_

#include <string>

namespace tova {

// Replaces the file at path (as the platform names files) with bytes, first writing original
// to path + ".orig" when keep_original is set. Returns false, with *err set and the file as it
// was, when anything cannot be written.
bool replace_sheet(const std::string& path, const std::string& bytes, const std::string& original,
                   bool keep_original, std::string* err);

// Puts bytes at path by a temporary file beside it, which then replaces path in one rename;
// false, with *err set and no temporary file left, when that fails.
bool put_file(const std::string& path, const std::string& bytes, std::string* err);

}  // namespace tova

#endif  // TOVA_CHECK_SHEET_FILE_H_
