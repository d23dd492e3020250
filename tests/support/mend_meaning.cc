#include "support/mend_meaning.h"

#include <algorithm>
#include <string>
#include <vector>

#include "support/mail_meaning.h"
#include "support/mailtext_meaning.h"
#include "support/sheet_meaning.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

bool only_of(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (size_t i = 0; i < text.size();) {
    bool matched = false;
    for (std::string_view part : parts) {
      if (!part.empty() && text.substr(i, part.size()) == part) {
        i += part.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  return true;
}

bool only_line_ends(std::string_view text) { return only_of(text, {"\r\n", "\n", "\r"}); }

// The lines of text, each without its line end ("\r\n" or "\n", as the sheet's lines end: a
// CR before no LF is part of its line).
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    if (next > end && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    begin = next;
  }
  return lines;
}

// A CR before no LF: the line ends the line-end mend is for.
bool has_lone_cr(std::string_view text) {
  for (size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
    if (at + 1 == text.size() || text[at + 1] != '\n') return true;
  }
  return false;
}

// The number a player writes with digits of either width, separators between them and 万 or
// 千 behind them; -1 for anything else.
long written_number(std::string_view text) {
  long value = 0;
  bool digits = false;
  for (size_t i = 0; i < text.size();) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const unsigned char b = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (a >= '0' && a <= '9') {
      value = value * 10 + (a - '0');
      digits = true;
      i += 1;
    } else if (a == 0x82 && b >= 0x4F && b <= 0x58) {
      value = value * 10 + (b - 0x4F);
      digits = true;
      i += 2;
    } else if (a == ',' && digits) {
      i += 1;
    } else if (a == 0x81 && (b == 0x43 || b == 0x41) && digits) {  // ， 、
      i += 2;
    } else if (digits && i + 2 == text.size() &&
               ((a == 0x96 && b == 0x9C) || (a == 0x90 && b == 0xE7))) {
      return value * (a == 0x96 ? 10000 : 1000);  // 万 千
    } else {
      return -1;
    }
    if (value > 100000000) return -1;
  }
  return digits ? value : -1;
}

bool only_fullwidth_digits(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    if (static_cast<unsigned char>(text[i]) != 0x82 ||
        static_cast<unsigned char>(text[i + 1]) < 0x4F ||
        static_cast<unsigned char>(text[i + 1]) > 0x58)
      return false;
  }
  return true;
}

}  // namespace

using oracle::bracketed_meaning;
using oracle::SheetEncoding;
using oracle::value_meaning;

