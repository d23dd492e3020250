#include "tools/guide_text.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tova {
namespace {

// One character of inline text after its marks are removed.
struct Glyph {
  std::string bytes;
  uint32_t code = 0;  // the code point, or the byte itself for a byte outside UTF-8
  int width = 1;
  bool code_span = false;  // from between backquotes: never broken inside, blanks kept
  bool blank = false;      // a space between words (outside a code span), where lines may break
};

// A run of glyphs that is never broken, with whether a blank stands before it.
struct Piece {
  std::string text;
  int width = 0;
  bool blank_before = false;
};

// The code point at text[*pos] (advancing *pos past it); a byte that begins no well-formed
// UTF-8 character is taken alone as its own value.
uint32_t next_code_point(const std::string& text, size_t* pos) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*pos);
  int length = 0;
  uint32_t code = 0;
  if (lead < 0x80) {
    ++*pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  }
  if (length == 0 || *pos + length > text.size()) {
    ++*pos;
    return lead;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char c = byte(*pos + i);
    if ((c & 0xC0) != 0x80) {
      ++*pos;
      return lead;
    }
    code = (code << 6) | (c & 0x3F);
  }
  *pos += length;
  return code;
}

int code_point_width(uint32_t c) {
  if ((c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || c == 0x3099 || c == 0x309A ||
      (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF) {
    return 0;
  }
  // Wide and fullwidth: Hangul Jamo, the CJK blocks with their punctuation, kana and
  // ideographs, Hangul syllables, compatibility ideographs, vertical and small forms, the
  // fullwidth forms and the supplementary ideographs.
  if ((c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
      (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
      (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD)) {
    return 2;
  }
  // Ambiguous symbols, full-width in Japanese fonts: counting them as two never lets a line
  // pass the width in either kind of font.
  if (c == 0xA7 || c == 0xA8 || c == 0xB0 || c == 0xB1 || c == 0xB4 || c == 0xB6 || c == 0xD7 ||
      c == 0xF7 || c == 0x2010 || (c >= 0x2013 && c <= 0x2016) || c == 0x2018 || c == 0x2019 ||
      c == 0x201C || c == 0x201D || (c >= 0x2020 && c <= 0x2022) || (c >= 0x2024 && c <= 0x2027) ||
      c == 0x2030 || c == 0x2032 || c == 0x2033 || c == 0x203B || (c >= 0x2100 && c <= 0x2BFF)) {
    return 2;
  }
  return 1;
}

// Characters a line may not begin with (closing brackets, punctuation, small kana, the
// long-vowel mark) and may not end with (opening brackets), by the usual Japanese rules.
bool no_break_before(uint32_t c) {
  static const char32_t kClosing[] =
      U")]},.:;!?%、。，．・：；？！ー…‥）」』】〕］｝〉》〙〗’”ぁぃぅぇぉっゃゅょゎ"
      U"ァィゥェォッャュョヮヵヶ々ゝゞヽヾ";
  for (char32_t k : kClosing) {
    if (k != 0 && k == c) return true;
  }
  return false;
}

bool no_break_after(uint32_t c) {
  static const char32_t kOpening[] = U"([{（「『【〔［｛〈《〘〖‘“";
  for (char32_t k : kOpening) {
    if (k != 0 && k == c) return true;
  }
  return false;
}

// A letter or digit, half- or full-width: a number or word of them is kept whole.
bool is_word_character(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
         (c >= 0xFF41 && c <= 0xFF5A);
}

// Whether a line may break between two glyphs that no blank parts: only where a full-width
// character stands on either side, outside code spans and words, and by the rules above.
bool may_break_between(const Glyph& a, const Glyph& b) {
  if (a.code_span && b.code_span) return false;
  if (a.width < 2 && b.width < 2) return false;
  if (is_word_character(a.code) && is_word_character(b.code)) return false;
  return !no_break_after(a.code) && !no_break_before(b.code);
}

bool is_ascii_punctuation(char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}

void append_glyphs(const std::string& text, size_t begin, size_t end, bool code_span,
                   std::vector<Glyph>* out) {
  size_t pos = begin;
  while (pos < end) {
    const size_t start = pos;
    Glyph glyph;
    glyph.code = next_code_point(text, &pos);
    glyph.bytes = text.substr(start, pos - start);
    glyph.width = code_point_width(glyph.code);
    glyph.code_span = code_span;
    if (!code_span && (glyph.code == ' ' || glyph.code == '\t' || glyph.code == '\n')) {
      if (!out->empty() && out->back().blank) continue;
      glyph.bytes = " ";
      glyph.blank = true;
    }
    out->push_back(glyph);
  }
}

// The glyphs of inline Markdown: code spans keep their text without the backquotes, ** marks
// and a backslash before punctuation go, a link [text](target) leaves its text.
void parse_inline(const std::string& text, std::vector<Glyph>* out) {
  bool bold_open = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size() && is_ascii_punctuation(text[i + 1])) {
      append_glyphs(text, i + 1, i + 2, false, out);
      i += 2;
      continue;
    }
    if (c == '`') {
      size_t run = i;
      while (run < text.size() && text[run] == '`') ++run;
      const std::string fence = text.substr(i, run - i);
      size_t close = text.find(fence, run);
      while (close != std::string::npos && close + fence.size() < text.size() &&
             text[close + fence.size()] == '`') {
        close = text.find(fence, close + fence.size() + 1);
      }
      if (close != std::string::npos) {
        size_t begin = run;
        size_t end = close;
        if (end - begin >= 2 && text[begin] == ' ' && text[end - 1] == ' ') {
          ++begin;
          --end;
        }
        append_glyphs(text, begin, end, true, out);
        i = close + fence.size();
        continue;
      }
    }
    if (c == '*' && text.compare(i, 2, "**") == 0 &&
        (bold_open || text.find("**", i + 2) != std::string::npos)) {
      bold_open = !bold_open;
      i += 2;
      continue;
    }
    if (c == '[') {
      const size_t close = text.find(']', i + 1);
      if (close != std::string::npos && close + 1 < text.size() && text[close + 1] == '(') {
        const size_t target_end = text.find(')', close + 2);
        if (target_end != std::string::npos) {
          parse_inline(text.substr(i + 1, close - i - 1), out);
          i = target_end + 1;
          continue;
        }
      }
    }
    const size_t start = i;
    next_code_point(text, &i);
    append_glyphs(text, start, i, false, out);
  }
}

std::vector<Piece> pieces_of(const std::vector<Glyph>& glyphs) {
  std::vector<Piece> pieces;
  bool blank_pending = false;
  const Glyph* previous = nullptr;
  for (const Glyph& glyph : glyphs) {
    if (glyph.blank) {
      blank_pending = true;
      previous = nullptr;
      continue;
    }
    if (pieces.empty() || previous == nullptr || may_break_between(*previous, glyph)) {
      pieces.push_back(Piece());
      pieces.back().blank_before = blank_pending && pieces.size() > 1;
      blank_pending = false;
    }
    pieces.back().text += glyph.bytes;
    pieces.back().width += glyph.width;
    previous = &glyph;
  }
  return pieces;
}

std::vector<Piece> inline_pieces(const std::string& text) {
  std::vector<Glyph> glyphs;
  parse_inline(text, &glyphs);
  return pieces_of(glyphs);
}

// The pieces filled into lines of at most width columns; a piece wider than that stands alone.
std::vector<std::string> wrap(const std::vector<Piece>& pieces, int width) {
  std::vector<std::string> lines;
  std::string line;
  int used = 0;
  for (const Piece& piece : pieces) {
    const int blank = piece.blank_before && !line.empty() ? 1 : 0;
    if (!line.empty() && used + blank + piece.width > width) {
      lines.push_back(line);
      line = piece.text;
      used = piece.width;
      continue;
    }
    if (blank != 0) line += ' ';
    line += piece.text;
    used += blank + piece.width;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string one_line(const std::vector<Piece>& pieces) {
  std::string line;
  for (const Piece& piece : pieces) {
    if (piece.blank_before && !line.empty()) line += ' ';
    line += piece.text;
  }
  return line;
}

// Source lines ------------------------------------------------------------------------------

size_t indent_of(const std::string& line) {
  size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return n;
}

bool is_blank(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}

std::string trim(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  const size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

std::string trim_right(const std::string& text) {
  const size_t end = text.find_last_not_of(" \t");
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

std::string without_indent(const std::string& line, size_t indent) {
  return line.substr(std::min(indent, indent_of(line)));
}

// The marker of a list item at the start of line ("-", "*", "+", "1." ...) and the column its
// text begins at; false for a line that begins no item.
bool list_marker(const std::string& line, std::string* marker, size_t* content_column) {
  size_t pos = indent_of(line);
  const size_t start = pos;
  if (pos < line.size() && (line[pos] == '-' || line[pos] == '*' || line[pos] == '+')) {
    ++pos;
  } else {
    while (pos < line.size() && pos - start < 9 && line[pos] >= '0' && line[pos] <= '9') ++pos;
    if (pos == start || pos >= line.size() || (line[pos] != '.' && line[pos] != ')')) {
      return false;
    }
    ++pos;
  }
  if (pos >= line.size() || line[pos] != ' ') return false;
  *marker = line.substr(start, pos - start);
  size_t text = pos;
  while (text < line.size() && text - pos < 4 && line[text] == ' ') ++text;
  *content_column = text;
  return true;
}

enum class Block { kNone, kHeading, kFence, kTable, kList, kComment, kParagraph };

Block block_of(const std::string& line) {
  if (indent_of(line) >= 4) return Block::kParagraph;
  const std::string text = trim(line);
  if (text.empty()) return Block::kParagraph;
  if (text.compare(0, 3, "```") == 0) return Block::kFence;
  if (text.compare(0, 4, "<!--") == 0) return Block::kComment;
  if (text[0] == '|') return Block::kTable;
  size_t hashes = 0;
  while (hashes < text.size() && text[hashes] == '#') ++hashes;
  if (hashes >= 1 && hashes <= 6 && (hashes == text.size() || text[hashes] == ' ')) {
    return Block::kHeading;
  }
  std::string marker;
  size_t column;
  if (list_marker(line, &marker, &column)) return Block::kList;
  return Block::kParagraph;
}

bool is_wide_punctuation(uint32_t c) {
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
         (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
         (c >= 0xFF5B && c <= 0xFF65);
}

// The paragraph's source lines as one text. A line break becomes a blank, as between words,
// except where Japanese puts none: between two full-width characters, and beside full-width
// punctuation (。, 、, 「 ...).
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& raw : lines) {
    const std::string line = trim(raw);
    if (!text.empty() && !line.empty()) {
      // The characters on either side of the break, passing over backquotes.
      const size_t end = text.find_last_not_of('`');
      const size_t begin = line.find_first_not_of('`');
      bool joined = false;
      if (end != std::string::npos && begin != std::string::npos) {
        size_t start = end;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
        size_t pos = start;
        const uint32_t before = next_code_point(text, &pos);
        pos = begin;
        const uint32_t after = next_code_point(line, &pos);
        joined = (code_point_width(before) == 2 && code_point_width(after) == 2) ||
                 is_wide_punctuation(before) || is_wide_punctuation(after);
      }
      if (!joined) text += ' ';
    }
    text += line;
  }
  return text;
}

// The cells of a table row "| a | b |", split at the bars outside code spans.
std::vector<std::string> table_cells(const std::string& row) {
  std::string text = trim(row);
  if (!text.empty() && text[0] == '|') text.erase(0, 1);
  if (!text.empty() && text.back() == '|' && (text.size() < 2 || text[text.size() - 2] != '\\')) {
    text.pop_back();
  }
  std::vector<std::string> cells(1);
  bool in_code = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '|') {
      cells.back() += '|';
      ++i;
      continue;
    }
    if (text[i] == '`') in_code = !in_code;
    if (text[i] == '|' && !in_code) {
      cells.push_back("");
      continue;
    }
    cells.back() += text[i];
  }
  for (std::string& cell : cells) cell = trim(cell);
  return cells;
}

bool is_delimiter_row(const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (cell.find('-') == std::string::npos || cell.find_first_not_of("-: ") != std::string::npos) {
      return false;
    }
  }
  return true;
}

std::string spaces(int n) { return std::string(n > 0 ? n : 0, ' '); }

const int kColumnGap = 2;

// A table as aligned columns under a rule of dashes below the head row. Columns wider than the
// width allows are narrowed, the widest first, down to their longest piece, and their cells
// wrapped; when a row above the last then takes more than one line, an empty line parts the
// rows.
void render_table(const std::vector<std::string>& rows, int width, std::vector<std::string>* out) {
  std::vector<std::vector<std::vector<Piece>>> cells;
  for (const std::string& row : rows) {
    std::vector<std::string> texts = table_cells(row);
    if (is_delimiter_row(texts)) continue;
    cells.emplace_back();
    for (const std::string& text : texts) cells.back().push_back(inline_pieces(text));
  }
  size_t columns = 0;
  for (const auto& row : cells) columns = std::max(columns, row.size());
  for (auto& row : cells) row.resize(columns);
  std::vector<int> widths(columns, 0);
  std::vector<int> narrowest(columns, 0);
  for (const auto& row : cells) {
    for (size_t c = 0; c < columns; ++c) {
      widths[c] = std::max(widths[c], display_width(one_line(row[c])));
      for (const Piece& piece : row[c]) narrowest[c] = std::max(narrowest[c], piece.width);
    }
  }
  int total = static_cast<int>(columns > 0 ? columns - 1 : 0) * kColumnGap;
  for (int w : widths) total += w;
  while (total > width) {
    size_t widest = columns;
    for (size_t c = 0; c < columns; ++c) {
      if (widths[c] > narrowest[c] && (widest == columns || widths[c] > widths[widest])) {
        widest = c;
      }
    }
    if (widest == columns) break;
    --widths[widest];
    --total;
  }
  std::vector<std::vector<std::vector<std::string>>> laid_out;
  bool tall = false;
  for (const auto& row : cells) {
    laid_out.emplace_back();
    for (size_t c = 0; c < columns; ++c) laid_out.back().push_back(wrap(row[c], widths[c]));
    if (laid_out.size() == cells.size()) continue;  // the last row: no row below to part from
    for (const auto& cell : laid_out.back()) tall = tall || cell.size() > 1;
  }
  for (size_t r = 0; r < laid_out.size(); ++r) {
    if (r > 1 && tall) out->push_back("");
    size_t height = 1;
    for (const auto& cell : laid_out[r]) height = std::max(height, cell.size());
    for (size_t k = 0; k < height; ++k) {
      std::string line;
      for (size_t c = 0; c < columns; ++c) {
        const std::string text = k < laid_out[r][c].size() ? laid_out[r][c][k] : "";
        if (c > 0) line += spaces(kColumnGap);
        line += text + spaces(widths[c] - display_width(text));
      }
      out->push_back(trim_right(line));
    }
    if (r == 0) {
      std::string rule;
      for (size_t c = 0; c < columns; ++c) {
        if (c > 0) rule += spaces(kColumnGap);
        rule += std::string(widths[c], '-');
      }
      out->push_back(rule);
    }
  }
}

void render_heading(const std::string& line, std::vector<std::string>* out) {
  std::string text = trim(line);
  size_t level = 0;
  while (level < text.size() && text[level] == '#') ++level;
  text = trim(text.substr(level));
  const size_t closing = text.find_last_not_of('#');
  if (closing != std::string::npos && closing + 1 < text.size() && text[closing] == ' ') {
    text = trim(text.substr(0, closing));
  }
  text = one_line(inline_pieces(text));
  const int w = display_width(text);
  if (level == 1) out->push_back(std::string(w, '='));
  out->push_back(text);
  out->push_back(std::string(w, level <= 2 ? '=' : level == 3 ? '-' : '~'));
}

void render_blocks(const std::vector<std::string>& lines, int width, std::vector<std::string>* out);

// A list item and the lines that belong to it: those indented to its text, blank lines before
// such a line, and a paragraph's continuation lines however they are indented. Returns the
// index of the first line after it.
size_t render_list_item(const std::vector<std::string>& lines, size_t i, int width,
                        std::vector<std::string>* out) {
  std::string marker;
  size_t column = 0;
  list_marker(lines[i], &marker, &column);
  std::vector<std::string> item = {lines[i].substr(column)};
  size_t j = i + 1;
  while (j < lines.size()) {
    if (is_blank(lines[j])) {
      size_t next = j;
      while (next < lines.size() && is_blank(lines[next])) ++next;
      if (next == lines.size() || indent_of(lines[next]) < column) break;
      for (; j < next; ++j) item.push_back("");
      continue;
    }
    if (indent_of(lines[j]) >= column) {
      item.push_back(lines[j].substr(column));
    } else if (!item.back().empty() && block_of(lines[j]) == Block::kParagraph &&
               block_of(item.back()) == Block::kParagraph) {
      item.push_back(trim(lines[j]));
    } else {
      break;
    }
    ++j;
  }
  const int prefix = display_width(marker) + 1;
  std::vector<std::string> body;
  render_blocks(item, width - prefix, &body);
  if (body.empty()) body.push_back("");
  for (size_t k = 0; k < body.size(); ++k) {
    if (k == 0) {
      out->push_back(trim_right(marker + " " + body[k]));
    } else {
      out->push_back(body[k].empty() ? "" : spaces(prefix) + body[k]);
    }
  }
  return j;
}

void render_blocks(const std::vector<std::string>& lines, int width,
                   std::vector<std::string>* out) {
  Block previous = Block::kNone;
  bool blank_before = false;
  size_t i = 0;
  while (i < lines.size()) {
    if (is_blank(lines[i])) {
      blank_before = true;
      ++i;
      continue;
    }
    const Block block = block_of(lines[i]);
    if (block == Block::kComment) {
      while (i < lines.size() && lines[i].find("-->") == std::string::npos) ++i;
      ++i;
      continue;
    }
    const auto stands_apart = [](Block b) {
      return b == Block::kHeading || b == Block::kFence || b == Block::kTable;
    };
    if (previous != Block::kNone &&
        (blank_before || stands_apart(block) || stands_apart(previous))) {
      out->push_back("");
      const std::string text = trim(lines[i]);
      if (block == Block::kHeading && text.compare(0, 3, "###") != 0) out->push_back("");
    }
    blank_before = false;
    previous = block;
    switch (block) {
      case Block::kHeading:
        render_heading(lines[i], out);
        ++i;
        break;
      case Block::kFence: {
        const size_t indent = indent_of(lines[i]);
        for (++i; i < lines.size(); ++i) {
          if (trim(lines[i]).compare(0, 3, "```") == 0) {
            ++i;
            break;
          }
          const std::string code = trim_right(without_indent(lines[i], indent));
          out->push_back(code.empty() ? "" : "    " + code);
        }
        break;
      }
      case Block::kTable: {
        std::vector<std::string> rows;
        for (; i < lines.size() && !is_blank(lines[i]) && block_of(lines[i]) == Block::kTable;
             ++i) {
          rows.push_back(lines[i]);
        }
        render_table(rows, width, out);
        break;
      }
      case Block::kList:
        i = render_list_item(lines, i, width, out);
        break;
      default: {
        std::vector<std::string> paragraph = {lines[i]};
        for (++i;
             i < lines.size() && !is_blank(lines[i]) && block_of(lines[i]) == Block::kParagraph;
             ++i) {
          paragraph.push_back(lines[i]);
        }
        for (const std::string& line : wrap(inline_pieces(join_lines(paragraph)), width)) {
          out->push_back(line);
        }
        break;
      }
    }
  }
}

}  // namespace

int display_width(const std::string& text) {
  int width = 0;
  size_t pos = 0;
  while (pos < text.size()) width += code_point_width(next_code_point(text, &pos));
  return width;
}

std::string markdown_to_plain_text(const std::string& markdown, int width) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : markdown) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c == '\t' ? ' ' : c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::vector<std::string> out;
  render_blocks(lines, width, &out);
  std::string text;
  for (const std::string& l : out) text += trim_right(l) + "\n";
  return text;
}

bool user_guide_part(const std::string& readme, std::string* part, std::string* error) {
  const size_t begin = readme.find("<!-- user guide: begin");
  const size_t end = readme.find("\n<!-- user guide: end -->");
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    *error = "README.md has no user guide part";
    return false;
  }
  const size_t guide = readme.find('\n', begin);
  if (guide == std::string::npos || guide > end) {
    *error = "README.md has an empty user guide part";
    return false;
  }
  *part = readme.substr(0, readme.find('\n')) + "\n\n" + readme.substr(guide + 1, end - guide);
  return true;
}

std::string for_windows(const std::string& text) {
  std::string out = "\xEF\xBB\xBF";
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace tova
