// The blind tables: sheets made by hand from the example sheets, each beside the sheet the
// player meant, written from the entry format alone (tests/data/<folder>/cases.json).
//
// Every case runs the real programs in a scratch directory: tova-check --json on the sheet,
// tova-check --fix on a copy, then tova on the mended copy and on the meant sheet. tova is the
// judge: a mend is right when the report of the mended sheet is, byte for byte, the report of
// the sheet as meant. A row asserts, by class:
//   fault, structure  a finding on one of the case's lines (of one of its codes, when the case
//                     names codes) that the meant sheet does not have; no wrong mend
//   contradiction     the same: found on one of its lines, no wrong mend
//   harmless          tova reads the sheet as meant, so no finding beyond those of the meant
//                     sheet, and --fix leaves the file as it is
//   mail-exact        a sheet as mail left it, where the sheet inside can be decoded exactly:
//                     found on one of its lines, and --fix writes the sheet as meant
//   mail-lost         a sheet as mail left it, where what was lost cannot be known (folded
//                     lines, stripped bits, kana turned into ?, two sheets): found on one of
//                     its lines, and --fix writes nothing
// A wrong mend (a mend after which the report differs from the meant one) never passes. A row
// that fails today carries a "gap" mark saying what happens; a marked row that passes fails
// with "now passes: remove the gap mark", so that the marks stay true. The figures per class
// are printed.

#ifndef TOVA_TESTS_BLIND_TABLE_H_
#define TOVA_TESTS_BLIND_TABLE_H_

#include <string>

namespace tova {
namespace test {

// Runs every case of tests/data/<folder>/cases.json as above, one failure per row that does
// not hold, and prints the figures table.
void RunBlindTable(const std::string& folder);

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_BLIND_TABLE_H_
