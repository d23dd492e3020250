// The mends of the values family: each value of a line read as the player meant it (digits of
// either width, blanks, tabs and full-width commas around values, missing, extra or look-alike
// quotes, thousands separators and units in the money line, brackets written with look-alikes
// or blanks inside, misspelt designation labels, sensor types in any case) and, where tova
// reads it otherwise, the sheet mended there. A double quote within a value is named by what
// stands at it: an escape, a control character, a separator, a note, or a quote inside the
// text. A look-alike bracket or quote is replaced, never kept beside the right one. One Mender
// serves a sheet; each call adds the mends of one physical line to mends().

#ifndef TOVA_CHECK_FAMILY_VALUE_MENDER_H_
#define TOVA_CHECK_FAMILY_VALUE_MENDER_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/finding.h"
#include "check/sheet.h"
#include "check/tokens.h"
#include "entry/line_layout.h"
#include "process/translation.h"

namespace tova {

// Why a closing double quote is not written for certain after a text that ends in half a
// double-byte character: tova would read the quote as the character's second byte.
inline constexpr char kQuoteTakenIn[] = N_(
    "the text ends in the first byte of a double-byte character, which would take the closing "
    "double quote into it");

class Mender {
 public:
  explicit Mender(const Sheet& sheet) : sheet_(sheet) {}

  std::vector<Finding>& mends() { return mends_; }

  // Each adds the mends of physical line p, read as the entry line of its kind.

  // Lines 2 to 58 but 49: each value by its layout, and what stands between the values.
  void values(size_t p, const LineLayout& layout);

  // Line 0: machine value and cash, "%ld,%ld". A mend only where the digits leave no doubt:
  // full-width digits, a unit behind a number, thousands separators; a decimal point or digits
  // broken by other characters are left to the check of the values.
  void money(size_t p);

  // Lines 1 and 49: a name that must stand in double quotes, or it takes the line end with it.
  void quoted_name(size_t p, bool owner);

  // Line 6: emblem 《》, kills 〔〕, draws ［］ and debt ：…Ｃ, numbers in full-width digits.
  void brackets(size_t p);

  // Line 7: five designations, each behind the last character of its label and ［.
  void designations(size_t p);

 private:
  // A designation whose label is not followed by ［: a misspelt label, or ［ written with a
  // look-alike bracket or blanks before it.
  void designation_unmarked(size_t p, const std::string& line, const ValueLayout& l);

  // A designation behind its marker at byte marker that has no ］ before the next label, or
  // closes with a look-alike of it.
  void designation_unclosed(size_t p, const std::string& line,
                            const std::vector<ValueLayout>& labels, const ValueLayout& l,
                            size_t marker);

  // A mend that replaces length bytes at byte offset of physical line p by text; uncertain
  // says why the edit may not be what was meant (empty when it is certain).
  void replace(size_t p, size_t offset, size_t length, const std::string& text, RuleCode rule,
               const std::string& message, const std::string& uncertain = "");

  // A number written with a thousands separator where the line holds one value too many: the
  // one pair of values, one to three digits and then three, that joined gives the line its
  // number of values.
  void thousands(size_t p, const LineLayout& layout);

  // A tab, a full-width comma or 、 typed after value j of line_ where a comma belongs.
  void separator_typed(size_t p, const LineLayout& layout, size_t j);

  // Blanks between value j's double quote and the comma beside it, which tova reads as a value
  // of their own where it cuts at quotes too.
  void blanks_beside_quote(size_t p, const LineLayout& layout, size_t j);

  // A value that the sheet writes without quotes, written in double quotes (once or more).
  void unquoted_value_quoted(size_t p, const LineLayout& layout, const ValueLayout& value,
                             const Token& t, const std::string& raw, const std::string& core);

  // Whether the line holds as many values as its layout without its empty ones: an empty value
  // there is a comma typed twice, which tova reads as one.
  bool doubled_comma(const LineLayout& layout) const;

  void number(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
              const std::string& raw, const std::string& core, bool interior);

  // The control characters and the \" escapes beside a quoted name's quotes (lines 1 and
  // 49): whether one was found.
  bool quoted_name_control(size_t p, const std::string& name, const std::string& what);
  bool quoted_name_escape(size_t p, const std::string& line, const std::string& name,
                          const std::string& core, bool owner, const std::string& what);
  // The other faults of a quoted name, in the order they are looked for: look-alike quotes at
  // both ends, a quote inside, a look-alike at one end, no closing quote or none at all.
  bool quoted_name_lookalikes(size_t p, const std::string& name, const std::string& core,
                              bool owner);
  void quoted_name_inner_quote(size_t p, const std::string& line, const std::string& name,
                               bool owner, const std::string& what);
  bool quoted_name_one_lookalike(size_t p, const std::string& name, const std::string& core,
                                 bool opens, bool owner);
  void quoted_name_unclosed(size_t p, const std::string& name, bool opens, bool owner);

