// The plain byte-wise tokenizer with the C library's strtok rules, as an object with its own
// position. The roster reads lines 0, 1 and 4 with it, and the pilot sheet finds the file
// label with it. Unlike FieldSplitter it knows nothing of double-byte characters.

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
  // NUL. Returns nullptr when only delimiters, or nothing, remain.
  char* next(char* text, const char* delimiters);

 private:
  char empty_text_[1] = {'\0'};
  char* position_;
};

}  // namespace tova

#endif  // TOVA_TEXT_BYTE_TOKENIZER_H_
