#include "check/tokens.h"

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
