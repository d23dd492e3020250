#include <windows.h>

#include <algorithm>
#include <cstring>

#include "process/command_words.h"
#include "process/encoding.h"

namespace tova {

namespace {

EntryName name_of(const std::wstring& wide) {
  return {from_wide(wide, kCodePageUtf8), from_wide(wide, kCodePageShiftJis)};
}

// Whether the word is a pattern to expand: it holds * or ?, and is not /?, the question for
// help (which would otherwise match the one-character names of the drive's root folder).
bool has_wildcard(const std::wstring& word) {
  return word != L"/?" && word.find_first_of(L"*?") != std::wstring::npos;
}

// Name order as the file system keeps it: without regard to case.
bool name_less(const std::wstring& a, const std::wstring& b) {
  const int order = CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                         static_cast<int>(b.size()), TRUE);
  return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
}

// Whether two characters are the same without regard to case, as the file system compares.
bool same_character(wchar_t a, wchar_t b) {
  return a == b || CompareStringOrdinal(&a, 1, &b, 1, TRUE) == CSTR_EQUAL;
}

// Whether the long name matches the pattern: * stands for any run of characters, ? for one,
// every other character for itself without regard to case; a pattern ending in ".*" also
// matches a name without a dot, as cmd has it (*.* is every file).
bool matches(const std::wstring& pattern, const std::wstring& name) {
  size_t p = 0;
  size_t n = 0;
  size_t star = std::wstring::npos;  // the pattern's last * and the name where it stood
  size_t star_name = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      star_name = n;
    } else if (p < pattern.size() && (pattern[p] == L'?' || same_character(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (star != std::wstring::npos) {
      p = star + 1;
      n = ++star_name;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  if (p == pattern.size()) return true;
  return pattern.compare(p, std::wstring::npos, L".*") == 0 &&
         name.find(L'.') == std::wstring::npos;
}

// A file as its volume and its 128-bit number on it.
struct FileId {
  ULONGLONG volume = 0;
  FILE_ID_128 id = {};
};

bool file_id_of(HANDLE handle, FileId* out) {
  FILE_ID_INFO info;
  if (!GetFileInformationByHandleEx(handle, FileIdInfo, &info, sizeof info)) return false;
  out->volume = info.VolumeSerialNumber;
  out->id = info.FileId;
  return true;
}

// The same file: the same number, on the same volume where both handles know their volume
// (wine gives an inherited standard handle the volume 0).
bool same_file(const FileId& a, const FileId& b) {
  return std::memcmp(a.id.Identifier, b.id.Identifier, sizeof a.id.Identifier) == 0 &&
         (a.volume == b.volume || a.volume == 0 || b.volume == 0);
}

// The files that standard output and standard error are redirected to.
std::vector<FileId> redirected_files() {
  std::vector<FileId> files;
  for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    const HANDLE handle = GetStdHandle(which);
    FileId file;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr ||
        GetFileType(handle) != FILE_TYPE_DISK || !file_id_of(handle, &file)) {
      continue;
    }
    files.push_back(file);
  }
  return files;
}

// The file that path names, when there is one.
bool file_id_of_path(const std::wstring& path, FileId* out) {
  const HANDLE handle =
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = file_id_of(handle, out);
  CloseHandle(handle);
  return known;
}

bool is_excluded_file(const std::wstring& path, const std::vector<FileId>& excluded) {
  FileId file;
  if (excluded.empty() || !file_id_of_path(path, &file)) return false;
  for (const FileId& other : excluded) {
    if (same_file(file, other)) return true;
  }
  return false;
}

// The files that pattern matches by their long names, with the pattern's folder in front, in
// name order; folders are not matched, nor a file another name only matches by its short 8.3
// name (E03~~105.TXT for E03.TXT~), nor the excluded files (the report, the output's files).
std::vector<std::wstring> expand(const std::wstring& pattern,
                                 const std::vector<FileId>& excluded) {
  const size_t separator = pattern.find_last_of(L"\\/:");
  const std::wstring folder =
      separator == std::wstring::npos ? L"" : pattern.substr(0, separator + 1);
  const std::wstring name_pattern = pattern.substr(folder.size());
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        matches(name_pattern, found.cFileName) &&
        !is_excluded_file(folder + found.cFileName, excluded)) {
      files.push_back(folder + found.cFileName);
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(files.begin(), files.end(), [&](const std::wstring& a, const std::wstring& b) {
    return name_less(a.substr(folder.size()), b.substr(folder.size()));
  });
  return files;
}

// Where a path's file name begins: after its last \, / or drive colon.
size_t name_start(const std::string& path) {
  const size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? 0 : separator + 1;
}

}  // namespace

EntryName report_file_name(const ReportPlace& report, const std::vector<EntryName>& entries) {
  std::string path = report.name;
  if (report.beside_first_entry && !entries.empty()) {
    path = entries[0].path.substr(0, name_start(entries[0].path)) + report.name;
  }
  return name_of(to_wide(path, kCodePageUtf8));
}

std::vector<EntryName> command_line_names(int, char**, bool, const ReportPlace& report) {
  std::vector<EntryName> names;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return names;
  // A pattern never names the report file, nor the files the output goes to: cmd creates
  // those before the program starts.
  std::vector<FileId> excluded = redirected_files();
  if (count > 1) {
    FileId file;
    const EntryName report_file = report_file_name(report, {name_of(words[1])});
    if (file_id_of_path(to_wide(report_file.path, kCodePageUtf8), &file)) excluded.push_back(file);
  }
  for (int i = 1; i < count; ++i) {
    const std::wstring word = words[i];
    std::vector<std::wstring> files;
    if (has_wildcard(word)) files = expand(word, excluded);
    if (files.empty()) files.push_back(word);
    for (const std::wstring& file : files) names.push_back(name_of(file));
  }
  LocalFree(words);
  return names;
}

}  // namespace tova
