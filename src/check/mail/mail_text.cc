#include "check/mail/mail_text.h"

#include <algorithm>

#include "check/display.h"
#include "check/mail/damage.h"
#include "check/mail/mojibake.h"
#include "check/mail/quoting.h"
#include "check/sheet.h"
#include "entry/entry_file.h"
#include "process/translation.h"

namespace tova {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);

// The lines looked at for the mail around a sheet: a message of one sheet is its 61 lines at
// most, a few dozen header lines and a signature.
constexpr size_t kLookedAt = 400;

// The narrowest width at which a mail program is taken to break lines.
constexpr size_t kShortestFold = 30;

// A signature begins at least this many lines after the sheet's first: the sheet's last lines
// may be blank and dropped by the mail program, but not more of them.
constexpr size_t kSignatureAfter = 30;

struct Envelope {
  size_t lines = 0;  // the lines looked at
  size_t headers = kNone;
  size_t headers_end = 0;
  int fields = 0;
  size_t attribution = kNone;
  size_t attribution_last = kNone;  // its line that says "wrote:" (an attribution may take two)
  size_t text_above = kNone;        // a line of other text above the sheet
  size_t quote = kNone;             // the first quoted line
  size_t quote_end = 0;
  std::string prefix;      // the marks every quoted line carries
  size_t differs = kNone;  // the first quoted line with other marks
  size_t first = kNone;    // the sheet's first line
  size_t end = 0;          // one past its last
  size_t want = 0;         // the lines it has: 59, or 61 with the header
  size_t signature = kNone;
  size_t text_after = kNone;  // a line of text after the sheet's lines
};

bool blank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

Finding finding_at(const Sheet& sheet, size_t p, size_t column, RuleCode code,
                   std::string message) {
  Finding f;
  f.line = static_cast<int>(p) + 1;
  f.column = static_cast<int>(column) + 1;
  f.code = code;
  f.message = std::move(message);
  f.offset = p < sheet.line_count() ? sheet.begin(p) + column : sheet.bytes().size();
  return f;
}

Finding whole_text_finding(std::string_view text, size_t at, RuleCode code, std::string message) {
  const Sheet sheet{std::string(text)};
  const size_t p = sheet.line_of(at);
  const size_t column = p < sheet.line_count() ? at - sheet.begin(p) : 0;
  Finding f = finding_at(sheet, p, column, code, std::move(message));
  f.why_not = tr("what was lost on the way cannot be known");
  return f;
}

}  // namespace

bool lost_on_the_way(std::string_view text, std::vector<Finding>* findings) {
  const size_t stripped = stripped_eighth_bit(text);
  if (stripped != kNone) {
    findings->push_back(whole_text_finding(
        text, stripped, RuleCode::kEighthBitStripped,
        tr("every byte of the file is below 0x80 and control characters stand where kana and "
           "kanji were: a mail gateway stripped the eighth bit of each byte, and what the "
           "characters were cannot be known; ask the player to send the sheet again as an "
           "attachment")));
    return true;
  }
  const size_t marks = no_japanese_code_page(text);
  if (marks != kNone) {
    findings->push_back(whole_text_finding(
        text, marks, RuleCode::kNoJapaneseCodePage,
        tr("the sheet holds no kana or kanji, and ? stands where its names are: a program "
           "wrote it in a code page without Japanese, and what the characters were cannot be "
           "known; ask the player to send the sheet again as an attachment")));
    return true;
  }
  const size_t lost = western_code_page_loss(text);
  if (lost != kNone) {
    findings->push_back(whole_text_finding(
        text, lost, RuleCode::kMojibake,
        tr("the sheet holds none of the bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, and a ? stands "
           "before the second byte of full-width signs such as 「」 and ：: it was read and "
           "written again in a Western code page (CP1252), which lacks those bytes; which ? "
           "was one cannot be known for certain, so ask for the sheet again as an "
           "attachment")));
    return true;
  }
  return false;
}

