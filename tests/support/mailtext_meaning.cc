#include "support/mailtext_meaning.h"

#include <string>
#include <vector>

#include "support/sheet_meaning.h"

namespace tova {

namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A line a mail program writes above a sheet: blank, a header field or an attribution (each
// of which holds a colon, ASCII or full-width), a date line, or a separator of dashes.
bool mail_line_above(std::string_view line) {
  return blank(line) || line.find(':') != std::string_view::npos ||
         line.find("\x81\x46") != std::string_view::npos || line.substr(0, 5) == "-----";
}

// The bytes of the quote marks and blanks that begin line: >, ＞ (81 84), | and blanks.
size_t marks(std::string_view line) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '>' || line[i] == '|' || line[i] == ' ') {
      ++i;
    } else if (line.substr(i, 2) == "\x81\x84") {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

// The Western character's byte: Latin-1, and CP1252's signs at 0x80 to 0x9F.
int western_byte(unsigned c) {
  static const unsigned kHigh[32] = {
      0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  if (c < 0x100) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return 0x80 + i;
  }
  return -1;
}

// UTF-8 of Western characters back to the bytes they were read from.
bool western_back(std::string_view utf8, std::string* out) {
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    unsigned c = b;
    size_t n = 0;
    if (b >= 0xE0) {
      c = b & 0x0F;
      n = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      n = 1;
    } else if (b >= 0x80) {
      return false;
    }
    if (i + n >= utf8.size() && n > 0) return false;
    for (size_t k = 1; k <= n; ++k) c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const int byte = western_byte(c);
    if (byte < 0) return false;
    *out += static_cast<char>(byte);
    i += n + 1;
  }
  return true;
}

// The edit of a quotation: every line of now is the line of old at the same place, after the
// lines old has above it (blank or bare marks), without the same marks; old's lines after
// them are blank or bare marks, or a signature and what follows it.
bool unquoted(std::string_view old, std::string_view now) {
  const std::vector<std::string_view> was = lines_of(old);
  const std::vector<std::string_view> is = lines_of(now);
  size_t first = 0;
  while (first < was.size() && marks(was[first]) == was[first].size()) ++first;
  std::string_view prefix;
  for (size_t k = 0; k < is.size(); ++k) {
    if (first + k >= was.size()) return false;
    const std::string_view line = was[first + k];
    if (is[k].empty()) {
      if (marks(line) != line.size()) return false;
      continue;
    }
    if (line.size() <= is[k].size() || line.substr(line.size() - is[k].size()) != is[k])
      return false;
    const std::string_view head = line.substr(0, line.size() - is[k].size());
    if (marks(head) != head.size() || (!prefix.empty() && head != prefix)) return false;
    prefix = head;
  }
  for (size_t k = first + is.size(); k < was.size(); ++k) {
    const std::string_view rest = was[k].substr(marks(was[k]));
    if (rest == "--" || (was[k].size() >= 3 && was[k].substr(was[k].size() - 3) == "-- ")) break;
    if (!rest.empty()) return false;
  }
  return !prefix.empty();
}

}  // namespace

bool mailtext_mend_keeps_meaning(const Finding& f, std::string_view bytes) {
  const std::string_view old = bytes.substr(f.offset, f.length);
  const std::string_view now = f.text;
  switch (f.code) {
    case RuleCode::kMailHeaders: {
      // The lines above the sheet, from the file's first byte, removed whole: mail lines, and
      // above the last of them (an attribution) the reply's own words where a quotation
      // follows, whose marks say where the sheet begins.
      if (f.offset != 0 || !now.empty() || old.empty() || old.back() != '\n') return false;
      const std::vector<std::string_view> lines = lines_of(old);
      const std::string_view after = bytes.substr(f.length);
      const bool quoted = !after.empty() && marks(after) > 0;
      size_t last = lines.size();
      while (last > 0 && blank(lines[last - 1])) --last;
      for (size_t k = 0; k < lines.size(); ++k) {
        if (!mail_line_above(lines[k]) && !(quoted && k + 1 < last)) return false;
      }
      return true;
    }
    case RuleCode::kMailSignature: {
      // From a line "-- " (after blank lines) to the end of the file, removed.
      if (!now.empty() || f.offset + f.length != bytes.size()) return false;
      if (f.offset > 0 && bytes[f.offset - 1] != '\n') return false;
      for (std::string_view line : lines_of(old)) {
        if (line == "-- " || line == "--") return true;
        if (!blank(line)) return false;
      }
      return false;
    }
    case RuleCode::kMailQuoting:
      return (f.offset == 0 || bytes[f.offset - 1] == '\n') && unquoted(old, now);
    case RuleCode::kMojibake: {
      std::string back;
      return f.offset == 0 && f.length == bytes.size() && western_back(bytes, &back) && back == now;
    }
    case RuleCode::kEucJpLine: {
      if (old.find('\n') != std::string_view::npos || now.find('\n') != std::string_view::npos)
        return false;
      // A CR alone within the line is a byte of it, kept as it is (tova drops it either way).
      std::string sjis, same;
      return oracle::sheet_in_shift_jis(old, oracle::SheetEncoding::kEucJp, &sjis) &&
             oracle::sheet_in_shift_jis(now, oracle::SheetEncoding::kShiftJis, &same) &&
             sjis == same;
    }
    default:
      return false;
  }
}

}  // namespace tova
