// Opens a file as a C stream by its name as the platform names files: its bytes on POSIX
// systems, UTF-8 on Windows, where a folder of any name (C:\Users\山田\) is opened by its wide
// form (open_file_posix.cc, open_file_win32.cc).

#ifndef TOVA_PROCESS_OPEN_FILE_H_
#define TOVA_PROCESS_OPEN_FILE_H_

#include <cstdio>
#include <string>

namespace tova {

// fopen with mode ("wb", "ab", ...); null with errno set when it fails.
std::FILE* open_file(const std::string& path, const char* mode);

}  // namespace tova

#endif  // TOVA_PROCESS_OPEN_FILE_H_