namespace {

// Damage to the whole text that cannot be undone: true when it leaves nothing to check.
bool damage(std::string_view text, MailText* out) { return lost_on_the_way(text, &out->findings); }

// The saved message's header lines and the reply's attribution above the sheet, from line p.
size_t read_above(const Sheet& sheet, size_t p, Envelope* e) {
  auto skip_blank = [&](size_t q) {
    while (q < e->lines && blank(sheet.text_view(q))) ++q;
    return q;
  };
  // Header fields up to the blank line after them; the separator of a message quoted whole
  // may have its own.
  auto header_block = [&](size_t q, int* fields) {
    size_t h = q;
    *fields = 0;
    while (h < e->lines && (header_field(sheet.text_view(h)) ||
                            (h > q && header_continuation(sheet.text_view(h))))) {
      *fields += header_field(sheet.text_view(h)) ? 1 : 0;
      ++h;
    }
    return h;
  };
  p = skip_blank(p);
  int fields = 0;
  size_t h = header_block(p, &fields);
  if (fields >= 2 && (h == e->lines || blank(sheet.text_view(h)))) {
    e->headers = p;
    e->headers_end = h;
    e->fields = fields;
    p = skip_blank(h);
  }
  // The attribution right here, or the nonblank line right above the first quoted line.
  size_t attribution = kNone;
  size_t last = kNone;
  if (p < e->lines && attribution_line(sheet.text_view(p))) {
    attribution = p;
    last = p;
  } else {
    size_t q = p;
    while (q < e->lines && quote_head(sheet.text_view(q)) == 0) ++q;
    size_t above = q;
    while (above > p && blank(sheet.text_view(above - 1))) --above;
    if (q < e->lines && above > p && attribution_line(sheet.text_view(above - 1))) {
      attribution = above - 1;
      last = attribution;
      // Written on two lines, the date on the first: "On Sat, 01 Apr 2006 12:00:00 +0900".
      if (attribution > p && !blank(sheet.text_view(attribution - 1))) --attribution;
      for (size_t k = p; k < attribution && e->text_above == kNone; ++k) {
        if (!blank(sheet.text_view(k))) e->text_above = k;
      }
    }
  }
  if (attribution == kNone) return p;
  e->attribution = attribution;
  e->attribution_last = last;
  p = skip_blank(last + 1);
  if (original_message_line(sheet.text_view(last))) {
    h = header_block(p, &fields);
    if (fields >= 2) p = skip_blank(h);
  }
  // A reply to a reply quotes the first reply's attribution too: "> 山田 wrote:" above ">> ".
  while (p < e->lines && quote_head(sheet.text_view(p)) > 0 &&
         attribution_line(sheet.text_view(p).substr(quote_head(sheet.text_view(p))))) {
    e->attribution_last = p;
    p = skip_blank(p + 1);
  }
  return p;
}

// The quoted block from line p, when p is quoted: its lines, and the marks they share.
void read_quoting(const Sheet& sheet, size_t p, Envelope* e) {
  if (p >= e->lines || quote_head(sheet.text_view(p)) == 0) return;
  e->quote = p;
  size_t end = p;
  for (size_t q = p; q < e->lines; ++q) {
    const std::string_view line = sheet.text_view(q);
    if (quote_head(line) > 0) {
      end = q + 1;
    } else if (!line.empty()) {
      break;
    }
  }
  e->quote_end = end;
  // The marks without their blanks, for a bare quoted line ("> " quotes an empty line as ">").
  auto marks = [](std::string_view head) {
    std::string m;
    for (char c : head) {
      if (c != ' ') m += c;
    }
    return m;
  };
  for (size_t q = p; q < end; ++q) {
    const std::string_view line = sheet.text_view(q);
    const std::string_view head = line.substr(0, quote_head(line));
    if (head.size() < line.size()) {
      if (e->prefix.empty()) e->prefix = std::string(head);
    }
  }
  const std::string bare = marks(e->prefix);
  for (size_t q = p; q < end && e->differs == kNone; ++q) {
    const std::string_view line = sheet.text_view(q);
    const std::string_view head = line.substr(0, quote_head(line));
    const bool same =
        head.size() < line.size() ? head == e->prefix : !head.empty() && marks(head) == bare;
    if (!same) e->differs = q;
  }
}

// The text of line q of the sheet inside: without its quote marks where it is quoted.
std::string_view inner_text(const Sheet& sheet, const Envelope& e, size_t q) {
  const std::string_view line = sheet.text_view(q);
  if (e.quote == kNone || q < e.quote || q >= e.quote_end) return line;
  return line.substr(quote_head(line));
}

// Where the sheet inside begins and ends, from line p, and what follows it.
void read_sheet(const Sheet& sheet, size_t p, Envelope* e) {
  const size_t region_end = e->quote != kNone ? e->quote_end : e->lines;
  size_t first = p;
  while (first < region_end && blank(inner_text(sheet, *e, first))) ++first;
  if (first >= region_end) return;
  e->first = first;
  const std::string line(inner_text(sheet, *e, first));
  const size_t want =
      static_cast<size_t>(kEntryLineCount) + (contains_header_marker(line.c_str()) ? 2 : 0);
  e->want = want;
  // A signature in the region, or after the quoted block.
  for (size_t q = first + kSignatureAfter; q < e->lines && e->signature == kNone; ++q) {
    if (signature_line(inner_text(sheet, *e, q))) e->signature = q;
  }
  const size_t stop = std::min(region_end, e->signature);
  e->end = std::min(stop, first + want);
  for (size_t q = e->end; q < std::min(e->lines, e->signature) && e->text_after == kNone; ++q) {
    if (!blank(inner_text(sheet, *e, q))) e->text_after = q;
  }
}

// Why the sheet inside is not taken out, or "".
std::string why_kept(const Sheet& sheet, const Envelope& e) {
  if (e.lines < sheet.line_count()) return tr("the file is longer than a mail of one sheet");
  if (e.differs != kNone) {
    return tr_format(
        "line {1} does not begin with the same quote marks as the others, so "
        "which marks belong to the sheet is not certain",
        {std::to_string(e.differs + 1)});
  }
  if (e.text_after != kNone) {
    return tr_format(
        "line {1}, after the sheet's lines, holds text, so where the sheet ends is "
        "not certain",
        {std::to_string(e.text_after + 1)});
  }
  return "";
}

// The finding of the lines above the sheet: header lines, an attribution or both.
Finding above_finding(const Sheet& sheet, const Envelope& e) {
  const size_t at = e.headers != kNone ? e.headers : e.attribution;
  const std::string attribution =
      e.attribution != kNone ? to_display(sheet.text_view(e.attribution_last)) : "";
  std::string message;
  if (e.headers != kNone && e.attribution != kNone) {
    message = tr_format(
        "the sheet stands inside a saved mail: {1} header lines (From:, "
        "Subject: and so on) and the reply's attribution line 「{2}」 stand "
        "above it, and tova reads them as the entry's first lines; keep only "
        "the sheet",
        {std::to_string(e.headers_end - e.headers), attribution});
  } else if (e.headers != kNone) {
    message = tr_format(
        "the sheet stands inside a saved mail: {1} header lines (From:, "
        "Subject: and so on) stand above it, and tova reads them as the "
        "entry's first lines; keep only the sheet",
        {std::to_string(e.headers_end - e.headers)});
  } else if (e.text_above != kNone) {
    message = tr_format("the reply's own text and its attribution line 「{1}」 stand above the "
                        "quoted sheet, and tova reads them as the entry's first lines; keep only "
                        "the sheet",
                        {attribution});
  } else {
    message = tr_format(
        "a reply's attribution line 「{1}」 stands above the sheet, and tova "
        "reads it as the entry's first line; keep only the sheet",
        {attribution});
  }
  return finding_at(sheet, std::min(at, e.text_above), 0, RuleCode::kMailHeaders, message);
}

// The findings of the mail's lines and of folds, and the sheet inside where it is taken out.
void add_findings(const Sheet& sheet, const Envelope& e, MailText* out) {
  if (e.first == kNone) return;
  const bool above = e.headers != kNone || e.attribution != kNone;
  const bool quoted = e.quote != kNone;
  // A signature after the sheet's last line is not read by tova: it is named only where it
  // stands in the place of the sheet's last lines (dropped by the mail program), and is
  // otherwise left where no quotation is taken out with it.
  const bool signed_ = e.signature != kNone && e.end - e.first < e.want;
  if (!above && !quoted && !signed_) return;
  const std::string why = why_kept(sheet, e);
  const std::string& text = sheet.bytes();
  const size_t begin = sheet.begin(e.first);
  const size_t end = sheet.next(e.end - 1);
  std::vector<Finding> found;
  if (above) {
    Finding f = above_finding(sheet, e);
    f.offset = 0;
    f.length = begin;
    found.push_back(f);
  }
  if (quoted) {
    Finding f = finding_at(
        sheet, e.quote, 0, RuleCode::kMailQuoting,
        tr_format("the sheet is quoted in a reply: its lines begin with 「{1}」, which tova "
                  "reads as part of each line's first value; remove the quote marks",
                  {to_display(e.prefix)}));
    f.offset = above ? begin : 0;
    f.length = (signed_ ? end : text.size()) - f.offset;
    for (size_t q = e.first; q < e.end; ++q) {
      f.text += inner_text(sheet, e, q);
      f.text += sheet.line_end(q);
    }
    found.push_back(f);
  }
  if (signed_) {
    Finding f = finding_at(sheet, e.signature, 0, RuleCode::kMailSignature,
                           tr("a mail signature follows the sheet from this line; it is no "
                              "part of the sheet, and where the sheet's last lines are blank "
                              "tova reads it as them; remove it"));
    f.offset = end;
    f.length = text.size() - end;
    found.push_back(f);
  }
  for (Finding& f : found) {
    f.fixable = why.empty();
    f.why_not = why;
    out->findings.push_back(f);
  }
  if (!why.empty()) {
    out->mail_above = above ? static_cast<int>(e.first) : 0;
    const size_t below = std::min(e.signature, e.text_after);
    out->mail_below = below != kNone ? static_cast<int>(below) + 1 : 0;
    return;
  }
  out->taken_out = true;
  out->sheet = with_mends(text, found);
  // The same bytes by deletions alone, which place each byte of the sheet in the text.
  auto deletion = [&](size_t offset, size_t length) {
    if (length == 0) return;
    Finding d;
    d.offset = offset;
    d.length = length;
    out->edits.push_back(d);
  };
  if (above || quoted) deletion(0, begin);
  for (size_t q = e.first; quoted && q < e.end; ++q) {
    if (q >= e.quote && q < e.quote_end) deletion(sheet.begin(q), quote_head(sheet.text_view(q)));
  }
  if (signed_ || quoted) deletion(end, text.size() - end);
}

}  // namespace

