// The mistakes of writing a value: digits, brackets, quotes, separators, the emblem line.

#include "support/generator_cases.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tova {
namespace generator {
namespace cases {

bool full_width_digits(Rng& r, Draft& d) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  const std::string text = line.substr(v.at, v.size);
  if (!is_number(text) || text == "0") return false;
  line.replace(v.at, v.size, fullwidth_digits(text));
  d.where = "full-width " + text + at_line(i);
  return true;
}

// A bracket pair of line 6 or 7 replaced by a look-alike pair.
bool wrong_brackets(Rng& r, Draft& d) {
  const int i = r.chance(50) ? 6 : 7;
  std::string& line = d.lines[i];
  static const std::vector<std::vector<std::string>> swaps = {
      {"《", "》", "〈", "〉"}, {"《", "》", "<<", ">>"}, {"〔", "〕", "（", "）"},
      {"〔", "〕", "【", "】"}, {"［", "］", "【", "】"}, {"［", "］", "「", "」"},
      {"［", "］", "[", "]"}};
  const std::vector<std::string>& s = r.pick(swaps);
  std::vector<size_t> opens;
  for (size_t at = find_character(line, sj(s[0])); at != std::string::npos;
       at = find_character(line, sj(s[0]), at + 2)) {
    opens.push_back(at);
  }
  if (opens.empty()) return false;
  const size_t open = opens[r.next() % opens.size()];
  const size_t close = find_character(line, sj(s[1]), open);
  if (close == std::string::npos) return false;
  line.replace(close, 2, sj(s[3]));
  line.replace(open, 2, sj(s[2]));
  d.where = s[0] + s[1] + " written " + s[2] + s[3] + at_line(i);
  return true;
}

// The closing ］ of a designation or of the draws typed as ASCII ].
bool ascii_bracket(Rng& r, Draft& d) {
  const int i = r.chance(70) ? 7 : 6;
  std::string& line = d.lines[i];
  std::vector<size_t> closes;
  for (size_t at = find_character(line, sj("］")); at != std::string::npos;
       at = find_character(line, sj("］"), at + 2)) {
    closes.push_back(at);
  }
  if (closes.empty()) return false;
  line.replace(closes[r.next() % closes.size()], 2, "]");
  d.where = "ASCII ] for ］" + at_line(i);
  return true;
}

// Quotes of a name: one of them or both left out.
bool missing_quotes(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  std::vector<size_t> quotes;
  for (size_t at : character_starts(line)) {
    if (at < line.size() && line[at] == '"') quotes.push_back(at);
  }
  if (quotes.size() < 2) return false;
  const size_t pair = (r.next() % (quotes.size() / 2)) * 2;
  const int which = r.range(0, 2);
  if (which != 0) line.erase(quotes[pair + 1], 1);
  if (which != 1) line.erase(quotes[pair], 1);
  d.where = std::string(which == 0   ? "opening quote"
                        : which == 1 ? "closing quote"
                                     : "quotes") +
            " left out" + at_line(i);
  return true;
}

// A double quote typed inside a name.
bool quote_inside(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  if (line.empty() || line[0] != '"') return false;
  const size_t close = line.find('"', 1);
  if (close == std::string::npos) return false;
  std::vector<size_t> inside;
  for (size_t at : character_starts(line)) {
    if (at > 1 && at < close) inside.push_back(at);
  }
  if (inside.empty()) return false;
  line.insert(inside[r.next() % inside.size()], "\"");
  d.where = "a quote inside the name" + at_line(i);
  return true;
}

// The comma between two values left out, or doubled.
bool separator(Rng& r, Draft& d, bool doubled) {
  const int i = pick_line(r, kNumberLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  if (values.size() < 2) return false;
  const size_t k = 1 + r.next() % (values.size() - 1);
  const Value v = values[k];
  if (doubled) {
    line.insert(v.at - 1, ",");
  } else {
    line.erase(v.at - 1, 1);
  }
  d.where = std::string(doubled ? "comma doubled" : "comma left out") + " before value " +
            num(static_cast<int>(k + 1)) + at_line(i);
  return true;
}

bool separator_missing(Rng& r, Draft& d) { return separator(r, d, false); }

bool separator_doubled(Rng& r, Draft& d) { return separator(r, d, true); }

// The ／ between the COM's kind and the プロコマ left out.
bool slash_lost(Rng&, Draft& d) {
  std::string& line = d.lines[10];
  const size_t at = find_character(line, sj("／"));
  if (at == std::string::npos) return false;
  line.erase(at, 2);
  d.where = "／ left out" + at_line(10);
  return true;
}

// The emblem line as hands write it: the debt in 万 or with a comma, a ： missing or doubled,
// the kills without their brackets.
bool emblem_mistake(Rng& r, Draft& d) {
  std::string& line = d.lines[6];
  const size_t colon = find_character(line, sj("："));
  const size_t kills = find_character(line, sj("〔"));
  switch (r.range(0, 4)) {
    case 0: {
      // A debt of ten thousands written in 万: ２０００００ as ２万.
      const std::string zeros = fw(10000).substr(2);
      const size_t end = colon == std::string::npos ? colon : line.find(sj("Ｃｒ"), colon);
      if (end == std::string::npos || end < colon + 2 + zeros.size() ||
          line.compare(end - zeros.size(), zeros.size(), zeros) != 0) {
        return false;
      }
      line.replace(end - zeros.size(), zeros.size(), sj("万"));
      d.where = "the debt in 万";
      break;
    }
    case 1: {
      // A debt of thousands with a full-width comma: １，０００.
      const size_t end = colon == std::string::npos ? colon : line.find(sj("Ｃｒ"), colon);
      if (end == std::string::npos || end < colon + 2 + 8) return false;
      line.insert(end - 6, sj("，"));
      d.where = "the debt with a comma";
      break;
    }
    case 2:
      if (colon == std::string::npos) return false;
      line.erase(colon, 2);
      d.where = "the ： of the debt left out";
      break;
    case 3: {
      if (kills == std::string::npos) return false;
      line.insert(kills, sj("："));
      d.where = "a ： before the kills";
      break;
    }
    default: {
      if (kills == std::string::npos) return false;
      const size_t close = find_character(line, sj("〕"), kills);
      line.erase(close, 2);
      line.erase(kills, 2);
      d.where = "the kills without their brackets";
    }
  }
  d.where += at_line(6);
  return true;
}

// Something typed before a name's opening quote: a backslash, a control character, a note.
bool before_quote(Rng& r, Draft& d) {
  const int i = pick_line(r, kNameLines);
  std::string& line = d.lines[i];
  const std::vector<Value> values = values_of(line);
  const Value v = values[r.next() % values.size()];
  if (line.compare(v.at, 1, "\"") != 0) return false;
  static const std::vector<std::string> typed = {"\\", "\x01", "\x1B", "(注)", "＊", " ,"};
  const std::string what = r.pick(typed);
  line.insert(v.at, sj(what));
  d.where = "「" + readable(sj(what)) + "」 before a quote" + at_line(i);
  return true;
}

}  // namespace cases
}  // namespace generator
}  // namespace tova
