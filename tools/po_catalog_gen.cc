// The translation catalogs, from GNU gettext's PO files, for the build and its tests:
//   po_catalog_gen tables OUT.inc LANG.po...
//       writes, for each catalog, its translated entries as a C++ table of {msgid, msgstr}
//       sorted by msgid byte by byte (untranslated and fuzzy entries are left out), and the
//       list kCatalogs of {language, begin, end}, the language named by the file (ja.po: ja),
//       ended by a catalog of no language
//   po_catalog_gen complete LANG.po TEMPLATE.pot
//       fails, naming each, on an entry of the template that LANG.po lacks, leaves untranslated
//       or marks fuzzy, and on a translation whose placeholders {1}, {2}, ... differ from its
//       msgid's
//   po_catalog_gen same A.pot B.pot
//       fails when the two templates do not hold the same msgids
// Only what the programs' catalogs use is read: msgid, msgstr, "#," flags, comments and
// obsolete "#~" entries (skipped); no plurals, no contexts.

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
  int line = 0;
};

bool fail(const std::string& message) {
  std::cerr << "po_catalog_gen: " << message << "\n";
  return false;
}

// The contents of a quoted PO string ("..." with C escapes) starting at text[pos].
bool unquote(const std::string& text, size_t pos, std::string* out) {
  pos = text.find('"', pos);
  if (pos == std::string::npos) return false;
  for (size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return true;
    if (c != '\\') {
      *out += c;
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'n': *out += '\n'; break;
      case 't': *out += '\t'; break;
      case 'r': *out += '\r'; break;
      case '"': *out += '"'; break;
      case '\\': *out += '\\'; break;
      default: return false;
    }
  }
  return false;
}

bool read_po(const std::string& path, std::vector<Entry>* entries) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path);
  std::string line;
  Entry entry;
  std::string* field = nullptr;
  bool has_entry = false;
  bool fuzzy = false;
  int number = 0;
  auto finish = [&] {
    if (has_entry && !entry.msgid.empty()) entries->push_back(entry);
    entry = Entry();
    has_entry = false;
    field = nullptr;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      finish();
      fuzzy = false;
    } else if (line.compare(0, 2, "#~") == 0) {
      field = nullptr;
    } else if (line.compare(0, 2, "#,") == 0) {
      if (has_entry) finish();
      fuzzy = fuzzy || line.find("fuzzy") != std::string::npos;
    } else if (line[0] == '#') {
      if (has_entry && field == &entry.msgstr) finish();
    } else if (line.compare(0, 6, "msgid ") == 0) {
      finish();
      has_entry = true;
      entry.fuzzy = fuzzy;
      entry.line = number;
      fuzzy = false;
      field = &entry.msgid;
      if (!unquote(line, 6, field)) return fail(path + ":" + std::to_string(number) + ": bad msgid");
    } else if (line.compare(0, 7, "msgstr ") == 0) {
      if (!has_entry) return fail(path + ":" + std::to_string(number) + ": msgstr without msgid");
      field = &entry.msgstr;
      if (!unquote(line, 7, field)) return fail(path + ":" + std::to_string(number) + ": bad msgstr");
    } else if (line[0] == '"') {
      if (field == nullptr || !unquote(line, 0, field)) {
        return fail(path + ":" + std::to_string(number) + ": stray string");
      }
    } else {
      return fail(path + ":" + std::to_string(number) + ": not understood: " + line);
    }
  }
  finish();
  return true;
}

// The placeholders {n} of text, in sorted order.
std::multiset<std::string> placeholders(const std::string& text) {
  std::multiset<std::string> found;
  for (size_t i = text.find('{'); i != std::string::npos; i = text.find('{', i + 1)) {
    size_t j = i + 1;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
    if (j > i + 1 && j < text.size() && text[j] == '}') found.insert(text.substr(i, j - i + 1));
  }
  return found;
}

// text as the contents of a C++ string literal: every byte outside printable ASCII, and the
// quote, the backslash and the question mark (no trigraphs), as a three-digit octal escape.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out += static_cast<char>(c);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", c);
      out += escape;
    }
  }
  return out + "\"";
}

