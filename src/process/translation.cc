#include "process/translation.h"

#include <cstring>

namespace tova {

namespace {

struct CatalogEntry {
  const char* msgid;
  const char* msgstr;
};

struct Catalog {
  const char* language;        // "ja"
  const CatalogEntry* begin;   // sorted by msgid byte by byte
  const CatalogEntry* end;
};

// The catalogs, generated from the PO files that po/LINGUAS lists: kCatalogs.
#include "process/catalogs.inc"

const Catalog* catalog_of(std::string_view language) {
  for (const Catalog& catalog : kCatalogs) {
    if (catalog.language == language) return &catalog;
  }
  return nullptr;
}

const Catalog* g_catalog = nullptr;  // English

const char* look_up(const CatalogEntry* begin, const CatalogEntry* end, const char* msgid) {
  while (begin < end) {
    const CatalogEntry* middle = begin + (end - begin) / 2;
    const int order = std::strcmp(middle->msgid, msgid);
    if (order == 0) return middle->msgstr;
    if (order < 0) {
      begin = middle + 1;
    } else {
      end = middle;
    }
  }
  return msgid;
}

}  // namespace

bool has_catalog(std::string_view language) {
  return !language.empty() && catalog_of(language) != nullptr;
}

void set_language(std::string_view language) {
  g_catalog = language.empty() ? nullptr : catalog_of(language);
}

std::string_view current_language() { return g_catalog == nullptr ? "" : g_catalog->language; }

const char* tr(const char* msgid) {
  if (g_catalog == nullptr) return msgid;
  return look_up(g_catalog->begin, g_catalog->end, msgid);
}

std::string substitute(std::string_view text, std::initializer_list<std::string_view> args) {
  size_t size = text.size();
  for (std::string_view arg : args) size += arg.size();
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      size_t j = i + 1;
      size_t n = 0;
      while (j < text.size() && j - i <= 3 && text[j] >= '0' && text[j] <= '9') {
        n = n * 10 + static_cast<size_t>(text[j] - '0');
        ++j;
      }
      if (j > i + 1 && j < text.size() && text[j] == '}' && n >= 1 && n <= args.size()) {
        out += *(args.begin() + (n - 1));
        i = j + 1;
        continue;
      }
    }
    // The text up to the next brace, as it stands.
    size_t next = text.find('{', i + 1);
    if (next == std::string_view::npos) next = text.size();
    out.append(text, i, next - i);
    i = next;
  }
  return out;
}

std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args) {
  return substitute(tr(msgid), args);
}

}  // namespace tova
