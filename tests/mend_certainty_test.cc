// A mend is written only when it is certain. Each sheet below is the example sheet as the
// player meant it with one mistake made in it; the real tova-check --fix mends it in a
// scratch directory, and the real tova then reads it: either the file is left as it was (and
// every finding says why it is not mended) or tova's report of it is the report of the sheet
// as meant, byte for byte. Which of the two each sheet gets is part of the row, so that a
// mend lost is caught as well as a wrong one.

#include <string>
#include <vector>

#include "check/check_session.h"
#include "check/entry_check.h"
#include "check/mend_certainty.h"
#include "gtest/gtest.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ScratchDir;

std::vector<std::string> Texts() {
  std::vector<std::string> texts;
  for (std::string line : test::ExampleLines()) {
    line.resize(line.size() - 2);  // without its CR LF
    texts.push_back(line);
  }
  return texts;
}

std::string WithEnds(const std::vector<std::string>& texts, const std::string& end = "\r\n") {
  std::string bytes;
  for (const std::string& text : texts) bytes += text + end;
  return bytes;
}

// The texts with count lines at at replaced by insert.
std::vector<std::string> Edited(std::vector<std::string> texts, size_t at, size_t count,
                                const std::vector<std::string>& insert) {
  texts.erase(texts.begin() + static_cast<long>(at), texts.begin() + static_cast<long>(at + count));
  texts.insert(texts.begin() + static_cast<long>(at), insert.begin(), insert.end());
  return texts;
}

// Line at broken in two after byte cut.
std::vector<std::string> Folded(const std::vector<std::string>& texts, size_t at, size_t cut) {
  return Edited(texts, at, 1, {texts[at].substr(0, cut), texts[at].substr(cut)});
}

// Line at joined to the one after it.
std::vector<std::string> Joined(const std::vector<std::string>& texts, size_t at) {
  return Edited(texts, at, 2, {texts[at] + texts[at + 1]});
}

std::string TovaReport(const std::string& bytes) {
  ScratchDir dir;
  dir.write("RSK01.TXT", bytes);
  test::RunProgram(dir, TOVA_BINARY, {"RSK01.TXT", "/w"});
  return dir.read("START.txt");
}

enum Outcome { kLeft, kMended };

struct Case {
  const char* what;
  std::string bytes;
  std::string meant;
  Outcome outcome;
  const char* why = nullptr;  // of a sheet left: what one of its findings gives as the reason
};