  // A text in look-alike quotes: the marks at its ends, or nothing.
  static size_t lookalike_open(const std::string& core);

  static size_t lookalike_close(const std::string& core);

  void text_value(size_t p, const LineLayout& layout, size_t j, const Token& t,
                  const std::string& raw, const std::string& core, bool interior);

  // The steps of text_value, in the order it takes them, core standing at byte core_at of the
  // line. Look-alike quotes at both ends or at one, replaced by double quotes: whether they were.
  bool lookalike_quotes(size_t p, const LineLayout& layout, const ValueLayout& value,
                        const std::string& core, size_t core_at);
  // Control characters right inside the quotes of a quoted text inner: whether one was found.
  bool control_inside_quotes(size_t p, const LineLayout& layout, const ValueLayout& value,
                             const std::string& core, const std::string& inner, size_t core_at);
  // A double quote or a comma within the text inner: a quote within, a closing quote typed
  // behind its comma, or a comma that cuts the value.
  void quote_or_comma_inside(size_t p, const LineLayout& layout, const ValueLayout& value,
                             const std::string& core, const std::string& inner, bool opens,
                             size_t core_at);
  // The opening or closing double quote left out, or both.
  void quotes_missing(size_t p, const LineLayout& layout, const ValueLayout& value,
                      const std::string& core, const std::string& inner, bool opens, bool closes,
                      size_t core_at);

  // A double quote within a value, at byte inner_at + q of the line, inner being the value
  // without its opening quote (when opens): the finding that names what stands before or
  // after it (a backslash escape, a control character, a separator, a note, or a quote that
  // stands inside the name), or none where tova reads the line's values the same without it.
  void quote_within(size_t p, const LineLayout& layout, const ValueLayout& value,
                    const std::string& core, bool opens, const std::string& inner,
                    size_t inner_at);

  // The double quotes of a text value written as escapes, \" at either end: the mend that
  // takes the backslashes out; false where the value holds none.
  bool value_escape(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
                    const std::string& core);

  // Numbers parted by a mark other than a comma where the line holds too few values.
  bool separator_look_alike(size_t p, const LineLayout& layout);

  // Blanks right inside a quoted value's opening quote, where the report shows them.
  bool blank_inside(size_t p, const LineLayout& layout, const ValueLayout& value,
                    const std::string& core, const std::string& inner, size_t inner_at);

  // A comma typed twice before value j, where tova does not read commas in a row as one.
  bool comma_twice(size_t p, const LineLayout& layout, size_t j);

  // The closing quote of a quoted value typed behind the comma at byte comma of the line.
  void quote_behind_comma(size_t p, const LineLayout& layout, const ValueLayout& value,
                          const std::string& core, size_t comma);

  void inner_text(size_t p, const LineLayout& layout, const ValueLayout& value, const Token& t,
                  const std::string& raw, const std::string& inner, size_t inner_at);

  void sensor_type(size_t p, const Token& t, const std::string& raw, const std::string& core);

  void hidden_marker(size_t p, const Token& t, const std::string& raw, const std::string& inner);

  static bool is_money_unit(const std::string& rest);

  void lookalike(size_t p, const std::string& line, const ValueLayout& pair,
                 const std::vector<const char*>& opens, const std::vector<const char*>& closes);

  // The digits of either width that stand in text at from, after blanks, in full-width digits
  // as tova reads them; [*begin, *end) is where they stand, *half whether any is half-width.
  static std::string fullwidth_run(const std::string& text, size_t from, size_t* begin, size_t* end,
                                   bool* half);

  // The full-width number that begins at byte from: blanks before it or half-width digits.
  void digits_in(size_t p, const std::string& line, size_t from, const char* what);

  const Sheet& sheet_;
  std::vector<Finding> mends_;
  std::string line_;           // the line values() works on
  std::vector<Token> tokens_;  // and its values
  bool values_moved_ = false;  // a value of the line runs into the next, past a quote
};

}  // namespace tova

#endif  // TOVA_CHECK_FAMILY_VALUE_MENDER_H_