// The translated entries of one catalog as the table NAME.
bool write_table(const std::string& po, const std::string& name, std::ostringstream* out) {
  std::vector<Entry> entries;
  if (!read_po(po, &entries)) return false;
  std::map<std::string, std::string> translated;
  for (const Entry& e : entries) {
    if (!e.fuzzy && !e.msgstr.empty()) translated[e.msgid] = e.msgstr;
  }
  *out << "// " << po.substr(po.find_last_of('/') + 1) << "\n";
  *out << "const CatalogEntry " << name << "[] = {\n";
  for (const auto& [msgid, msgstr] : translated) {
    *out << "    {" << literal(msgid) << ",\n     " << literal(msgstr) << "},\n";
  }
  *out << "    {nullptr, nullptr}};\n";
  *out << "constexpr size_t " << name << "Size = " << translated.size() << ";\n\n";
  return true;
}

int tables(const std::string& out_path, const std::vector<std::string>& pos) {
  std::ostringstream out;
  out << "// Generated from the PO files by po_catalog_gen: do not edit.\n\n";
  std::vector<std::string> languages;
  for (size_t i = 0; i < pos.size(); ++i) {
    const std::string& po = pos[i];
    const size_t slash = po.find_last_of('/');
    std::string language = po.substr(slash == std::string::npos ? 0 : slash + 1);
    if (language.size() < 4 || language.compare(language.size() - 3, 3, ".po") != 0) {
      fail("not a PO file name: " + po);
      return 1;
    }
    language.resize(language.size() - 3);
    languages.push_back(language);
    if (!write_table(po, "kCatalog" + std::to_string(i), &out)) return 1;
  }
  out << "const Catalog kCatalogs[] = {\n";
  for (size_t i = 0; i < languages.size(); ++i) {
    const std::string name = "kCatalog" + std::to_string(i);
    out << "    {" << literal(languages[i]) << ", " << name << ", " << name << " + " << name
        << "Size},\n";
  }
  // A catalog without language ends the list, so that it is never empty.
  out << "    {\"\", nullptr, nullptr}};\n";
  std::ofstream file(out_path, std::ios::binary);
  file << out.str();
  return file ? 0 : (fail("cannot write " + out_path), 1);
}

int complete(const std::string& po, const std::string& pot) {
  std::vector<Entry> translations;
  std::vector<Entry> wanted;
  if (!read_po(po, &translations) || !read_po(pot, &wanted)) return 1;
  std::map<std::string, Entry> by_id;
  for (const Entry& e : translations) by_id[e.msgid] = e;
  int faults = 0;
  for (const Entry& w : wanted) {
    const auto it = by_id.find(w.msgid);
    std::string fault;
    if (it == by_id.end()) {
      fault = "missing";
    } else if (it->second.msgstr.empty()) {
      fault = "untranslated";
    } else if (it->second.fuzzy) {
      fault = "fuzzy";
    } else if (placeholders(w.msgid) != placeholders(it->second.msgstr)) {
      fault = "placeholders differ";
    }
    if (!fault.empty()) {
      ++faults;
      std::cerr << po << ": " << fault << ": " << literal(w.msgid) << "\n";
    }
  }
  return faults == 0 ? 0 : 1;
}

int same(const std::string& a, const std::string& b) {
  std::vector<Entry> first;
  std::vector<Entry> second;
  if (!read_po(a, &first) || !read_po(b, &second)) return 1;
  std::set<std::string> ids_a;
  std::set<std::string> ids_b;
  for (const Entry& e : first) ids_a.insert(e.msgid);
  for (const Entry& e : second) ids_b.insert(e.msgid);
  int faults = 0;
  for (const std::string& id : ids_a) {
    if (ids_b.count(id) == 0) ++faults, std::cerr << "only in " << a << ": " << literal(id) << "\n";
  }
  for (const std::string& id : ids_b) {
    if (ids_a.count(id) == 0) ++faults, std::cerr << "only in " << b << ": " << literal(id) << "\n";
  }
  return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "tables") {
    return tables(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
  }
  if (args.size() == 3 && args[0] == "complete") return complete(args[1], args[2]);
  if (args.size() == 3 && args[0] == "same") return same(args[1], args[2]);
  std::cerr << "usage: po_catalog_gen tables OUT.inc LANG.po... | complete LANG.po TEMPLATE.pot"
               " | same A.pot B.pot\n";
  return 2;
}
