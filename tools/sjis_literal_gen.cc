// Turns the Shift-JIS form of src/text/sjis_literals.txt into a header of string-literal
// macros. Both bytes of a double-byte character, and every other byte of 0x80 and above,
// become \x escapes (a second byte may be 0x5C, the backslash); an escape followed by a
// hexadecimal digit closes its literal piece, so that "\x8a" "Cr" keeps its two letters.
//
// Usage: sjis_literal_gen INPUT OUTPUT

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

std::string to_literal(const std::string& body) {
  std::string out = "\"";
  bool after_escape = false;
  bool second_byte = false;
  for (unsigned char c : body) {
    const bool lead = !second_byte && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC));
    const bool escaped = c >= 0x80 || second_byte;
    second_byte = lead;
    if (escaped) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
      after_escape = true;
      continue;
    }
    if (after_escape && std::isxdigit(c)) out += "\" \"";
    out += static_cast<char>(c);
    after_escape = false;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sjis_literal_gen INPUT OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "sjis_literal_gen: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream header;
  header << "// Generated from src/text/sjis_literals.txt by tools/sjis_literal_gen; do not edit.\n"
         << "#ifndef TOVA_TEXT_SJIS_LITERALS_H_\n#define TOVA_TEXT_SJIS_LITERALS_H_\n\n";
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::string::size_type tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) {
      std::fprintf(stderr, "%s:%d: expected NAME, a tab and a literal body\n", argv[1],
                   line_number);
      return 1;
    }
    header << "#define SJIS_" << line.substr(0, tab) << ' ' << to_literal(line.substr(tab + 1))
           << '\n';
  }
  header << "\n#endif  // TOVA_TEXT_SJIS_LITERALS_H_\n";
  std::ofstream out(argv[2], std::ios::binary);
  out << header.str();
  if (!out) {
    std::fprintf(stderr, "sjis_literal_gen: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
