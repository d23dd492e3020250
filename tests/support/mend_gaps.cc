// The classes of generated cases that tova-check does not handle today: the one list of them,
// read by the generator's test and by the mend fuzz target. A class leaves the list when its
// cases pass; the test then fails with "now passes" until it does.

#include "support/sheet_generator.h"

namespace tova {
namespace generator {

const std::vector<KnownGap>& known_gaps() {
  static const std::vector<KnownGap> gaps = {
  };
  return gaps;
}

}  // namespace generator
}  // namespace tova
