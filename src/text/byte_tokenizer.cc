/*
 * Cuts tokens for larger delimiter sets and the empty set, which takes all remaining text.
 */
#include "text/byte_tokenizer.h"

#include <cstring>

namespace tova {

char* ByteTokenizer::next_in_set(char* start, const char* delimiters) {
  start += std::strspn(start, delimiters);
  return cut(start, start + std::strcspn(start, delimiters));
}

}  // namespace tova
