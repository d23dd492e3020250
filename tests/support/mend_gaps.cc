// The classes of generated cases that tova-check does not handle today: the one list of them,
// read by the generator's test and by the mend fuzz target. A class leaves the list when its
// cases pass; the test then fails with "now passes" until it does.

#include "support/sheet_generator.h"

namespace tova {
namespace generator {

const std::vector<KnownGap>& known_gaps() {
  static const std::vector<KnownGap> gaps = {
      {"line-folded", true, false, 2288,
       "the emblem line folded after its emblem, above an empty designation line: the blank "
       "line is removed, so the emblem's second half is read as the designations (an empty "
       "designation line fits no shape, so joining the halves costs more)"},
      {"harmless-comma-doubled", false, true, 4,
       "1,,1,2 (commas in a row are one to tova) is reported, some as a thousands separator "
       "elsewhere on the line (8,700)"},
      {"harmless-zero-written", false, true, 2,
       "a 0 written +0, - or ー (which tova reads as 0) is reported as longer than the format "
       "allows or as not a plain number"},
      {"harmless-quote-misplaced", false, true, 2,
       "\"小型エンジン,\"190 (a closing quote behind its comma, read as written) is reported as "
       "a comma inside the quotes"},
  };
  return gaps;
}

}  // namespace generator
}  // namespace tova
