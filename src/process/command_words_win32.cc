#include <windows.h>

#include <algorithm>

#include "process/command_words.h"
#include "text/encoding.h"

namespace tova {

namespace {

EntryName name_of(const std::wstring& wide) {
  return {from_wide(wide, kCodePageUtf8), from_wide(wide, kCodePageShiftJis)};
}

bool has_wildcard(const std::wstring& word) {
  return word.find_first_of(L"*?") != std::wstring::npos;
}

// Name order as the file system keeps it: without regard to case.
bool name_less(const std::wstring& a, const std::wstring& b) {
  const int order = CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                         static_cast<int>(b.size()), TRUE);
  return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
}

// The files that pattern matches, with the pattern's folder in front, in name order; folders
// are not matched.
std::vector<std::wstring> expand(const std::wstring& pattern) {
  const size_t separator = pattern.find_last_of(L"\\/:");
  const std::wstring folder =
      separator == std::wstring::npos ? L"" : pattern.substr(0, separator + 1);
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
      files.push_back(folder + found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(files.begin(), files.end(), [&](const std::wstring& a, const std::wstring& b) {
    return name_less(a.substr(folder.size()), b.substr(folder.size()));
  });
  return files;
}

}  // namespace

std::vector<EntryName> command_line_names(int, char**, bool) {
  std::vector<EntryName> names;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return names;
  for (int i = 1; i < count; ++i) {
    const std::wstring word = words[i];
    std::vector<std::wstring> matches;
    if (has_wildcard(word)) matches = expand(word);
    if (matches.empty()) matches.push_back(word);
    for (const std::wstring& match : matches) names.push_back(name_of(match));
  }
  LocalFree(words);
  return names;
}

}  // namespace tova
