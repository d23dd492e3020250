// Mojibake: a Shift-JIS sheet that a program read as Latin-1 or CP1252 and saved again as
// UTF-8, so that each of its bytes above 0x7F became a Western letter or sign ("ƒ" for 0x83).
// Found when the file is UTF-8 whose every character beyond ASCII is one of those two code
// pages; its bytes come back exactly when every such character maps back to its byte and the
// bytes are whole Shift-JIS.

#ifndef TOVA_CHECK_MAIL_MOJIBAKE_H_
#define TOVA_CHECK_MAIL_MOJIBAKE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "check/finding.h"

namespace tova {

struct Mojibake {
  bool found = false;
  size_t first = 0;     // the first byte of the first Western character
  bool cp1252 = false;  // a character only CP1252 has (Latin-1 would not have made it)
  bool exact = false;   // sjis holds the bytes as they were
  std::string sjis;
};

Mojibake mojibake_of(std::string_view bytes);

// The finding that names m, found in original, at its first Western character, with the
// conversion back as its mend where it is exact.
Finding mojibake_finding(const Mojibake& m, const std::string& original);

}  // namespace tova

#endif  // TOVA_CHECK_MAIL_MOJIBAKE_H_
