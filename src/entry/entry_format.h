// Rules of the entry format that more than one part of the program relies on: where the
// lines and the weapon slots stand and how an entry marks an item it does not have.

#ifndef TOVA_ENTRY_ENTRY_FORMAT_H_
#define TOVA_ENTRY_ENTRY_FORMAT_H_

#include <string>
#include <string_view>

namespace tova {

// The entry lines that tova reads, by what they hold; the line layout describes each.
constexpr int kMoneyLine = 0;
constexpr int kOwnerLine = 1;
constexpr int kPilotLine = 4;
constexpr int kEmblemLine = 6;
constexpr int kDesignationLine = 7;
constexpr int kFrameLine = 8;
constexpr int kComLine = 10;
constexpr int kEngineLine = 12;
constexpr int kArmourLine = 13;
constexpr int kSensorLine = 14;
constexpr int kAuxMoveLine = 15;
constexpr int kEscapeDeviceLine = 16;
constexpr int kStanceLine = 46;
constexpr int kTrLine = 47;
constexpr int kAmplifierLine = 48;
constexpr int kMachineNameLine = 49;
constexpr int kReactionLine = 51;
constexpr int kMechanicLine = 58;

// An entry has six weapon slots of four lines each, numbered 1 to 6.
constexpr int kWeaponSlotCount = 6;
constexpr int kWeaponSlotLines = 4;

// The first of the four lines of weapon slot k (1 to 6): line 17 for slot 1, line 37 for
// slot 6.
constexpr int weapon_slot_first_line(int k) { return 13 + kWeaponSlotLines * k; }

// The widths, in bytes, to which the parsers cut or fill the names: the owner, pilot,
// mechanic, frame, COM, MD, sensor, auxiliary movement and escape device names; the
// amplifier; a weapon's name and attribute; the roster's owner and pilot columns.
constexpr int kNameWidth = 24;
constexpr int kAmplifierNameWidth = 16;
constexpr int kWeaponNameWidth = 30;
constexpr int kAttributeWidth = 18;
constexpr int kRosterOwnerWidth = 14;
constexpr int kRosterPilotWidth = 16;

// The windows of line 7: the bytes behind a designation's marker in which its value is read.
constexpr int kAppearWindow = 20;
constexpr int kDesignationWindow = 45;

// A name that begins with the ASCII digit 0 stands for no such item: an empty weapon slot,
// no additional armour, no reaction amplifier.
// A null text names nothing either way.
inline bool names_no_item(const char* name) { return name != nullptr && name[0] == '0'; }
inline bool names_no_item(const std::string& name) { return names_no_item(name.c_str()); }
inline bool names_no_item(std::string_view name) { return !name.empty() && name[0] == '0'; }

}  // namespace tova

#endif  // TOVA_ENTRY_ENTRY_FORMAT_H_
