// Entry sheets made from a seed, for judging tova-check's mends by their result: first the
// sheet the player meant (every value in its place and written as the entry format wants it),
// then the sheet as it arrived, with one mistake of a hand entry or of the mail, or with an
// edit that tova reads exactly as the meant sheet. A mend is right when tova's report of the
// mended sheet is tova's report of the meant one.
//
// For the tests and the fuzz targets only, never linked into tova-check: it builds sheets and
// mistakes with helpers of its own and reads them with tova's loader, parsers and report
// alone, so that it shares no fault with the checker whose mends it judges.

#ifndef TOVA_TESTS_SUPPORT_SHEET_GENERATOR_H_
#define TOVA_TESTS_SUPPORT_SHEET_GENERATOR_H_

#include <cstdint>
#include <string>
#include <vector>

namespace tova {
namespace generator {

// One kind of change made to a meant sheet.
struct MistakeClass {
  const char* name;
  bool harmless;  // tova reads the changed sheet exactly as the meant one
  const char* what;
};

// Every class, the mistakes first, then the harmless edits.
const std::vector<MistakeClass>& mistake_classes();

// A class whose cases the checker does not handle today, and how it goes wrong: its cases are
// counted and printed, and the tests and the fuzz target expect the failure until it is mended.
struct KnownGap {
  const char* class_name;
  bool wrong_mends;        // some --fix mend gives a report that is not the meant sheet's
  bool harmless_findings;  // some harmless edit gives a finding or a mend
  uint64_t seed;           // a seed of the class that shows it
  const char* what;
};
const std::vector<KnownGap>& known_gaps();
const KnownGap* known_gap(const std::string& class_name);

struct GeneratedCase {
  std::string intended;  // the sheet the player meant: Shift-JIS, CR LF
  std::string faulty;    // the sheet as it arrived
  std::string where;     // what was changed, in words, with the line (from 1) of the meant sheet
  // Where the sheet holds several mistakes: the sheets with some of them undone, in Shift-JIS
  // with CR LF. A mend that gives the report of one of them mends part of the mistakes.
  std::vector<std::string> partly_mended;
};

// The meant sheet of seed.
std::string intended_sheet(uint64_t seed);

// The case of the class named cls for seed: the meant sheet of seed and the change of the
// class made to it, at a place chosen from the seed where the change does what the class says
// (a mistake changes tova's report, a harmless edit keeps it). False when the class is unknown
// or no place of the sheet fits it.
bool make_case(const std::string& cls, uint64_t seed, GeneratedCase* out);

// tova's report of the sheet in bytes as the first and only entry of a run, file name
// RSK01.TXT: its roster row and its block (pilot sheet, weapon table, performance table).
std::string report_of(const std::string& bytes);

// A Shift-JIS text in UTF-8 for a message, as it stands where it does not convert.
std::string readable(const std::string& sjis);

// The lines of two reports that differ, "line N: meant | got", at most max of them.
std::string report_difference(const std::string& meant, const std::string& got, int max = 4);

}  // namespace generator
}  // namespace tova

#endif  // TOVA_TESTS_SUPPORT_SHEET_GENERATOR_H_
