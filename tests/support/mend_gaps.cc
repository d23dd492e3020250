// The classes of generated cases that tova-check does not handle today: the one list of them,
// read by the generator's test and by the mend fuzz target. A class leaves the list when its
// cases pass; the test then fails with "now passes" until it does.

#include "support/sheet_generator.h"

namespace tova {
namespace generator {

const std::vector<KnownGap>& known_gaps() {
  static const std::vector<KnownGap> gaps = {
      {"wrong-brackets", true, false, 16,
       "a designation written 味方【蒼天】 or 出現位置「Ｂ１」 gets only its opening bracket "
       "mended (味方［蒼天】): the look-alike closing bracket stays in the designation and "
       "the designations after it are lost"},
      {"ascii-close-bracket", true, false, 1,
       "出現位置［Ｄ４] is mended to 出現位置［Ｄ４]］: the ] stays in the designation"},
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
      {"blank-added", true, false, 5558964212376402987u,
       "a blank line added before the emblem line of a sheet without designations is mended "
       "by removing the empty designation line behind the emblem line: the emblem line stays "
       "one line late (emblem, kills, draws and debt lost)"},
      {"blank-lost", true, false, 2288,
       "a sheet without designations that lost its empty line 8 gets an empty line put "
       "after the frame line instead: the frame is read from line 8 and its evasion is lost"},
      {"header-text", true, false, 1,
       "lines of text above the sheet get the marker 機体返却 put before the first of them; "
       "with one or three lines above, the sheet is then read one line off"},
      {"second-copy", true, false, 22,
       "a slot pasted twice next to an empty slot is mended by removing a later empty slot "
       "instead of the copy: the slots after the copy stay one slot late"},
      {"quoted-reply", true, false, 1,
       "a mail reply quoted with \"> \" gets quotes around the owner line (\"> \"山田太郎\"\"): "
       "the owner becomes >, the other quoted lines stay as they are"},
      {"mixed", true, false, 926,
       "\"アスカ\"16,\"女\" (the comma after the pilot's name left out) with a mistake on "
       "another line gets the quotes around 女 removed: the roster reads the record from the "
       "wrong values"},
      {"harmless-cr-cr-lf", true, true, 1,
       "CR CR LF line ends, which tova reads as CR LF, are reported, and on some sheets "
       "rewritten into twice as many lines"},
      {"harmless-pasted-twice", false, true, 1,
       "a sheet pasted twice is reported, though tova reads only its first 59 lines"},
      {"harmless-comma-doubled", false, true, 4,
       "1,,1,2 (commas in a row are one to tova) is reported, some as a thousands separator "
       "elsewhere on the line (8,700)"},
      {"harmless-trailing-blanks", false, true, 2,
       "a full-width blank behind a line's last number is reported as not a plain number"},
      {"harmless-dressed-number", false, true, 1,
       "5,1分,1 or 30%: a unit or sign behind a number that tova reads as the number is "
       "reported as not a plain number"},
      {"harmless-empty-slot-note", false, true, 1,
       "an empty slot named \"0 なし\" or \"0(空き)\" is reported, though tova reads it as "
       "the empty slot"},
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
