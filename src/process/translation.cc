#include "process/translation.h"

namespace tova {

const char* tr(const char* msgid) { return msgid; }

std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args) {
  const std::string_view text = tr(msgid);
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // {N}, N from 1, stands for the Nth argument; anything else is copied as it is.
    if (text[i] == '{') {
      size_t end = i + 1;
      size_t n = 0;
      while (end < text.size() && text[end] >= '0' && text[end] <= '9' && n < 1000)
        n = n * 10 + static_cast<size_t>(text[end++] - '0');
      if (end < text.size() && text[end] == '}' && end > i + 1 && n >= 1 && n <= args.size()) {
        out += *(args.begin() + (n - 1));
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace tova
