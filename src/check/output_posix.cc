/*
 * Passes the bytes to stdio unchanged; a short count gives false.
 */
#include "check/output.h"

namespace tova {

bool write_utf8(std::FILE* stream, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size();
}

}  // namespace tova