std::vector<Case> Cases() {
  const std::vector<std::string> t = Texts();
  const std::string meant = WithEnds(t);
  std::vector<std::string> two_empty = t;  // slots 5 and 6 both empty
  for (size_t i = 0; i < 4; ++i) two_empty[37 + i] = t[33 + i];
  const std::string meant_two_empty = WithEnds(two_empty);
  std::vector<std::string> double_spaced;
  for (const std::string& line : t) double_spaced.insert(double_spaced.end(), {line, ""});
  const std::vector<std::string> header = {test::Sjis("機体返却 2026年12月"), ""};
  const std::string meant_header = WithEnds(Edited(t, 0, 0, header));
  std::vector<std::string> spaced_header;
  for (const std::string& line : Edited(t, 0, 0, header)) {
    spaced_header.insert(spaced_header.end(), {line, ""});
  }
  std::vector<std::string> spaced_fault = double_spaced;
  spaced_fault[0] = test::Sjis("５０００,300");  // money in full-width digits
  spaced_fault[26] = "";  // and the armour line left out
  std::string cr_cr_lf_some;  // every line but each third ends in CR CR LF: 99 lines to an editor
  for (size_t i = 0; i < t.size(); ++i) cr_cr_lf_some += t[i] + (i % 3 ? "\r\r\n" : "\r\n");
  std::vector<std::string> blank_5 = t;  // lines 4 and 6 (unread) empty
  blank_5[3] = blank_5[5] = "";
  const std::vector<std::string> slot1(t.begin() + 17, t.begin() + 21);
  std::vector<std::string> small_credit = t;  // slot 6's credit 30, no longer three digits
  small_credit[39] = "0,0,0,0,0,3,1,5,30,0";
  const std::string note = test::Sjis("入力者メモ");
  return {
      // tova reads these as meant: never touched.
      {"CR CR LF line ends", WithEnds(t, "\r\r\n"), meant, kLeft},
      {"CR CR LF on most lines, CR LF on the others", cr_cr_lf_some, meant, kLeft},
      {"CR CR CR LF line ends", WithEnds(t, "\r\r\r\n"), meant, kLeft},
      // A line folded in two.
      {"the pilot line folded inside its name", WithEnds(Folded(t, 4, 12)), meant, kMended},
      {"the COM line folded", WithEnds(Folded(t, 10, 20)), meant, kMended},
      {"the armour line folded after its name", WithEnds(Folded(t, 13, 10)), meant, kMended},
      {"a slot's first line folded", WithEnds(Folded(t, 17, 30)), meant, kMended},
      {"the machine name folded inside its quotes", WithEnds(Folded(t, 49, 7)), meant, kMended},
      {"the machine name folded inside a character", WithEnds(Folded(t, 49, 8)), meant, kMended},
      {"the pilot name continued on the next line", WithEnds(Folded(t, 4, 9)), meant, kMended},
      // A line folded where a quote stays open or a comma begins the second half: removing a
      // blank line above it does not stand for joining the halves.
      {"the engine line folded inside its name", WithEnds(Folded(t, 12, 5)), meant, kLeft},
      {"the armour line folded before a comma", WithEnds(Folded(t, 13, 3)), meant, kMended},
      // Two lines joined where a quoted value follows a value without a comma: an empty line
      // put in elsewhere fits as well, but breaking the line in two is the other reading.
      {"the money line joined to the owner line", WithEnds(Joined(t, 0)), meant, kLeft,
       "breaking line 1 in two before column"},
      {"the designation line joined to the frame line", WithEnds(Joined(t, 7)), meant, kLeft,
       "breaking line 8 in two before column"},
      {"the amplifier line joined to the machine name", WithEnds(Joined(t, 48)), meant, kLeft,
       "breaking line 49 in two before column"},
      // A line exchanged with the pilot line: the note on the pilot's place is not dressed in
      // quotes as the pilot line, the two lines are exchanged.
      {"line 4 exchanged with the pilot line", WithEnds(Edited(t, 3, 2, {t[4], t[3]})), meant,
       kMended},
      // Every line followed by a blank one.
      {"a double-spaced sheet", WithEnds(double_spaced), meant, kMended},
      {"a double-spaced sheet with LF ends", WithEnds(double_spaced, "\n"), meant, kMended},
      {"a double-spaced sheet with its header", WithEnds(spaced_header), meant_header, kMended},
      {"a double-spaced sheet with other faults too", WithEnds(spaced_fault), meant, kLeft},
      // Lines above the sheet.
      {"two header-like lines above", WithEnds(Edited(t, 0, 0, {note, "2026/12/01"})), meant,
       kMended},
      {"three header-like lines above", WithEnds(Edited(t, 0, 0, {"RSK01", note, "2026/12/01"})),
       meant, kLeft, "the lines after it are not settled"},
      {"one note above", WithEnds(Edited(t, 0, 0, {note})), meant, kLeft},
      // The four lines of slot 1 in a wrong order.
      {"slot 1 upside down", WithEnds(Edited(t, 17, 4, {t[20], t[19], t[18], t[17]})), meant,
       kMended},
      {"slot 1 in pairs exchanged", WithEnds(Edited(t, 17, 4, {t[18], t[17], t[20], t[19]})),
       meant, kMended},
      {"slot 1 turned by two lines", WithEnds(Edited(t, 17, 4, {t[19], t[20], t[17], t[18]})),
       meant, kMended},
      // Slot 6's second and third lines both fit either place (no power or credit tells
      // them apart): of its lines in another order, which was meant is not known.
      {"slot 6 upside down, its lines 2 and 3 alike",
       WithEnds(Edited(small_credit, 37, 4,
                       {small_credit[40], small_credit[39], small_credit[38], small_credit[37]})),
       WithEnds(small_credit), kLeft, "more than one order of the slot's four lines fits them"},
      // A second copy of slot 1 pasted.
      {"slot 1 pasted again right after it", WithEnds(Edited(t, 21, 0, slot1)), meant, kMended},
      {"slot 1 pasted again after slot 2", WithEnds(Edited(t, 25, 0, slot1)), meant, kLeft,
       "instead fits the sheet's lines as well and gives another report"},
      {"slot 1 pasted again after slot 3", WithEnds(Edited(t, 29, 0, slot1)), meant, kLeft,
       "instead fits the sheet's lines as well and gives another report"},
      {"slot 1 pasted again after slot 6", WithEnds(Edited(t, 41, 0, slot1)), meant, kMended},
      {"slot 1 pasted again before two empty slots", WithEnds(Edited(two_empty, 33, 0, slot1)),
       meant_two_empty, kLeft, "instead fits the sheet's lines as well and gives another report"},
      {"slot 1 pasted again after two empty slots", WithEnds(Edited(two_empty, 41, 0, slot1)),
       meant_two_empty, kLeft, "instead fits the sheet's lines as well and gives another report"},
      // A blank line put in near line 5.
      {"a blank line after line 5", WithEnds(Edited(t, 5, 0, {""})), meant, kMended},
      {"a blank line after line 6", WithEnds(Edited(t, 6, 0, {""})), meant, kMended},
      {"a blank line after an empty line 6", WithEnds(Edited(blank_5, 6, 0, {""})),
       WithEnds(blank_5), kMended},
  };
}

