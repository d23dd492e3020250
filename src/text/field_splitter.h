// The field splitter cuts a Shift-JIS line into values, one value per call, the way a
// tokenizer does, but on characters: a double-byte character is never split, its second
// byte is never taken for a delimiter, and a delimiter may itself be a double-byte character
// (a full-width bracket, colon, letter or slash). The entry parsers and the roster use it.

#ifndef TOVA_TEXT_FIELD_SPLITTER_H_
#define TOVA_TEXT_FIELD_SPLITTER_H_

namespace tova {

class FieldSplitter {
 public:
  FieldSplitter() : split_position_(empty_text_) {}
  FieldSplitter(const FieldSplitter&) = delete;
  FieldSplitter& operator=(const FieldSplitter&) = delete;

  // Starts on text when it is non-null, else continues at the remembered position. Skips
  // delimiters at the start, so two delimiters in a row separate no more than one does and a
  // field is never empty. Writes one NUL byte (two for a double-byte delimiter) over the
  // delimiter it stops at; the result points into text. Returns nullptr when no field is left
  // (nothing but delimiters, nothing at all, or a lone lead byte at the end). An empty
  // delimiter set takes the whole rest of the text.
  char* split_field(char* text, const char* delimiters);

 private:
  char empty_text_[1] = {'\0'};
  char* split_position_;
};

}  // namespace tova

#endif  // TOVA_TEXT_FIELD_SPLITTER_H_
