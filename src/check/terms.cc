#include "check/terms.h"

#include <string_view>
#include <unordered_set>

#include "process/translation.h"

namespace tova {

namespace {

// Every role and label of the line layouts (entry/line_layout.cc) and the other names the
// messages use; the values named in Japanese on the sheet (装備, 破壊, ...) need none. The
// labels of the weapon table that the report itself writes in Latin letters (Att, Credit, ...)
// are named as the report names them.
const char* const kTerms[] = {
    // Lines.
    N_("money line"), N_("owner line"), N_("emblem line"), N_("designation line"),
    N_("line that tova does not read"), N_("pilot line"), N_("frame line"), N_("COM line"),
    N_("engine line"), N_("armour line"), N_("sensor line"), N_("auxiliary movement line"),
    N_("escape device line"), N_("stance line"), N_("TR line"), N_("amplifier line"),
    N_("machine name line"), N_("reaction line"), N_("mechanic line"),
    // Values.
    N_("machine value"), N_("cash"), N_("a value"), N_("value 1"), N_("value 2"), N_("value 3"),
    N_("value 4"), N_("value 7"),
    N_("pilot name"), N_("attack modifier"), N_("evasion modifier"), N_("escape modifier"),
    N_("wins"), N_("battles"), N_("machines destroyed"), N_("frame"), N_("frame evasion"),
    N_("COM"), N_("COM level"), N_("MD"), N_("MD attack"), N_("MD evasion"), N_("engine"),
    N_("armour"), N_("head"), N_("body"), N_("right arm"), N_("left arm"), N_("right leg"),
    N_("left leg"), N_("sensor"), N_("sensor attack"), N_("sensor evasion"), N_("sensor type"),
    N_("auxiliary movement"), N_("its attack"), N_("its evasion"), N_("escape device"),
    N_("bonus"), N_("weapon name"), N_("attribute"), N_("attack"), N_("simultaneous"),
    N_("hit value 1"), N_("hit value 2"), N_("hit value 3"), N_("hit value 4"),
    N_("hit value 5"), N_("hit value 6"), N_("hit value 7"), N_("hit value 8"),
    N_("hit value 9"), N_("power 1"), N_("power 2"), N_("power 3"), N_("power 4"),
    N_("power 5"), N_("power 6"), N_("power 7"), N_("power 8"), N_("power 9"),
    N_("Att"), N_("Eva"), N_("Mov"), N_("AP"), N_("BC"), N_("Credit"), N_("Com"), N_("Sns"),
    N_("guard value"), N_("hit bonus flag"), N_("TR of slot 1"), N_("TR of slot 2"),
    N_("TR of slot 3"), N_("TR of slot 4"), N_("TR of slot 5"), N_("TR of slot 6"),
    N_("amplifier"), N_("percentage"), N_("minutes"), N_("machine name"), N_("reaction"),
    N_("mobility"), N_("mechanic"),
    // Line 6 and line 7.
    N_("emblem"), N_("kills"), N_("draws"), N_("debt"), N_("appearance position"),
    N_("enemy designation"), N_("alliance designation"), N_("friend designation"),
    N_("team designation"),
    // Names that may be cut, and where.
    N_("the owner"), N_("the pilot"), N_("the frame"), N_("the COM"), N_("the sensor"),
    N_("the auxiliary movement device"), N_("the escape device"), N_("the amplifier"),
    N_("the sheet"), N_("the roster"), N_("the table"), N_("owner"),
};

// The roles of the weapon slots' lines: "weapon slot K (first line)" and so on.
const char* const kSlotLines[][2] = {
    {" (first line)", N_("weapon slot {1} (first line)")},
    {" (second line)", N_("weapon slot {1} (second line)")},
    {" (third line)", N_("weapon slot {1} (third line)")},
    {" (fourth line)", N_("weapon slot {1} (fourth line)")},
};

}  // namespace

std::string term(const std::string& english) {
  // Every value of every line asks for its name, so the names are found by hashing rather than
  // by comparing with each in turn; the set holds views of kTerms, which tr() is given back.
  static const std::unordered_set<std::string_view> known(std::begin(kTerms), std::end(kTerms));
  const auto found = known.find(english);
  if (found != known.end()) return tr(found->data());
  const std::string slot = "weapon slot ";
  if (english.compare(0, slot.size(), slot) == 0) {
    const size_t digits = english.find_first_not_of("0123456789", slot.size());
    const std::string number = english.substr(slot.size(), digits - slot.size());
    const std::string rest = digits == std::string::npos ? "" : english.substr(digits);
    for (const auto& [suffix, role] : kSlotLines) {
      if (!number.empty() && rest == suffix) return tr_format(role, {number});
    }
  }
  return english;
}

}  // namespace tova
