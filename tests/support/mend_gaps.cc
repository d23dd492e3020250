// The classes of generated cases that tova-check does not handle today: the one list of them,
// read by the generator's test and by the mend fuzz target. A class leaves the list when its
// cases pass; the test then fails with "now passes" until it does.

#include "support/sheet_generator.h"

namespace tova {
namespace generator {

const std::vector<KnownGap>& known_gaps() {
  static const std::vector<KnownGap> gaps = {
      {"slot-lines-shuffled", true, false, 7,
       "a slot's last three lines in another order are exchanged into a third order: the "
       "slot's powers, guard and figures are read from the wrong lines"},
      {"harmless-pasted-twice", false, true, 1,
       "a sheet pasted twice is reported, though tova reads only its first 59 lines"},
  };
  return gaps;
}

}  // namespace generator
}  // namespace tova
