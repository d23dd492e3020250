// The field splitter cuts a Shift-JIS line into values, one value per call, the way a
// tokenizer does, but on characters: a double-byte character is never split, its second
// byte is never taken for a delimiter, and a delimiter may itself be a double-byte character
// (a full-width bracket, colon, letter or slash). The entry parsers and the roster use it.

#ifndef TOVA_TEXT_FIELD_SPLITTER_H_
#define TOVA_TEXT_FIELD_SPLITTER_H_

#include <cstddef>

namespace tova {

// A field as the splitter cut it: its first byte in the text and its length; no field has a
// null data pointer and size 0.
struct Field {
  char* data = nullptr;
  size_t size = 0;
};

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

  // The length in bytes of the field the last call returned (0 after nullptr).
  size_t field_size() const { return field_size_; }

  // split_field, returning the field together with its length.
  Field split(char* text, const char* delimiters) {
    char* field = split_field(text, delimiters);
    return {field, field_size_};
  }

 private:
  char empty_text_[1] = {'\0'};
  char* split_position_;
  size_t field_size_ = 0;
};

}  // namespace tova

#endif  // TOVA_TEXT_FIELD_SPLITTER_H_