TEST(MendCertainty, AMendGivesTheMeantReportOrTheSheetIsLeftWithTheReason) {
  for (const Case& c : Cases()) {
    ScratchDir dir;
    dir.write("RSK01.TXT", c.bytes);
    const test::ProgramResult fix =
        test::RunProgram(dir, TOVA_CHECK_BINARY, {"--fix", "--no-backup", "RSK01.TXT"});
    const std::string after = dir.read("RSK01.TXT");
    if (c.outcome == kLeft) {
      EXPECT_TRUE(after == c.bytes) << c.what << "\n" << fix.out;
      // Each finding says why it is not mended.
      for (const std::string& line : test::LinesOf(fix.out)) {
        EXPECT_NE(std::string::npos, line.find("[not mended: ")) << c.what << "\n" << line;
      }
      if (c.why != nullptr) {
        EXPECT_NE(std::string::npos, fix.out.find(c.why)) << c.what << "\n" << fix.out;
      }
    } else {
      EXPECT_FALSE(after == c.bytes) << c.what << "\n" << fix.out;
      EXPECT_TRUE(TovaReport(after) == TovaReport(c.meant)) << c.what << "\n" << fix.out;
    }
  }
}

// A sheet that tova reads as meant raises nothing at all: its line ends are no fault.
TEST(MendCertainty, LineEndsThatTovaReadsAsMeantAreQuiet) {
  CheckSession session;
  for (const Case& c : Cases()) {
    if (c.bytes.find("\r\r") == std::string::npos) continue;
    const EntryCheck check = check_entry_bytes(session, c.bytes, "RSK01.TXT");
    EXPECT_TRUE(check.findings.empty()) << c.what << ": " << check.findings.size() << " findings, "
                                        << (check.findings.empty() ? "" : check.findings[0].message);
  }
}

// Where two readings of the lines fit equally, the finding names the other one.
TEST(MendCertainty, AnEqualReadingIsNamedInTheReason) {
  const std::vector<std::string> t = Texts();
  const std::vector<std::string> slot1(t.begin() + 17, t.begin() + 21);
  CheckSession session;
  const EntryCheck check =
      check_entry_bytes(session, WithEnds(Edited(t, 29, 0, slot1)), "RSK01.TXT");
  bool named = false;
  for (const Finding& f : check.findings) {
    EXPECT_FALSE(f.fixable) << f.message;
    // Removing either copy of slot 1 (lines 18 to 21 or 30 to 33) fits as well.
    named = named || f.why_not.find("removing lines 18 to 21 instead") != std::string::npos ||
            f.why_not.find("removing lines 30 to 33 instead") != std::string::npos;
  }
  EXPECT_TRUE(named);
}

// How far tova's reading lies from the entry lines: nothing for the sheet as meant or with
// CR CR LF ends, more for each line out of place.
TEST(MendCertainty, ReadingCostCountsLinesOutOfPlace) {
  CheckSession session;
  const std::vector<std::string> t = Texts();
  const int meant = reading_cost(session, WithEnds(t));
  EXPECT_EQ(meant, reading_cost(session, WithEnds(t, "\r\r\n")));
  EXPECT_EQ(meant, reading_cost(session, WithEnds(t, "\n")));
  EXPECT_LT(meant, reading_cost(session, WithEnds(Edited(t, 13, 0, {""}))));
  EXPECT_LT(meant, reading_cost(session, WithEnds(Folded(t, 13, 10))));
  EXPECT_LT(meant, reading_cost(session, WithEnds(Edited(t, 17, 0, {t[17]}))));
  // Lines pushed past the sheet count too.
  EXPECT_LT(reading_cost(session, WithEnds(t) + "x\r\n"),
            reading_cost(session, WithEnds(t) + "x\r\ny\r\n"));
}

}  // namespace
}  // namespace tova
