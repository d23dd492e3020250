#include "entry/pilot_lines.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"
#include "text/sjis_string.h"

namespace tova {

namespace {

// Line 6's four bracketed values (the emblem, the kills, the draws, the debt), found in one
// walk over the line, a character a step, instead of one walk from the line's start for each.
// Each bracket follows the two splits of bracketed: openers at the very start of the line are
// skipped; the first opener after some other character opens the value; closers right behind
// it are skipped, and the value runs to the next closer or to the line's end (a lone first
// byte there belongs to it, but is no value by itself). Every bracket is one double-byte
// character, so a character is compared with each as one code.
class BracketWalk {
 public:
  static constexpr int kCount = 4;

  // Whether every opener and closer is one double-byte character (else bracketed reads them).
  static bool fits(const char* const (&texts)[2 * kCount]) {
    for (const char* text : texts) {
      if (!is_lead_byte(static_cast<unsigned char>(text[0])) || text[1] == 0 || text[2] != 0) {
        return false;
      }
    }
    return true;
  }

  explicit BracketWalk(const char* const (&texts)[2 * kCount]) {
    for (int k = 0; k < kCount; ++k) {
      open_[k] = code(texts[2 * k]);
      close_[k] = code(texts[2 * k + 1]);
    }
  }

  // Walks line and sets values to the four brackets' values, in the order given. Each step
  // moves every bracket on by a table, without a branch on its state.
  void read(const char* line, std::string_view (&values)[kCount]) const {
    using Byte = unsigned char;
    uint8_t state[kCount] = {kLeading, kLeading, kLeading, kLeading};
    const Byte* start[kCount] = {};
    const Byte* end[kCount] = {};
    const Byte* p = reinterpret_cast<const Byte*>(line);
    while (*p != 0 && (state[0] & state[1] & state[2] & state[3]) != kDone) {
      const bool pair = is_lead_byte(*p) & (p[1] != 0);  // p[1] is there: *p is no NUL
      const unsigned c = pair ? static_cast<unsigned>(p[0]) << 8 | p[1] : p[0];
      for (int k = 0; k < kCount; ++k) {
        const Step& step = kSteps[state[k]][c == open_[k]][c == close_[k]];
        start[k] = step.starts ? p : start[k];
        end[k] = step.ends ? p : end[k];
        state[k] = step.next;
      }
      p += pair ? 2 : 1;
    }
    for (int k = 0; k < kCount; ++k) {
      values[k] = std::string_view();
      if (state[k] == kDone) {
        values[k] = view(start[k], end[k]);
      } else if (state[k] == kValue && !(p == start[k] + 1 && is_lead_byte(*start[k]))) {
        values[k] = view(start[k], p);  // the line's end closes it; a lone first byte is none
      }
    }
  }

 private:
  // A bracket's state; kDone has a bit that no other state has.
  enum State : uint8_t { kLeading, kBefore, kClosers, kValue, kDone = 4 };
  struct Step {
    uint8_t next;
    bool starts;  // the value starts at this character
    bool ends;    // the value ends before this character
  };
  // The step from each state, for a character that is or is not the opener, the closer.
  static constexpr Step kSteps[kDone + 1][2][2] = {
      {{{kBefore, false, false}, {kBefore, false, false}},  // kLeading: openers skipped
       {{kLeading, false, false}, {kLeading, false, false}}},
      {{{kBefore, false, false}, {kBefore, false, false}},  // kBefore: up to an opener
       {{kClosers, false, false}, {kClosers, false, false}}},
      {{{kValue, true, false}, {kClosers, false, false}},  // kClosers: closers skipped
       {{kValue, true, false}, {kClosers, false, false}}},
      {{{kValue, false, false}, {kDone, false, true}},  // kValue: up to a closer
       {{kValue, false, false}, {kDone, false, true}}},
      {{{kDone, false, false}, {kDone, false, false}},
       {{kDone, false, false}, {kDone, false, false}}},
  };

  static unsigned code(const char* text) {
    return static_cast<unsigned>(static_cast<unsigned char>(text[0])) << 8 |
           static_cast<unsigned char>(text[1]);
  }
  static std::string_view view(const unsigned char* from, const unsigned char* to) {
    return std::string_view(reinterpret_cast<const char*>(from), static_cast<size_t>(to - from));
  }

  unsigned open_[kCount];
  unsigned close_[kCount];
};

constexpr const char* kBracketTexts[2 * BracketWalk::kCount] = {
    SJIS_EMBLEM_OPEN, SJIS_EMBLEM_CLOSE, SJIS_KILLS_OPEN, SJIS_KILLS_CLOSE,
    SJIS_DRAWS_OPEN,  SJIS_DRAWS_CLOSE,  SJIS_DEBT_OPEN,  SJIS_DEBT_CLOSE};

}  // namespace

void parse_pilot_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  // The names are read from the line table, which has room behind each of them.
  const LineRoom room(lines.lines[0], sizeof lines.lines);

  // Line 0: machine value and cash; a number that is not there is 0.
  entry.machine_value = 0;
  entry.cash = 0;
  scan_money_line(lines.line(kMoneyLine), &entry.machine_value, &entry.cash);

  // Line 1: the owner's name runs up to a double quote or an opening parenthesis, so a
  // reading in parentheses behind the name is left out.
  set_cut_name(splitter.first(lines.line(kOwnerLine), kQuoteParenSet), kNameWidth,
               &entry.owner_name, entry.whole_if_kept(&entry.owner_whole), room);

  // Line 4: name, two unused values, then the modifiers and the record.
  set_cut_name(splitter.first(lines.line(kPilotLine), kQuoteCommaSet), kNameWidth,
               &entry.pilot_name, entry.whole_if_kept(&entry.pilot_whole), room);
  splitter.next(kQuoteCommaSet);
  splitter.next(kQuoteCommaSet);
  entry.attack_mod = splitter.next_number16(kCommaSet);
  entry.evade_mod = splitter.next_number16(kCommaSet);
  entry.escape_mod = splitter.next_number16(kCommaSet);
  entry.wins = splitter.next_number16(kCommaSet);
  entry.battles = splitter.next_number16(kCommaSet);
  entry.destroyed = splitter.next_number16(kNewlineSet);

  // Line 6: four lookups, each from the start of the whole line.
  const char* line6 = lines.line(kEmblemLine);
  std::string_view values[BracketWalk::kCount];
  static const bool walk_fits = BracketWalk::fits(kBracketTexts);
  static const BracketWalk walk(kBracketTexts);
  if (walk_fits) {
    walk.read(line6, values);
  } else {
    values[0] = bracketed(line6, kEmblemOpen, kEmblemClose);
    values[1] = bracketed(line6, kKillsOpen, kKillsClose);
    values[2] = bracketed(line6, kDrawsOpen, kDrawsClose);
    values[3] = bracketed(line6, kDebtOpen, kDebtClose);
  }
  set_text(values[0].substr(0, 2), &entry.emblem);  // the first two bytes, character or not
  entry.kills = fullwidth_atoi(values[1]);
  entry.draws = fullwidth_atoi(values[2]);
  entry.debt = fullwidth_atoi(values[3]);

  // Line 58: an unused value, the mechanic's name and the ＭＴＬ figure.
  splitter.first(lines.line(kMechanicLine), kQuoteCommaSet);
  set_cut_name(splitter.next(kQuoteCommaSet), kNameWidth, &entry.mechanic_name,
               entry.whole_if_kept(&entry.mechanic_whole), room);
  entry.mtl = splitter.next_number16(kQuoteCommaSet);
}

}  // namespace tova
