// tova-check's output: UTF-8 text to standard output or standard error. Files and pipes get
// the UTF-8 bytes; a Windows console gets the text as wide characters, so that it shows right
// whatever the console's code page (output_posix.cc, output_win32.cc).

#ifndef TOVA_CHECK_OUTPUT_H_
#define TOVA_CHECK_OUTPUT_H_

#include <cstdio>
#include <string>

namespace tova {

// Writes the UTF-8 text to stream; false when it cannot be written whole.
bool write_utf8(std::FILE* stream, const std::string& text);

}  // namespace tova

#endif  // TOVA_CHECK_OUTPUT_H_
