#include "entry/machine_lines.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "entry/entry_format.h"
#include "entry/field_value.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

namespace {

// プロコマ from value 5 of line 10, which joins two texts with "／": the text behind the
// first "／" that counts, further "／" included; a single space when the value begins with
// the digit 0; empty when nothing follows a "／". A "／" counts when it is a whole character
// behind some other text: those at the value's start are skipped. The value is read in place,
// a character a step, so no copy of it is made to end it in NUL.
void set_procom_name(std::string_view value, std::string* procom_name) {
  if (names_no_item(value)) {
    procom_name->assign(" ");
    return;
  }
  using Byte = unsigned char;
  uint16_t separator;  // "／" as two bytes, compared at once
  std::memcpy(&separator, SJIS_PROCOM_SEPARATOR, 2);
  auto separator_at = [separator](const Byte* p) {
    uint16_t pair;
    std::memcpy(&pair, p, 2);
    return pair == separator;
  };
  const Byte* p = reinterpret_cast<const Byte*>(value.data());
  const Byte* const end = p + value.size();
  while (end - p >= 2 && separator_at(p)) p += 2;
  while (end - p >= 2 && !separator_at(p)) p += 1 + static_cast<int>(is_lead_byte(*p));
  // Here a "／" is at p, or one byte or none is left: then nothing follows a "／".
  const size_t rest = end - p >= 2 ? static_cast<size_t>(end - p - 2) : 0;
  if (rest == 0 || (rest == 1 && is_lead_byte(end[-1]))) {
    procom_name->clear();  // a lone first byte is no text
    return;
  }
  set_text(std::string_view(reinterpret_cast<const char*>(end - rest), rest), procom_name);
}

}  // namespace

void parse_machine_lines(LineTable& lines, EntryRecord& entry) {
  FieldSplitter splitter;
  // The names and numbers are read from the line table, which has room behind each slot:
  // names are copied whole, short numbers taken from one load.
  const LineRoom room(lines.lines[0], sizeof lines.lines);

  // Line 8: frame.
  set_filled_name(splitter.first_with_room(lines.line(kFrameLine), kQuoteCommaSet), kNameWidth,
                  &entry.frame_name, entry.whole_if_kept(&entry.frame_whole), room);
  entry.frame_evade = splitter.next_number16(kCommaSet);

  // Line 10: COM, two unused values, プロコマ, MD.
  set_filled_name(splitter.first_with_room(lines.line(kComLine), kQuoteCommaSet), kNameWidth, &entry.com_name,
                  entry.whole_if_kept(&entry.com_whole), room);
  entry.com_level = splitter.next_number16(kCommaSet);
  splitter.next(kCommaSet);
  splitter.next(kQuoteCommaSet);
  const std::string_view procom_value = splitter.next(kQuoteCommaSet);
  set_filled_name_zero_rule(splitter.next(kQuoteCommaSet), kNameWidth, &entry.md_name,
                            entry.whole_if_kept(&entry.md_whole), room);
  splitter.next(kCommaSet);
  entry.md_attack = splitter.next_number16(kCommaSet);
  entry.md_evade = splitter.next_number16(kCommaSet);
  set_procom_name(procom_value, &entry.procom_name);

  // Line 12: engine, held as written.
  set_text(splitter.first_with_room(lines.line(kEngineLine), kQuoteCommaSet), &entry.engine_name);

  // Line 13: additional armour and its six part values, kept as text; the last one keeps the
  // line's newline when it ends the line.
  set_text(splitter.first_with_room(lines.line(kArmourLine), kQuoteCommaSet), &entry.armor_name);
  set_text(splitter.next(kCommaSet), &entry.armor_head);
  set_text(splitter.next(kCommaSet), &entry.armor_body);
  set_text(splitter.next(kCommaSet), &entry.armor_right_arm);
  set_text(splitter.next(kCommaSet), &entry.armor_left_arm);
  set_text(splitter.next(kCommaSet), &entry.armor_right_leg);
  set_text(splitter.next(kCommaSet), &entry.armor_left_leg);

  // Line 14: sensor. The sensor types LC and WC, in double quotes, give an attack of 10.
  set_filled_name_zero_rule(splitter.first_with_room(lines.line(kSensorLine), kQuoteCommaSet), kNameWidth,
                            &entry.sensor_name, entry.whole_if_kept(&entry.sensor_whole), room);
  splitter.next(kCommaSet);
  splitter.next(kCommaSet);
  entry.sensor_attack = splitter.next_number16(kCommaSet);
  entry.sensor_evade = splitter.next_number16(kCommaSet);
  const std::string_view sensor_type = splitter.next(kQuoteSet);
  if (sensor_type == "LC" || sensor_type == "WC") entry.sensor_attack = 10;

  // Line 15: auxiliary movement.
  set_filled_name_zero_rule(splitter.first_with_room(lines.line(kAuxMoveLine), kQuoteCommaSet), kNameWidth,
                            &entry.aux_move_name, entry.whole_if_kept(&entry.aux_move_whole), room);
  splitter.next(kCommaSet);
  entry.aux_move_attack = splitter.next_number16(kCommaSet);
  entry.aux_move_evade = splitter.next_number16(kCommaSet);

  // Line 16: escape device.
  set_filled_name_zero_rule(splitter.first_with_room(lines.line(kEscapeDeviceLine), kQuoteCommaSet),
                            kNameWidth, &entry.escape_device_name,
                            entry.whole_if_kept(&entry.escape_device_whole), room);
  entry.escape_device_bonus = splitter.next_number16(kCommaSet);

  // Line 48: reaction amplifier; the minutes are everything behind value 4.
  set_filled_name(splitter.first_with_room(lines.line(kAmplifierLine), kQuoteCommaSet), kAmplifierNameWidth,
                  &entry.amplifier_name, entry.whole_if_kept(&entry.amplifier_whole), room);
  set_text(splitter.next(kCommaSet), &entry.amplifier_pct);
  splitter.next(kCommaSet);
  splitter.next(kCommaSet);
  set_text(splitter.next(kNewlineSet), &entry.amplifier_minutes);

  // Line 49: the machine's name; only the double quote separates, so it may hold commas.
  set_text(splitter.first_with_room(lines.line(kMachineNameLine), kQuoteSet), &entry.machine_name);

  // Line 51: reaction and mobility.
  splitter.start_with_room(lines.line(kReactionLine));
  entry.reaction = splitter.next_number16(kCommaSet);
  entry.mobility = splitter.next_number16(kNewlineSet);
}

}  // namespace tova
