#include "check/terms.h"

#include <string_view>

#include "entry/entry_format.h"
#include "entry/line_layout.h"
#include "process/translation.h"

namespace tova {

std::string term(const std::string& english) {
  // The roles and labels of the line layouts are marked for the catalog where the layouts
  // define them, and so are the other names the checks give term(). A weapon slot's line is
  // named by its role with the slot's number: "weapon slot {1} (first line)".
  const std::string_view first(kSlotLineRoles[0]);
  const std::string_view head = first.substr(0, first.find("{1}"));
  if (english.compare(0, head.size(), head) == 0) {
    const size_t digits = english.find_first_not_of("0123456789", head.size());
    const std::string number = english.substr(head.size(), digits - head.size());
    for (int i = 0; i < kWeaponSlotLines && !number.empty(); ++i) {
      if (substitute(kSlotLineRoles[i], {number}) == english) {
        return tr_format(kSlotLineRoles[i], {number});
      }
    }
  }
  return tr(english.c_str());
}

}  // namespace tova