MailText mail_text(std::string_view text) {
  MailText out;
  if (text.empty()) return out;
  if (damage(text, &out)) {
    out.ends_check = true;
    return out;
  }
  const Sheet sheet{std::string(text)};
  Envelope e;
  e.lines = std::min(sheet.line_count(), kLookedAt);
  const size_t p = read_above(sheet, 0, &e);
  read_quoting(sheet, p, &e);
  read_sheet(sheet, p, &e);
  add_findings(sheet, e, &out);
  return out;
}

MailPlace::MailPlace(const MailText& mail, size_t stage) : stage_(stage) {
  if (!mail.taken_out) {
    above_ = mail.mail_above;
    below_ = mail.mail_below;
    return;
  }
  for (const Finding& f : mail.findings) quoted_ = quoted_ || f.code == RuleCode::kMailQuoting;
}

std::string MailPlace::why_not(const Finding& f, size_t stage) const {
  const bool in_mail = f.line <= above_ || (below_ > 0 && f.line >= below_);
  if (in_mail && rule_of(f.code).family == RuleFamilyCode::kLines) {
    return tr("the line belongs to the mail around the sheet, not to the sheet");
  }
  if (quoted_ && stage > stage_) {
    return tr("the sheet is first taken out of the quotation; --fix mends this after");
  }
  return "";
}

