#include "check/output.h"

namespace tova {

void write_utf8(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace tova
