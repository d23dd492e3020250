#include "check/tokens.h"

#include <cstring>
#include <utility>

#include "check/value_text.h"
#include "entry/entry_format.h"
#include "text/field_splitter.h"
#include "text/sjis_chars.h"

namespace tova {

void cut_tokens(const std::string& line, std::vector<Token>* tokens, bool quotes_group) {
  tokens->clear();
  bool in_quotes = false;
  size_t begin = 0;
  // Tabs and blanks that begin the line indent it: they stand before the first value, not
  // between two.
  bool indent = true;
  for (size_t i = 0; i < line.size();) {
    const size_t w = width_at(line, i);
    if (line[i] == '"' && quotes_group) in_quotes = !in_quotes;
    const bool blank = line[i] == '\t' || is_blank_at(line, i);
    std::string_view separator;
    if (!in_quotes && !(indent && line[i] == '\t')) {
      const size_t n = separator_width_at(line, i);
      if (n > 0) separator = std::string_view(line).substr(i, n);
    }
    indent = indent && blank;
    if (!separator.empty()) {
      tokens->push_back({begin, i, separator});
      begin = i + w;
    }
    i += w;
  }
  tokens->push_back({begin, line.size(), ""});
  // A quote left open swallows the rest of the line: then the player's commas count.
  if (in_quotes) cut_tokens(line, tokens, false);
}

std::vector<Token> tokens_of(const std::string& line) {
  std::vector<Token> tokens;
  tokens.reserve(16);
  cut_tokens(line, &tokens);
  return tokens;
}

bool quotes_before_commas(std::string* line, const LineLayout& layout) {
  // The roster reads the pilot line by its quotes: there the quote's place is the mender's to
  // judge by the report.
  if (layout.line == kPilotLine) return false;
  std::string meant;
  bool in_quotes = false;
  for (size_t i = 0; i < line->size(); i += width_at(*line, i)) {
    const char c = (*line)[i];
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (in_quotes && c == ',' && i + 1 < line->size() && (*line)[i + 1] == '"') {
      if (meant.empty()) meant = *line;
      std::swap(meant[i], meant[i + 1]);
      in_quotes = false;
      ++i;  // the quote, which now closes the value before the comma
    }
  }
  if (meant.empty()) return false;
  // The values that tova reads must stay as they are; the ones it skips may change.
  const std::vector<std::string> as_meant = fields_as_read(meant, layout);
  const std::vector<std::string> as_written = fields_as_read(*line, layout);
  for (size_t j = 0; j < layout.values.size(); ++j) {
    if (layout.values[j].read && as_meant[j] != as_written[j]) return false;
  }
  line->swap(meant);
  return true;
}

void drop_doubled_commas(const std::string& line, const LineLayout& layout,
                         std::vector<Token>* tokens) {
  std::vector<Token>& cut = *tokens;
  size_t filled = 0;
  bool empty = false;
  for (size_t j = 0; j < cut.size(); ++j) {
    const bool none = cut[j].begin == cut[j].end;
    empty = empty || (none && cut[j].separator_after == ",");
    if (!none) filled += !trimmed(line.substr(cut[j].begin, cut[j].end - cut[j].begin)).empty();
  }
  if (!empty || filled < layout.values.size()) return;
  size_t kept = 0;
  for (size_t j = 0; j < cut.size(); ++j) {
    // An empty value between two commas (or before the line's first), in the place of a
    // value that tova cuts at commas: tova reads on to the next value.
    const bool skipped = cut[j].begin == cut[j].end && cut[j].separator_after == "," &&
                         (kept == 0 || cut[kept - 1].separator_after == ",") &&
                         kept < layout.values.size() &&
                         std::strchr(delimiters_of(layout.values[kept].cut), ',') != nullptr;
    if (!skipped) cut[kept++] = cut[j];
  }
  cut.resize(kept);
}

namespace {

// The delimiter set of a cut, built once: building one fills a table of 256 bytes.
const DelimiterSet& delimiter_set_of(ValueCut cut) {
  static const DelimiterSet sets[] = {
      DelimiterSet(delimiters_of(ValueCut::kQuoteComma)),
      DelimiterSet(delimiters_of(ValueCut::kComma)),
      DelimiterSet(delimiters_of(ValueCut::kQuote)),
      DelimiterSet(delimiters_of(ValueCut::kNewline)),
      DelimiterSet(delimiters_of(ValueCut::kRest)),
      DelimiterSet(delimiters_of(ValueCut::kQuoteParen)),
  };
  return sets[static_cast<size_t>(cut)];
}

}  // namespace

std::vector<std::string> fields_as_read(const std::string& line, const LineLayout& layout) {
  std::string copy = line + "\n";
  FieldSplitter splitter;
  std::vector<std::string> fields;
  fields.reserve(layout.values.size());
  for (size_t j = 0; j < layout.values.size(); ++j) {
    const char* field =
        splitter.split_field(j == 0 ? &copy[0] : nullptr, delimiter_set_of(layout.values[j].cut));
    std::string value = field != nullptr ? field : "";
    if (!value.empty() && value.back() == '\n') value.pop_back();
    fields.push_back(std::move(value));
  }
  return fields;
}

}  // namespace tova
