#include "check/sheet_file.h"

namespace tova {

bool replace_sheet(const std::string& path, const std::string& bytes, const std::string& original,
                   bool keep_original, std::string* err) {
  if (keep_original && !put_file(path + ".orig", original, err)) return false;
  return put_file(path, bytes, err);
}

}  // namespace tova
