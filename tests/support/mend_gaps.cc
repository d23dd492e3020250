// The classes of generated cases that tova-check does not handle today: the one list of them,
// read by the generator's test and by the mend fuzz target. A class leaves the list when its
// cases pass; the test then fails with "now passes" until it does.

#include "support/sheet_generator.h"

namespace tova {
namespace generator {

const std::vector<KnownGap>& known_gaps() {
  static const std::vector<KnownGap> gaps = {
      {"line-folded", true, false, 2,
       "a machine name folded in two (\"疾 / 風\") is closed where it broke and its second "
       "half left as a line: every later line stays one line late (the name cut, mechanic, "
       "MTL, reaction and mobility lost)"},
      {"lines-joined", true, false, 9,
       "two lines joined (\"予備\"\"ツインエンジン\",150) get an empty line inserted instead "
       "of being split again: the engine is read from the joined line as 予備"},
      {"lines-swapped", true, false, 10,
       "two lines exchanged get an empty line inserted or the pilot's name quoted on the "
       "wrong line (\"第４期参戦\"): the pilot and the battle record stay lost"},
      {"blank-lost", true, false, 2288,
       "a sheet without designations that lost its empty line 8 gets an empty line put "
       "after the frame line instead: the frame is read from line 8 and its evasion is lost"},
      {"harmless-pasted-twice", false, true, 1,
       "a sheet pasted twice is reported, though tova reads only its first 59 lines"},
      {"harmless-comma-doubled", false, true, 4,
       "1,,1,2 (commas in a row are one to tova) is reported, some as a thousands separator "
       "elsewhere on the line (8,700)"},
      {"harmless-zero-written", false, true, 4,
       "a 0 written -, ー or +0 (which tova reads as 0) is reported as not a plain number or "
       "as longer than the format allows"},
      {"harmless-quote-misplaced", false, true, 7,
       "\"レーザー砲,\"\"右手\" (a closing quote behind its comma, read as written) is "
       "reported as a comma inside the quotes"},
  };
  return gaps;
}

}  // namespace generator
}  // namespace tova
