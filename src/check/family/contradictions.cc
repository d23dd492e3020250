#include "check/family/contradictions.h"

#include <cstring>
#include <string>

#include "check/line_memo.h"
#include "check/terms.h"
#include "check/tokens.h"
#include "check/value_text.h"
#include "entry/entry_file.h"
#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"
#include "text/decimal.h"

namespace tova {

namespace {

class Contradictions {
 public:
  Contradictions(CheckSession& session, const Sheet& sheet, const std::vector<int>& physical)
      : session_(session),
        sheet_(sheet),
        physical_(physical),
        never_(tr("the sheet says so; only the game master knows what was meant")),
        lines_(kEntryLineCount),
        line_tokens_(kEntryLineCount),
        cut_(kEntryLineCount, false) {}

  std::vector<Finding> found(const EntryRecord& entry) {
    values();
    stance();
    record(entry);
    return std::move(found_);
  }

 private:
  bool token_at(int entry_line, size_t j, std::string* core, size_t* column);
  bool token_at(const ValuePlace& place, std::string* core, size_t* column) {
    return token_at(place.line, place.index, core, column);
  }
  void values();
  // The stance split: 防御, 移動 and 静止 in percent.
  void stance();
  // The record: wins, draws and battles.
  void record(const EntryRecord& entry);

  CheckSession& session_;
  const Sheet& sheet_;
  const std::vector<int>& physical_;
  const std::string never_;
  std::vector<Finding> found_;
  std::vector<std::string> lines_;
  std::vector<std::vector<Token>> line_tokens_;
  std::vector<bool> cut_;
};

// The value j of entry line entry_line as the player wrote it, without blanks, and its
// column: false when the line is not read whole or the value is empty. Each line is cut once.
bool Contradictions::token_at(int entry_line, size_t j, std::string* core, size_t* column) {
  const int pl = physical_[static_cast<size_t>(entry_line)];
  if (pl < 0) return false;
  if (!cut_[entry_line]) {
    lines_[entry_line] = sheet_.text(static_cast<size_t>(pl));
    line_tokens_[entry_line] = tokens_of(lines_[entry_line]);
    cut_[entry_line] = true;
  }
  const std::string& line = lines_[entry_line];
  const std::vector<Token>& tokens = line_tokens_[entry_line];
  if (j >= tokens.size()) return false;
  const std::string raw = line.substr(tokens[j].begin, tokens[j].end - tokens[j].begin);
  *core = trimmed(raw);
  *column = tokens[j].begin + raw.find(*core);
  return !core->empty();
}

// Negative figures where the format has none and values longer than it allows, line by line.
void Contradictions::values() {
  for (const LineLayout& layout : line_layouts()) {
    if (layout.reading != LineReading::kValues) continue;
    auto make = [&](size_t p) {
      std::vector<LineNote> notes;
      for (size_t j = 0; j < layout.values.size(); ++j) {
        const ValueLayout& value = layout.values[j];
        if (!value.read || value.kind != ValueKind::kDecimal) continue;
        std::string core;
        size_t column = 0;
        if (!token_at(layout.line, j, &core, &column) || !is_decimal_kind(core)) continue;
        if (!value.negative && core[0] == '-' && read_decimal16(core.c_str()) != 0) {
          notes.push_back({note(sheet_, p, column, RuleCode::kNegativeValue,
                                tr_format("{1} on the {2} is negative ({3}), which the game does "
                                          "not know",
                                          {term(value.label), term(layout.role), core}),
                                never_),
                           sheet_.begin(p), sheet_.begin(p)});
        } else if (value.capacity > 0 && static_cast<int>(core.size()) > value.capacity) {
          notes.push_back(
              {note(sheet_, p, column, RuleCode::kBeyondFormat,
                    tr_format("{1} on the {2} 「{3}」 is longer than the {4} characters "
                              "the format allows; tova prints it as it stands",
                              {term(value.label), term(layout.role), core,
                               std::to_string(value.capacity)}),
                    never_),
               sheet_.begin(p), sheet_.begin(p)});
        }
      }
      return notes;
    };
    session_.line_memo().each_note('c', layout.line, sheet_, physical_, make,
                                   [&](LineNote&& n) { found_.push_back(std::move(n.finding)); });
  }
}

void Contradictions::stance() {
  static const ValuePlace kDefence = value_place("防御");
  static const ValuePlace kMoving = value_place("移動");
  static const ValuePlace kStill = value_place("静止");
  std::string a, b, c;
  size_t column = 0;
  size_t unused = 0;
  if (token_at(kDefence, &a, &column) && token_at(kMoving, &b, &unused) &&
      token_at(kStill, &c, &unused) && is_decimal_kind(a) && is_decimal_kind(b) &&
      is_decimal_kind(c)) {
    const int sum =
        read_decimal16(a.c_str()) + read_decimal16(b.c_str()) + read_decimal16(c.c_str());
    if (sum != 100) {
      found_.push_back(note(sheet_, static_cast<size_t>(physical_[kDefence.line]), column,
                            RuleCode::kStanceSum,
                            tr_format("the stance split {1} + {2} + {3} adds up to {4}, not 100",
                                      {a, b, c, std::to_string(sum)}),
                            never_));
    }
  }
}

void Contradictions::record(const EntryRecord& entry) {
  static const ValuePlace kWins = value_place("wins");
  static const ValuePlace kDraws = value_place("draws");
  if (physical_[kWins.line] >= 0) {
    std::string wins;
    size_t column = 0;
    if (token_at(kWins, &wins, &column) && is_decimal_kind(wins)) {
      const long battles = entry.battles;
      const long draws = entry.draws;
      const size_t p = static_cast<size_t>(physical_[kWins.line]);
      if (entry.wins > battles) {
        found_.push_back(note(sheet_, p, column, RuleCode::kWinsAboveBattles,
                              tr_format("the pilot has {1} wins in {2} battles",
                                        {std::to_string(entry.wins), std::to_string(battles)}),
                              never_));
      } else if (entry.wins + draws > battles) {
        // At the draws, which the wins alone do not exceed.
        size_t at_line = p;
        if (physical_[kDraws.line] >= 0) {
          at_line = static_cast<size_t>(physical_[kDraws.line]);
          const std::string text = sheet_.text(at_line);
          const size_t open = find_char(text, kDraws.value->open);
          column = open == std::string::npos ? 0 : open + std::strlen(kDraws.value->open);
        }
        found_.push_back(note(
            sheet_, at_line, column, RuleCode::kRecordAboveBattles,
            tr_format("the pilot has {1} wins and {2} draws in {3} battles",
                      {std::to_string(entry.wins), std::to_string(draws), std::to_string(battles)}),
            never_));
      }
    }
  }
}

}  // namespace

std::vector<Finding> contradictions(CheckSession& session, const Sheet& sheet,
                                    const std::vector<int>& physical, const EntryRecord& entry) {
  return Contradictions(session, sheet, physical).found(entry);
}

}  // namespace tova
