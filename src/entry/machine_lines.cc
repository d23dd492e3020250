#include "entry/machine_lines.h"

#include <cstring>
#include <string>

#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// プロコマ from value 5 of line 10, which joins two texts with "／": the text behind the
// first "／" that counts, further "／" included; a single space when the value begins with
// the digit 0; empty when nothing follows a "／".
std::string procom_from(std::string value) {
  FieldSplitter splitter;
  splitter.split_field(&value[0], SJIS_PROCOM_SEPARATOR);
  if (names_no_item(value)) return " ";
  return text_of(splitter.split_field(nullptr, kRestOfLine));
}

}  // namespace

void parse_machine_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;

  // Line 8: frame.
  entry.frame_name = filled_name(splitter.split_field(lines.line(8), kQuoteComma), 24);
  entry.frame_evade = number_of(splitter.split_field(nullptr, kComma));

  // Line 10: COM, two unused values, プロコマ, MD.
  entry.com_name = filled_name(splitter.split_field(lines.line(10), kQuoteComma), 24);
  entry.com_level = number_of(splitter.split_field(nullptr, kComma));
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kQuoteComma);
  const std::string procom_value = text_of(splitter.split_field(nullptr, kQuoteComma));
  entry.md_name = filled_name_zero_rule(splitter.split_field(nullptr, kQuoteComma), 24);
  splitter.split_field(nullptr, kComma);
  entry.md_attack = number_of(splitter.split_field(nullptr, kComma));
  entry.md_evade = number_of(splitter.split_field(nullptr, kComma));
  entry.procom_name = procom_from(procom_value);

  // Line 12: engine, held as written.
  entry.engine_name = text_of(splitter.split_field(lines.line(12), kQuoteComma));

  // Line 13: additional armour and its six part values, kept as text; the last one keeps the
  // line's newline when it ends the line.
  entry.armor_name = text_of(splitter.split_field(lines.line(13), kQuoteComma));
  entry.armor_head = text_of(splitter.split_field(nullptr, kComma));
  entry.armor_body = text_of(splitter.split_field(nullptr, kComma));
  entry.armor_right_arm = text_of(splitter.split_field(nullptr, kComma));
  entry.armor_left_arm = text_of(splitter.split_field(nullptr, kComma));
  entry.armor_right_leg = text_of(splitter.split_field(nullptr, kComma));
  entry.armor_left_leg = text_of(splitter.split_field(nullptr, kComma));

  // Line 14: sensor. The sensor types LC and WC, in double quotes, give an attack of 10.
  entry.sensor_name = filled_name_zero_rule(splitter.split_field(lines.line(14), kQuoteComma), 24);
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kComma);
  entry.sensor_attack = number_of(splitter.split_field(nullptr, kComma));
  entry.sensor_evade = number_of(splitter.split_field(nullptr, kComma));
  const char* sensor_type = splitter.split_field(nullptr, kQuote);
  if (sensor_type != nullptr &&
      (std::strcmp(sensor_type, "LC") == 0 || std::strcmp(sensor_type, "WC") == 0)) {
    entry.sensor_attack = 10;
  }

  // Line 15: auxiliary movement.
  entry.aux_move_name =
      filled_name_zero_rule(splitter.split_field(lines.line(15), kQuoteComma), 24);
  splitter.split_field(nullptr, kComma);
  entry.aux_move_attack = number_of(splitter.split_field(nullptr, kComma));
  entry.aux_move_evade = number_of(splitter.split_field(nullptr, kComma));

  // Line 16: escape device.
  entry.escape_device_name =
      filled_name_zero_rule(splitter.split_field(lines.line(16), kQuoteComma), 24);
  entry.escape_device_bonus = number_of(splitter.split_field(nullptr, kComma));

  // Line 48: reaction amplifier; the minutes are everything behind value 4.
  entry.amplifier_name = filled_name(splitter.split_field(lines.line(48), kQuoteComma), 16);
  entry.amplifier_pct = text_of(splitter.split_field(nullptr, kComma));
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kComma);
  entry.amplifier_minutes = text_of(splitter.split_field(nullptr, kNewline));

  // Line 49: the machine's name; only the double quote separates, so it may hold commas.
  entry.machine_name = text_of(splitter.split_field(lines.line(49), kQuote));

  // Line 51: reaction and mobility.
  entry.reaction = number_of(splitter.split_field(lines.line(51), kComma));
  entry.mobility = number_of(splitter.split_field(nullptr, kNewline));
}

}  // namespace tova
