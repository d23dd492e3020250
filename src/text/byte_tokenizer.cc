#include "text/byte_tokenizer.h"

#include <cstring>

namespace tova {

char* ByteTokenizer::next(char* text, const char* delimiters) {
  char* start = text != nullptr ? text : position_;
  start += std::strspn(start, delimiters);
  if (*start == '\0') {
    position_ = start;
    return nullptr;
  }
  char* end = start + std::strcspn(start, delimiters);
  if (*end == '\0') {
    position_ = end;
  } else {
    *end = '\0';
    position_ = end + 1;
  }
  return start;
}

}  // namespace tova