bool mend_keeps_meaning(const Finding& f, std::string_view bytes) {
  if (!f.fixable) return true;
  if (f.offset > bytes.size() || f.length > bytes.size() - f.offset) return false;
  const std::string_view old = bytes.substr(f.offset, f.length);
  const std::string_view now = f.text;
  switch (f.code) {
    case RuleCode::kUtf8Sheet:
    case RuleCode::kUtf16Sheet:
    case RuleCode::kEucJpSheet:
    case RuleCode::kLineEnds: {
      // The whole file, converted: the same text in Shift-JIS, line ends CR LF.
      if (f.offset != 0 || f.length != bytes.size()) return false;
      SheetEncoding encoding = SheetEncoding::kShiftJis;
      if (f.code == RuleCode::kUtf8Sheet) encoding = SheetEncoding::kUtf8;
      if (f.code == RuleCode::kUtf16Sheet) encoding = SheetEncoding::kUtf16;
      if (f.code == RuleCode::kEucJpSheet) encoding = SheetEncoding::kEucJp;
      if (f.code == RuleCode::kLineEnds && !has_lone_cr(bytes)) return false;
      std::string sjis;
      return oracle::sheet_in_shift_jis(bytes, encoding, &sjis) && sjis == now;
    }
    case RuleCode::kMailHeaders:
    case RuleCode::kMailQuoting:
    case RuleCode::kMailSignature:
    case RuleCode::kMojibake:
    case RuleCode::kEucJpLine:
      return mailtext_mend_keeps_meaning(f, bytes);
    case RuleCode::kIso2022JpSheet:
    case RuleCode::kBase64Sheet:
    case RuleCode::kQuotedPrintable:
    case RuleCode::kHtmlBody:
    case RuleCode::kMailMessage:
      return mail_mend_keeps_meaning(f, bytes);
    case RuleCode::kUtf8Line: {
      // One line, without its line end, in Shift-JIS: the same text.
      if (old.find('\n') != std::string_view::npos || now.find('\n') != std::string_view::npos)
        return false;
      // A CR alone within the line is a byte of it, kept as it is (tova drops it either way).
      std::string sjis, same;
      return oracle::sheet_in_shift_jis(old, SheetEncoding::kUtf8, &sjis) &&
             oracle::sheet_in_shift_jis(now, SheetEncoding::kShiftJis, &same) && sjis == same;
    }
    case RuleCode::kQuoteEscape: {
      // A name in double quotes once the backslashes right before its quotes go, and nothing
      // else changed.
      std::string plain;
      for (size_t i = 0; i < old.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(old[i]);
        if (c == '\\' && i + 1 < old.size() && old[i + 1] == '"') continue;
        plain += old[i];
        const bool lead = (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
        if (lead && i + 1 < old.size()) plain += old[++i];
      }
      return plain == now && plain != old && now.size() >= 2 && now.front() == '"' &&
             now.back() == '"' && now.substr(1, now.size() - 2).find('"') == std::string::npos;
    }
    case RuleCode::kByteOrderMark:
      return old == "\xef\xbb\xbf" && now.empty();
    case RuleCode::kNulByte:
      return old == std::string_view("\0", 1) && now.empty();
    case RuleCode::kEndMark:
      return old == "\x1a" && now.empty();
    case RuleCode::kControlChar:
      // Control bytes go, and nothing else.
      if (!now.empty() || old.empty()) return false;
      for (const char c : old) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) return false;
      }
      return true;
    case RuleCode::kLoneLeadByte:
      return old.size() == 1 && static_cast<unsigned char>(old[0]) >= 0x81 && now.empty();
    case RuleCode::kQuote:
      // Blanks before a name's opening quote go; else the value keeps its meaning.
      if (now.empty()) return only_of(old, {" ", "\x81\x40", "\t"});
      return value_meaning(old) == value_meaning(now);
    case RuleCode::kMissingLine:
    case RuleCode::kSplitLine:
      return (old.empty() && only_line_ends(now)) || (now.empty() && only_line_ends(old));
    case RuleCode::kExtraLine: {
      // A double-spaced sheet: every second line blank, each removed with its line end.
      if (f.offset == 0 && f.length == bytes.size() && !now.empty()) {
        std::string single;
        bool blank = false;
        size_t begin = 0;
        while (begin < old.size()) {
          const size_t lf = old.find('\n', begin);
          const size_t next = lf == std::string_view::npos ? old.size() : lf + 1;
          const std::string_view line = old.substr(begin, next - begin);
          if (blank && !only_line_ends(line)) return false;
          if (!blank) single += line;
          blank = !blank;
          begin = next;
        }
        return single == now;
      }
      if (!now.empty()) return false;
      if (only_line_ends(old)) return true;
      // A block of lines that repeats the lines right before it (their line ends aside).
      const std::vector<std::string_view> block = lines_of(old);
      const std::vector<std::string_view> before = lines_of(bytes.substr(0, f.offset));
      if (block.empty() || before.size() < block.size()) return false;
      for (size_t k = 0; k < block.size(); ++k) {
        if (block[k] != before[before.size() - block.size() + k]) return false;
      }
      return true;
    }
    case RuleCode::kLinesExchanged: {
      // Lines put in another order, two exchanged or a weapon slot's lines: the same lines
      // (an empty last one among them, which the line end before it begins).
      std::vector<std::string_view> a = lines_of(old);
      std::vector<std::string_view> b = lines_of(now);
      if (!old.empty() && old.back() == '\n') a.push_back("");
      if (!now.empty() && now.back() == '\n') b.push_back("");
      if (a.size() < 2 || a.size() > 4 || a.size() != b.size() || a == b) return false;
      std::sort(a.begin(), a.end());
      std::sort(b.begin(), b.end());
      return a == b;
    }
    case RuleCode::kHeader: {
      if (old.empty()) return only_line_ends(now) || now == SJIS_HEADER_MARKER;
      // A header given twice: the copy goes.
      if (!now.empty() || f.offset < old.size()) return false;
      return bytes.substr(0, old.size()) == old;
    }
    case RuleCode::kSeparator:
      // A separator written otherwise: a comma, a full-width comma or 、, a tab or blanks become a
      // comma or nothing; a half-width / becomes ／.
      // Numbers parted by ; : / . or blanks: the same numbers parted by commas.
      if (old.find_first_of("0123456789") != std::string_view::npos) {
        std::string parted;
        for (size_t i = 0; i < old.size(); ++i) {
          if (old[i] == ' ') {
            while (i + 1 < old.size() && old[i + 1] == ' ') ++i;
            parted += ',';
          } else if (old[i] == ';' || old[i] == ':' || old[i] == '/' || old[i] == '.') {
            parted += ',';
          } else if ((old[i] >= '0' && old[i] <= '9') || old[i] == '-' || old[i] == '+') {
            parted += old[i];
          } else {
            return false;
          }
        }
        return parted == now && parted != old;
      }
      // A ／ written again right behind a ／: the copies go.
      if (now.empty() && f.offset >= 2 && bytes.substr(f.offset - 2, 2) == "\x81\x5e" &&
          only_of(old, {"\x81\x5e"})) {
        return true;
      }
      return only_of(old, {",", "\t", " ", "\x81\x43", "\x81\x41", "\x81\x40", "/"}) &&
             only_of(now, {",", "\x81\x5e"});
    case RuleCode::kDesignationLabel: {
      // The label's 指定 and look-alike brackets go; the designation stays.
      std::string was(old);
      if (was.compare(0, 4, "\x8e\x77\x92\xe8") == 0) was.erase(0, 4);
      return bracketed_meaning(was) == bracketed_meaning(now);
    }
    case RuleCode::kDesignationUnclosed:
      // A ］ put in, or in place of a bracket or quote that looks like a closing one.
      if (now != "\x81\x6e") return false;
      return old.empty() || old == "]" || old == ")" || old == "\"" || old == "\x81\x6a" ||
             old == "\x81\x76" || old == "\x81\x7a";
    case RuleCode::kBracket:
      if (old.empty() && now == "\x96\xe4\x8f\xcd") return true;  // 紋章 before a bracket
      if (now.empty()) return only_of(old, {" ", "\x81\x40"});
      return bracketed_meaning(old) == bracketed_meaning(now);
    case RuleCode::kIndentedLine:
      // The blanks before a line's first value go, and nothing else.
      return now.empty() && (f.offset == 0 || bytes[f.offset - 1] == '\n') &&
             only_of(old, {" ", "\x81\x40", "\t"});
    case RuleCode::kEmblemNumber: {
      // A ： put in before a number or taken out of two; else the same number in full-width
      // digits: no separators, no 万 or 千.
      if (old.empty() || now.empty()) return old.empty() ? now == "\x81\x46" : old == "\x81\x46";
      std::string_view number = now;
      if (number.substr(0, 2) == "\x81\x46") number.remove_prefix(2);
      const long was = written_number(old);
      return was >= 0 && was == written_number(number) && only_fullwidth_digits(number);
    }
    default:
      return value_meaning(old) == value_meaning(now);
  }
}

}  // namespace tova
