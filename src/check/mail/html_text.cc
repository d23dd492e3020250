#include "check/mail/html_text.h"

#include <cctype>
#include <cstdint>

#include "process/encoding.h"

namespace tova {

namespace {

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether text at i begins with word (lower case), in any case.
bool starts_with_word(std::string_view text, size_t i, std::string_view word) {
  if (text.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (lower(text[i + k]) != word[k]) return false;
  }
  return true;
}

bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The UTF-8 form of a code point.
std::string utf8_of(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The Shift-JIS of the entity whose name (without & and ;) is name, or false.
bool entity(std::string_view name, std::string* out) {
  static const struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"quot", "\""}, {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"apos", "'"},
                {"nbsp", " "}};
  for (const auto& e : kNamed) {
    if (name == e.name) {
      *out = e.text;
      return true;
    }
  }
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  uint32_t c = 0;
  const size_t first = hex ? 2 : 1;
  if (first >= name.size() || name.size() - first > 6) return false;
  for (size_t i = first; i < name.size(); ++i) {
    const char d = lower(name[i]);
    uint32_t v = 0;
    if (d >= '0' && d <= '9') {
      v = static_cast<uint32_t>(d - '0');
    } else if (hex && d >= 'a' && d <= 'f') {
      v = static_cast<uint32_t>(d - 'a' + 10);
    } else {
      return false;
    }
    c = c * (hex ? 16 : 10) + v;
  }
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
  if (c < 0x80) {
    *out = std::string(1, static_cast<char>(c));
    return true;
  }
  return utf8_to_sjis(utf8_of(c), out);
}

// The tags that end a line of text where they stand.
bool block_tag(std::string_view name) {
  static const char* const kBlocks[] = {"p", "div", "tr", "li", "h1", "h2", "h3",
                                        "h4", "h5", "h6", "pre", "blockquote", "table"};
  for (const char* b : kBlocks) {
    if (name == b) return true;
  }
  return false;
}

class HtmlText {
 public:
  HtmlText(std::string_view html, bool* exact) : html_(html), exact_(*exact) {}

  std::string run() {
    exact_ = true;
    size_t i = 0;
    while (i < html_.size()) {
      const char c = html_[i];
      if (c == '<') {
        i = tag(i);
      } else if (c == '&') {
        i = entity_at(i);
      } else if (pre_ && !skipping_ && (c == '\r' || c == '\n')) {
        // In <pre> every line end is one, and the first one after <pre> is the tag's.
        i += c == '\r' && i + 1 < html_.size() && html_[i + 1] == '\n' ? 2 : 1;
        if (!pre_started_) end_line(false);
        pre_started_ = false;
      } else if (pre_ && !skipping_ && space(c)) {
        line_ += c;
        pre_started_ = false;
        ++i;
      } else if (space(c)) {
        i = blanks(i);
      } else {
        if (!skipping_) line_ += c;
        pre_started_ = false;
        ++i;
      }
    }
    if (!line_.empty()) end_line(false);
    // Paragraphs that show no empty line at all: an empty paragraph takes no room, so the
    // blank lines of the sheet, where it had any, may be lost.
    if (paragraph_lines_ > 0 && empty_lines_ == 0) exact_ = false;
    return out_;
  }

 private:
  // A run of blanks and line ends in the source, which HTML shows as one blank inside a line
  // and not at all at its beginning or before a tag that ends it.
  size_t blanks(size_t i) {
    const size_t from = i;
    bool line_end = false;
    while (i < html_.size() && space(html_[i])) {
      line_end = line_end || html_[i] == '\n' || html_[i] == '\r';
      ++i;
    }
    if (skipping_ || line_.empty()) return i;
    if (i < html_.size() && html_[i] == '<' && ends_line_at(i)) return i;
    if (i - from > 1 || line_end || html_[from] != ' ') exact_ = false;
    line_ += ' ';
    return i;
  }

  // Whether the tag at i ends a line.
  bool ends_line_at(size_t i) const {
    size_t k = i + 1;
    if (k < html_.size() && html_[k] == '/') ++k;
    size_t e = k;
    while (e < html_.size() && std::isalnum(static_cast<unsigned char>(html_[e]))) ++e;
    std::string name;
    for (size_t n = k; n < e; ++n) name += lower(html_[n]);
    return name == "br" || block_tag(name);
  }

  size_t tag(size_t i) {
    if (html_.compare(i, 4, "<!--") == 0) {
      const size_t end = html_.find("-->", i + 4);
      return end == std::string_view::npos ? html_.size() : end + 3;
    }
    const size_t end = html_.find('>', i);
    if (end == std::string_view::npos) {
      exact_ = false;
      return html_.size();
    }
    size_t k = i + 1;
    const bool closing = k < end && html_[k] == '/';
    if (closing) ++k;
    std::string name;
    while (k < end && std::isalnum(static_cast<unsigned char>(html_[k]))) name += lower(html_[k++]);
    if (name == "head" || name == "style" || name == "script" || name == "title") {
      skipping_ = !closing;
    } else if (skipping_) {
    } else if (name == "br") {
      end_line(false);
      return end + 1;
    } else if (name == "pre") {
      if (!line_.empty()) end_line(false);
      pre_ = !closing;
      pre_started_ = pre_;
      return end + 1;
    } else if (block_tag(name)) {
      // A paragraph ends the line of text before it and its own: an empty paragraph takes
      // no room, and one that holds only a <br> is that one empty line.
      if (!line_.empty()) end_line(true);
      return end + 1;
    }
    pre_started_ = false;
    return end + 1;
  }

  size_t entity_at(size_t i) {
    // An entity's name is short: the ';' is looked for only that far.
    const size_t near = html_.substr(i, 12).find(';');
    const size_t semi = near == std::string_view::npos ? near : i + near;
    std::string text;
    if (semi == std::string_view::npos ||
        !entity(html_.substr(i + 1, semi - i - 1), &text)) {
      exact_ = false;
      if (!skipping_) line_ += '&';
      return i + 1;
    }
    if (!skipping_) line_ += text;
    return semi + 1;
  }

  // Ends the line of text, at a paragraph's end or else at a <br> or a line end of <pre>.
  void end_line(bool paragraph) {
    if (paragraph) ++paragraph_lines_;
    // A paragraph of one &nbsp; alone is how a mail program writes an empty line.
    if (paragraph && line_ == " ") line_.clear();
    if (line_.empty()) ++empty_lines_;
    out_ += line_;
    out_ += "\r\n";
    line_.clear();
  }

  std::string_view html_;
  bool& exact_;
  std::string out_;
  std::string line_;
  bool skipping_ = false;  // inside <head>, <style>, <script> or <title>
  bool pre_ = false;       // inside <pre>, which shows its blanks and line ends as written
  bool pre_started_ = false;  // nothing yet after <pre>
  int paragraph_lines_ = 0;   // lines ended by a paragraph's end
  int empty_lines_ = 0;
};

}  // namespace

bool looks_html(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && space(bytes[i])) ++i;
  for (const char* start : {"<!doctype html", "<html", "<body", "<div", "<p>", "<p ", "<br"}) {
    if (starts_with_word(bytes, i, start)) return true;
  }
  return false;
}

std::string html_text(std::string_view html, bool* exact) { return HtmlText(html, exact).run(); }

}  // namespace tova
