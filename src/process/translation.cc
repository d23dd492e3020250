#include "process/translation.h"

#include <vector>

namespace tova {

const char* tr(const char* msgid) { return msgid; }

std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> values(args);
  const std::string_view text = tr(msgid);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // {N} with N from 1 to the number of arguments; anything else stands as written.
    if (text[i] == '{') {
      size_t j = i + 1;
      size_t n = 0;
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n < 1000) {
        n = n * 10 + static_cast<size_t>(text[j] - '0');
        ++j;
      }
      if (j < text.size() && text[j] == '}' && j > i + 1 && n >= 1 && n <= values.size()) {
        out += values[n - 1];
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace tova