void name_folds(std::string_view file, std::vector<Finding>* findings) {
  const Sheet sheet{std::string(file)};
  const size_t lines = std::min(sheet.line_count(), kLookedAt);
  size_t longest = 0;
  for (size_t p = 0; p < lines; ++p) longest = std::max(longest, sheet.text_view(p).size());
  size_t width = 0;
  std::vector<size_t> folds;  // the findings of the lines broken at width
  for (size_t i = 0; i < findings->size(); ++i) {
    const Finding& f = (*findings)[i];
    // A split line is found at its first half, the rest of a line as an extra line after it.
    const bool split = f.code == RuleCode::kSplitLine;
    if ((!split && f.code != RuleCode::kExtraLine) || f.line < (split ? 1 : 2)) continue;
    const size_t p = static_cast<size_t>(f.line - (split ? 1 : 2));
    if (p >= lines) continue;
    const size_t n = sheet.text_view(p).size();
    size_t w = fold_width(n, longest);
    // A program may break at a width of its own: the longest line's, where two lines or more
    // broken there show it.
    if (w == 0 && n >= kShortestFold && n + 1 >= longest) w = longest;
    // A line of 78 bytes, the longest a mail may carry, is often a sheet's own: the rest of a
    // line broken there is taken for a fold only where the line structure found it split.
    if (w == 0 || (width != 0 && w != width) || (!split && w == 78)) continue;
    width = w;
    folds.push_back(i);
  }
  if (folds.empty() || (fold_width(width, width) == 0 && folds.size() < 2)) return;
  std::string where;
  size_t first = kNone;
  for (size_t i : folds) {
    const Finding& g = (*findings)[i];
    const int line = g.code == RuleCode::kSplitLine ? g.line : g.line - 1;
    where += (where.empty() ? "" : ", ") + std::to_string(line);
    first = std::min(first, static_cast<size_t>(line - 1));
  }
  Finding f = finding_at(sheet, first, 0, RuleCode::kMailFolded,
                         tr_format("a mail program broke the sheet's long lines at {1} columns "
                                   "(lines {2}): tova reads the rest of each as a line of its "
                                   "own, so the later lines are read late; what the program "
                                   "dropped at a break cannot be known, so join the lines by "
                                   "hand or ask for the sheet as an attachment",
                                   {std::to_string(width), where}));
  f.why_not = tr("what the mail program dropped where it broke a line cannot be known");
  for (size_t k = folds.size(); k-- > 0;) {
    findings->erase(findings->begin() + static_cast<std::ptrdiff_t>(folds[k]));
  }
  findings->push_back(f);
}

MailText before_decoding(std::string_view bytes) {
  MailText out;
  if (lost_on_the_way(bytes, &out.findings)) {
    out.ends_check = true;
    return out;
  }
  const Mojibake m = mojibake_of(bytes);
  if (!m.found) return out;
  out.findings.push_back(mojibake_finding(m, std::string(bytes)));
  out.ends_check = !m.exact;
  out.taken_out = m.exact;
  out.sheet = m.sjis;
  return out;
}

}  // namespace tova
