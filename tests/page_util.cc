/*
 * Picks pieces of an HTML page apart with string searches and regular expressions, so that its
 * text can be compared as plain UTF-8. A section or table is first cut out of the page by a
 * marker, then its cells are matched, stripped of tags and unescaped. The word splitters work on
 * such plain text, not on markup. The functions share no state beyond constant patterns.
 */
#include "page_util.h"

#include <cstdlib>
#include <regex>

namespace tova {
namespace test {

std::string Unescaped(const std::string& html) {
  std::string out;
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '&') {
      out += html[i++];
      continue;
    }
    const size_t semicolon = html.find(';', i);
    const std::string name = html.substr(i + 1, semicolon - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (!name.empty() && name[0] == '#') {
      // A decimal reference becomes UTF-8 bytes: 23665 (0x5C71) takes the last branch and gives E5
      // B1 B1.
      unsigned long code = std::strtoul(name.c_str() + 1, nullptr, 10);
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
    } else {
      out += "&" + name + ";";
    }
    i = semicolon + 1;
  }
  return out;
}

// The marker may sit inside an opening tag: the search back for '<' makes the result start at that
// tag. It runs through the first end after the marker, so a nested element with the same closing
// tag would cut it short. Empty if either is not found.
std::string Part(const std::string& page, const std::string& marker, const std::string& end) {
  const size_t at = page.find(marker);
  if (at == std::string::npos) return "";
  const size_t open = page.rfind('<', at);
  const size_t close = page.find(end, at);
  if (close == std::string::npos) return "";
  return page.substr(open, close + end.size() - open);
}

std::string EntrySection(const std::string& page, int k) {
  // The closing quote keeps entry 1 from matching entry-10.
  return Part(page, "id=\"entry-" + std::to_string(k) + "\"", "</section>");
}

namespace {

std::string TextOf(const std::string& html) {
  // Tags go before unescaping, so an escaped &lt;b&gt; survives as the text <b>.
  static const std::regex kTag("<[^>]*>");
  return Unescaped(std::regex_replace(html, kTag, ""));
}

}  // namespace

std::vector<std::vector<std::string>> BodyRows(const std::string& html, const std::string& cls) {
  const std::string table = Part(html, "<table class=\"" + cls + "\"", "</table>");
  const size_t body = table.find("<tbody>");
  const size_t body_end = table.find("</tbody>");
  std::vector<std::vector<std::string>> rows;
  if (body == std::string::npos || body_end == std::string::npos) return rows;
  const std::string part = table.substr(body, body_end - body);
  // [\s\S] also matches line breaks, which a dot does not; the lazy *? stops at the nearest
  // closing tag.
  static const std::regex kRow("<tr[^>]*>([\\s\\S]*?)</tr>");
  static const std::regex kCell("<td[^>]*>([\\s\\S]*?)</td>");
  for (std::sregex_iterator r(part.begin(), part.end(), kRow), e; r != e; ++r) {
    const std::string row = (*r)[1];
    std::vector<std::string> cells;
    for (std::sregex_iterator c(row.begin(), row.end(), kCell); c != e; ++c) {
      cells.push_back(TextOf((*c)[1]));
    }
    // A row without td cells is kept as an empty one, so row indexes still match the table.
    rows.push_back(cells);
  }
  return rows;
}

std::string FieldCell(const std::string& html, const std::string& field) {
  const std::regex cell("<td data-field=\"" + field + "\"[^>]*>([\\s\\S]*?)</td>");
  std::smatch m;
  // Tells a missing cell from an empty one, which gives "".
  if (!std::regex_search(html, m, cell)) return "(none)";
  return TextOf(m[1]);
}

std::vector<std::string> Words(const std::string& utf8) {
  std::vector<std::string> words;
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (size_t i = 0; i < utf8.size();) {
    const char c = utf8[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      flush();
      // Comparing at a byte offset is sound in valid UTF-8, since E3 only ever begins a character.
      ++i;
    } else if (utf8.compare(i, 3, "\xE3\x80\x80") == 0) {  // U+3000
      flush();
      i += 3;
    } else {
      word += c;
      ++i;
    }
  }
  flush();
  return words;
}

std::vector<std::string> WordsOfCells(const std::vector<std::string>& cells) {
  std::vector<std::string> words;
  for (const std::string& cell : cells) {
    // Each cell is split by itself, so words never run together across a cell border.
    for (std::string& w : Words(cell)) words.push_back(std::move(w));
  }
  return words;
}

}  // namespace test
}  // namespace tova
