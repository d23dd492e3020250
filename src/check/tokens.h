// The values of a line as the player meant them (cut at commas, full-width commas, tabs and
// 、 between two values, outside double quotes) and as tova's parser cuts them.

#ifndef TOVA_CHECK_TOKENS_H_
#define TOVA_CHECK_TOKENS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_layout.h"

namespace tova {

// One value of a line as the player meant it: cut at the separators of separator_width_at
// (commas, full-width commas, tabs, 、 between two values) that stand outside double quotes.
// begin and end are byte offsets in the line.
struct Token {
  size_t begin;
  size_t end;
  std::string_view separator_after;  // "," "，" "、" "\t" or "" for the last
};

// The values of line into *tokens, in place of what it held (its room kept for the next line).
void cut_tokens(const std::string& line, std::vector<Token>* tokens, bool quotes_group = true);

std::vector<Token> tokens_of(const std::string& line);

// Puts each closing double quote that stands behind the comma after it ("小型エンジン,"190) back
// before the comma, where tova reads the line's values by layout the same so: no value holds a
// comma, and the values then stand where the player meant them. True when *line changed.
bool quotes_before_commas(std::string* line, const LineLayout& layout);

// Takes out of *tokens (cut from line) the empty values that tova skips as it reads the line
// by layout: a comma typed twice, where the line holds every value of the layout besides (so
// that no value was left out there) and the value behind it is cut at commas, which tova
// reads in a row as one. The values left stand where tova places them.
void drop_doubled_commas(const std::string& line, const LineLayout& layout,
                         std::vector<Token>* tokens);

// The values of a line as tova's parser cuts them, without the line's newline.
std::vector<std::string> fields_as_read(const std::string& line, const LineLayout& layout);

}  // namespace tova

#endif  // TOVA_CHECK_TOKENS_H_
