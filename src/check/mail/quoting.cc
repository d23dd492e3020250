#include "check/mail/quoting.h"

#include <string>

#include "check/value_text.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

bool starts_with(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && text.compare(0, head.size(), head) == 0;
}

bool ascii_lower_equal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// text without the blanks at its end.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whether the separator's text holds word between runs of - (blanks around it allowed).
bool dashed_around(std::string_view line, std::string_view word) {
  const std::string_view t = trimmed(line);
  if (!starts_with(t, "-----") || t.size() < 10 || t.substr(t.size() - 5) != "-----") return false;
  return t.find(word) != std::string_view::npos;
}

}  // namespace

size_t quote_head(std::string_view line) {
  const std::string_view fullwidth = SJIS_MAIL_QUOTE_FULLWIDTH;
  size_t i = 0;
  for (;;) {
    size_t mark = 0;
    if (i < line.size() && (line[i] == '>' || line[i] == '|')) {
      mark = 1;
    } else if (starts_with(line.substr(i), fullwidth)) {
      mark = fullwidth.size();
    }
    if (mark == 0) break;
    // A | begins a quoted line only with a blank after it: "|" alone is a bare quoted line.
    if (line[i] == '|' && i + 1 < line.size() && line[i + 1] != ' ') break;
    i += mark;
    if (i < line.size() && line[i] == ' ') ++i;
  }
  return i;
}

bool original_message_line(std::string_view line) {
  return dashed_around(line, "Original Message") || dashed_around(line, SJIS_MAIL_ORIGINAL);
}

bool attribution_line(std::string_view line) {
  if (original_message_line(line)) return true;
  const std::string_view t = trimmed(line);
  if (t.size() < 6 || t.size() > 200) return false;
  for (std::string_view end : {"wrote:", "writes:", "wrote :", "said:"}) {
    // Somebody's name before the words.
    if (t.size() > end.size() + 1 && t.substr(t.size() - end.size()) == end) return true;
  }
  // "2021年4月1日(木) 12:00 山田 太郎 <taro@example.jp>:", as a web mail writes it.
  if (t.substr(t.size() - 2) == ">:" && t.find('@') != std::string_view::npos &&
      t.find('<') != std::string_view::npos) {
    return true;
  }
  // Japanese programs: "山田さんは書きました:", "...の発言:" or, as a phone writes it,
  // "2026/12/20 21:14、山田太郎 <yamada@example.jp> のメッセージ:" (the colon full-width or not).
  for (std::string_view word : {std::string_view(SJIS_MAIL_WROTE), std::string_view(SJIS_MAIL_SAID),
                                std::string_view(SJIS_MAIL_MESSAGE_OF)}) {
    const size_t at = t.rfind(word);
    if (at == std::string_view::npos || at == 0) continue;
    // The words as characters of the line, not bytes that straddle two of them, and nothing
    // behind them but the colon.
    const std::string_view rest = t.substr(at + word.size());
    if (!is_char_start_of(std::string(t), at)) continue;
    if (rest.empty() || rest == ":" || rest == SJIS_FULLWIDTH_COLON) return true;
  }
  return false;
}

bool signature_line(std::string_view line) { return line == "-- " || line == "--"; }

bool header_continuation(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

bool header_field(std::string_view line) {
  if (starts_with(line, "From ") && line.find('@') != std::string_view::npos) return true;
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 40) return false;
  if (colon + 1 < line.size() && line[colon + 1] != ' ' && line[colon + 1] != '\t') return false;
  const std::string_view name = line.substr(0, colon);
  for (std::string_view japanese :
       {std::string_view(SJIS_MAIL_FIELD_FROM), std::string_view(SJIS_MAIL_FIELD_SENDER),
        std::string_view(SJIS_MAIL_FIELD_SUBJECT), std::string_view(SJIS_MAIL_FIELD_DATE),
        std::string_view(SJIS_MAIL_FIELD_SENT), std::string_view(SJIS_MAIL_FIELD_TO)}) {
    if (name == japanese) return true;
  }
  for (char c : name) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  if (name.size() > 2 && (name[0] == 'X' || name[0] == 'x') && name[1] == '-') return true;
  for (std::string_view known :
       {"From",        "To",         "Cc",           "Bcc",          "Subject",
        "Date",        "Sent",       "Message-ID",   "Received",     "Return-Path",
        "Reply-To",    "Sender",     "MIME-Version", "Content-Type", "Content-Transfer-Encoding",
        "In-Reply-To", "References", "Delivered-To", "Organization", "Importance",
        "Priority",    "User-Agent"}) {
    if (ascii_lower_equal(name, known)) return true;
  }
  return false;
}

}  // namespace tova
