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

namespace {

// The code point of the UTF-8 character that begins at text[i] (0 for a byte that begins
// none), and of the one that ends just before text[end].
char32_t code_point_at(std::string_view text, size_t i) {
  if (i >= text.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const size_t length = c < 0x80          ? 1
                        : (c >> 5) == 6   ? 2
                        : (c >> 4) == 14  ? 3
                        : (c >> 3) == 30  ? 4
                                          : 0;
  if (length == 0 || i + length > text.size()) return 0;
  char32_t code = length == 1 ? c : c & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) code = (code << 6) | (text[i + k] & 0x3F);
  return code;
}
char32_t code_point_before(std::string_view text, size_t end) {
  size_t i = end;
  while (i > 0 && end - i < 4) {
    --i;
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return code_point_at(text, i);
  }
  return 0;
}

// Japanese text: kana, kanji and the full-width letters and digits, not its punctuation.
bool is_japanese(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) || c == 0x3005 ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}

// A Latin word or number may begin (opening) or end (closing) with these.
bool is_latin_edge(char32_t c, bool opening) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         c == '"' || c == (opening ? '(' : ')');
}

// substitute(), with a half-width space put between Japanese text and a Latin word or number
// where a placeholder joins them, on either side (ドーラーの行の{1}は with {1} = Credit).
std::string substitute_spaced(std::string_view text, std::initializer_list<std::string_view> args,
                              bool spaced) {
  size_t size = text.size() + 2 * args.size();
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
        const std::string_view arg = *(args.begin() + (n - 1));
        if (spaced && !arg.empty() && is_japanese(code_point_before(out, out.size())) &&
            is_latin_edge(code_point_at(arg, 0), true)) {
          out += ' ';
        }
        out += arg;
        i = j + 1;
        if (spaced && !arg.empty() && is_latin_edge(code_point_before(arg, arg.size()), false) &&
            is_japanese(code_point_at(text, i))) {
          out += ' ';
        }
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

}  // namespace

std::string substitute(std::string_view text, std::initializer_list<std::string_view> args) {
  return substitute_spaced(text, args, false);
}

std::string tr_format(const char* msgid, std::initializer_list<std::string_view> args) {
  return substitute_spaced(tr(msgid), args, true);
}

}  // namespace tova
