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
  set_filled_name(splitter.split(lines.line(8), kQuoteComma), kNameWidth, &entry.frame_name);
  entry.frame_evade = number_of(splitter.split(nullptr, kComma));

  // Line 10: COM, two unused values, プロコマ, MD.
  set_filled_name(splitter.split(lines.line(10), kQuoteComma), kNameWidth, &entry.com_name);
  entry.com_level = number_of(splitter.split(nullptr, kComma));
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kQuoteComma);
  const std::string procom_value = text_of(splitter.split(nullptr, kQuoteComma));
  set_filled_name_zero_rule(splitter.split(nullptr, kQuoteComma), kNameWidth, &entry.md_name);
  splitter.split_field(nullptr, kComma);
  entry.md_attack = number_of(splitter.split(nullptr, kComma));
  entry.md_evade = number_of(splitter.split(nullptr, kComma));
  entry.procom_name = procom_from(procom_value);

  // Line 12: engine, held as written.
  set_text(splitter.split(lines.line(12), kQuoteComma), &entry.engine_name);

  // Line 13: additional armour and its six part values, kept as text; the last one keeps the
  // line's newline when it ends the line.
  set_text(splitter.split(lines.line(13), kQuoteComma), &entry.armor_name);
  set_text(splitter.split(nullptr, kComma), &entry.armor_head);
  set_text(splitter.split(nullptr, kComma), &entry.armor_body);
  set_text(splitter.split(nullptr, kComma), &entry.armor_right_arm);
  set_text(splitter.split(nullptr, kComma), &entry.armor_left_arm);
  set_text(splitter.split(nullptr, kComma), &entry.armor_right_leg);
  set_text(splitter.split(nullptr, kComma), &entry.armor_left_leg);

  // Line 14: sensor. The sensor types LC and WC, in double quotes, give an attack of 10.
  set_filled_name_zero_rule(splitter.split(lines.line(14), kQuoteComma), kNameWidth, &entry.sensor_name);
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kComma);
  entry.sensor_attack = number_of(splitter.split(nullptr, kComma));
  entry.sensor_evade = number_of(splitter.split(nullptr, kComma));
  const char* sensor_type = splitter.split_field(nullptr, kQuote);
  if (sensor_type != nullptr &&
      (std::strcmp(sensor_type, "LC") == 0 || std::strcmp(sensor_type, "WC") == 0)) {
    entry.sensor_attack = 10;
  }

  // Line 15: auxiliary movement.
  set_filled_name_zero_rule(splitter.split(lines.line(15), kQuoteComma), kNameWidth, &entry.aux_move_name);
  splitter.split_field(nullptr, kComma);
  entry.aux_move_attack = number_of(splitter.split(nullptr, kComma));
  entry.aux_move_evade = number_of(splitter.split(nullptr, kComma));

  // Line 16: escape device.
  set_filled_name_zero_rule(splitter.split(lines.line(16), kQuoteComma), kNameWidth,
                            &entry.escape_device_name);
  entry.escape_device_bonus = number_of(splitter.split(nullptr, kComma));

  // Line 48: reaction amplifier; the minutes are everything behind value 4.
  set_filled_name(splitter.split(lines.line(48), kQuoteComma), kAmplifierNameWidth, &entry.amplifier_name);
  set_text(splitter.split(nullptr, kComma), &entry.amplifier_pct);
  splitter.split_field(nullptr, kComma);
  splitter.split_field(nullptr, kComma);
  set_text(splitter.split(nullptr, kNewline), &entry.amplifier_minutes);

  // Line 49: the machine's name; only the double quote separates, so it may hold commas.
  set_text(splitter.split(lines.line(49), kQuote), &entry.machine_name);

  // Line 51: reaction and mobility.
  entry.reaction = number_of(splitter.split(lines.line(51), kComma));
  entry.mobility = number_of(splitter.split(nullptr, kNewline));
}

}  // namespace tova
