// The plain byte-wise tokenizer with the C library's strtok rules, as an object with its own
// position. The roster reads lines 0, 1 and 4 with it. Unlike FieldSplitter it knows nothing
// of double-byte characters.

#ifndef TOVA_TEXT_BYTE_TOKENIZER_H_
#define TOVA_TEXT_BYTE_TOKENIZER_H_

namespace tova {

class ByteTokenizer {
 public:
  ByteTokenizer() : position_(empty_text_) {}
  ByteTokenizer(const ByteTokenizer&) = delete;
  ByteTokenizer& operator=(const ByteTokenizer&) = delete;

  // Starts on text when it is non-null, else continues where the last call stopped. Skips
  // delimiter bytes, then ends the token at the next delimiter byte, which it overwrites with
  // NUL. Returns nullptr when only delimiters, or nothing, remain. A set of one or two
  // delimiters (the roster's sets) is compared byte by byte here; a larger set goes to the C
  // library's strspn and strcspn.
  char* next(char* text, const char* delimiters) {
    char* start = text != nullptr ? text : position_;
    const char first = delimiters[0];
    if (first == '\0' || (delimiters[1] != '\0' && delimiters[2] != '\0')) {
      return next_in_set(start, delimiters);
    }
    const char second = delimiters[1] != '\0' ? delimiters[1] : first;
    while (*start == first || *start == second) ++start;
    char* end = start;
    while (*end != '\0' && *end != first && *end != second) ++end;
    return cut(start, end);
  }

 private:
  // next for any set of delimiters, from start.
  char* next_in_set(char* start, const char* delimiters);

  // Ends the token [start, end) where end is a delimiter, or the text's end.
  char* cut(char* start, char* end) {
    if (start == end) {
      position_ = start;
      return nullptr;  // only delimiters, or nothing, were left
    }
    if (*end == '\0') {
      position_ = end;
    } else {
      *end = '\0';
      position_ = end + 1;
    }
    return start;
  }

  char empty_text_[1] = {'\0'};
  char* position_;
};

}  // namespace tova

#endif  // TOVA_TEXT_BYTE_TOKENIZER_H_
