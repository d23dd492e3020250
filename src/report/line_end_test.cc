// The CR LF writers against the LF writers with every LF turned into CR LF afterwards, on
// the records of the regression corpus and on random records whose texts hold LFs anywhere.

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "entry/entry_file.h"
#include "entry/entry_record.h"
#include "entry/parse_entry.h"
#include "entry/roster_row.h"
#include "gtest/gtest.h"
#include "rating/rate_entry.h"
#include "report/banner.h"
#include "report/entry_block.h"
#include "report/format.h"
#include "report/roster_table.h"
#include "test_util.h"

namespace tova {
namespace {

// Puts a CR before each LF, wherever the LF stands: "a\nb" becomes "a\r\nb". An LF inside a name
// is treated like one that ends a line, so the CR LF writers have to expand those inside values
// too.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The entry's block and its roster row in both line ends; the CR LF ones are written behind
// text already there, as the run writes them.
void ExpectLineEndsAgree(const EntryRecord& entry, const RosterRow& row, const std::string& what) {
  // Row and block are appended to one string, so the comparison also covers the seam between them.
  std::string lf;
  write_roster_row(7, row, &lf);
  write_entry_block(7, "DIR\\RSK7.TXT", entry, &lf);
  std::string crlf = "before\r\n";
  {
    // Both writers share this buffer, so the block goes on where the row stopped. The inner scope
    // ends the buffer's life before crlf is compared.
    TextBuffer text(&crlf);
    write_roster_row<LineEnd::kCrLf>(7, row, text);
    write_entry_block<LineEnd::kCrLf>(7, "DIR\\RSK7.TXT", entry, text);
  }
  // The prefix stays outside WithCrLf, which would turn its "\r\n" into "\r\r\n". A failed ASSERT
  // leaves only this helper, so the caller's loop goes on to its next record.
  ASSERT_EQ("before\r\n" + WithCrLf(lf), crlf) << what;
}

TEST(LineEnds, CrLfWritersAgreeOnTheRegressionCorpus) {
  const std::string root = std::string(TOVA_SOURCE_DIR) + "/tests/data/regression";
  LineTable lines;
  EntryRecord entry;  // reused, as the run reuses it
  int sheets = 0;
  for (const auto& folder : std::filesystem::directory_iterator(root)) {
    // Sheets are looked for exactly one level down; files lying directly in root are passed over.
    if (!folder.is_directory()) continue;
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
      const std::string bytes = test::ReadFile(file.path().string());
      // The row is read straight from the bytes, while the entry goes through the line table, the
      // parser and the rating, in that order, since each step works on what the one before has
      // filled.
      const RosterRow row = read_roster_row_bytes(bytes.data(), bytes.size());
      load_entry_bytes(bytes.data(), bytes.size(), lines);
      parse_entry(lines, entry);
      rate_entry(entry);
      ExpectLineEndsAgree(entry, row, file.path().string());
      ++sheets;
    }
  }
  // Without this check, a corpus with empty folders would pass with nothing compared.
  EXPECT_GT(sheets, 500);
}

TEST(LineEnds, HeadsAndFeetAgree) {
  std::string lf;
  write_banner(&lf);
  write_roster_head(&lf);
  write_roster_foot(&lf);
  std::string crlf;
  {
    TextBuffer text(&crlf);
    write_banner<LineEnd::kCrLf>(text);
    write_roster_head<LineEnd::kCrLf>(text);
    write_roster_foot<LineEnd::kCrLf>(text);
  }
  EXPECT_EQ(WithCrLf(lf), crlf);
}

// Random texts of Shift-JIS bytes, spaces and LFs, up to the length of a line slot.
class RandomRecords {
 public:
  // Adds pieces until the drawn length is reached. A two-byte piece added at one byte short of it
  // goes one over: with length 30, a text of 29 bytes can end at 31. A longest of 0 gives the
  // empty text.
  std::string text(size_t longest) {
    static const char* const kPieces[] = {"a",        "Z",        "0", "7", " ", "\n",
                                          "\x82\xa0", "\x95\x5c", "-", "(", "%"};
    std::string out;
    const size_t length = random_() % (longest + 1);
    while (out.size() < length) out += kPieces[random_() % (sizeof kPieces / sizeof *kPieces)];
    return out;
  }
  // Mostly short texts, now and then one as long as a line.
  std::string value() { return text(random_() % 8 == 0 ? 268 : 30); }
  // Draws 0, 1, a value from -100 to 99, or any 16-bit value, each a quarter of the time, so that
  // zero, signs and wide numbers all come up often.
  int16_t small() {
    switch (random_() % 4) {
      case 0:
        return 0;
      case 1:
        return 1;
      case 2:
        return static_cast<int16_t>(random_() % 200) - 100;
      default:
        return static_cast<int16_t>(random_());
    }
  }
  int32_t large() { return random_() % 2 == 0 ? small() : static_cast<int32_t>(random_()); }
  // Half the codes are one plain character. The rest are empty, a lone LF, or a text of up to 4
  // bytes, which break the one-character form and can put a line end inside a row of codes.
  std::string code() {
    switch (random_() % 6) {
      case 0:
        return "";
      case 1:
        return "\n";
      case 2:
        return text(3);
      default:
        return std::string(1, "ABCDEFS-"[random_() % 8]);
    }
  }

  // Sets the fields the two line-end writers are compared on; the _whole texts are not filled
  // here. The record is reused, so a field missing from these lists keeps its old value.
  void fill(EntryRecord* e) {
    for (std::string* t : {&e->owner_name,
                           &e->pilot_name,
                           &e->emblem,
                           &e->mechanic_name,
                           &e->frame_name,
                           &e->com_name,
                           &e->procom_name,
                           &e->md_name,
                           &e->engine_name,
                           &e->armor_name,
                           &e->armor_head,
                           &e->armor_body,
                           &e->armor_right_arm,
                           &e->armor_left_arm,
                           &e->armor_right_leg,
                           &e->armor_left_leg,
                           &e->sensor_name,
                           &e->aux_move_name,
                           &e->escape_device_name,
                           &e->amplifier_name,
                           &e->amplifier_pct,
                           &e->amplifier_minutes,
                           &e->machine_name,
                           &e->appear_position,
                           &e->enemy_designation,
                           &e->alliance_designation,
                           &e->friend_designation,
                           &e->team_designation,
                           &e->defend_pct,
                           &e->move_pct,
                           &e->still_pct,
                           &e->class_rank}) {
      *t = value();
    }
    // A random text would hardly ever be exactly "0", so a third of the records get it on purpose,
    // here and for the amplifier.
    if (random_() % 3 == 0) e->armor_name = "0";
    if (random_() % 3 == 0) e->amplifier_name = "0";
    for (int32_t* n : {&e->machine_value, &e->cash, &e->kills, &e->draws, &e->debt,
                       &e->attack_total, &e->evade_total}) {
      *n = large();
    }
    for (int16_t* n : {&e->attack_mod, &e->evade_mod, &e->escape_mod, &e->wins, &e->battles,
                       &e->destroyed, &e->mtl, &e->reaction, &e->mobility}) {
      *n = small();
    }
    e->win_rate = static_cast<float>(random_() % 100000) / 7.0f;
    e->bounty = static_cast<float>(random_() % 100000) / 3.0f;
    for (WeaponSlot& slot : e->weapon_slots) fill(&slot);
  }

  void fill(WeaponSlot* slot) {
    // A quarter of the names are made to start with "0", which value() alone would give far less
    // often.
    slot->name = random_() % 4 == 0 ? "0" + value() : value();
    slot->equip = value();
    slot->attribute = value();
    for (int16_t* n :
         {&slot->attack, &slot->simultaneous, &slot->destruction, &slot->att, &slot->eva,
          &slot->mov, &slot->ap, &slot->explosion, &slot->bc, &slot->weight, &slot->credit,
          &slot->armament, &slot->com, &slot->sns, &slot->hit_taken, &slot->defense, &slot->tr}) {
      *n = small();
    }
    for (std::string& c : slot->hit_rates) c = code();
    for (std::string& c : slot->powers) c = code();
  }

  void fill(RosterRow* row) {
    row->owner = value();
    row->pilot = value();
    row->emblem = value();
    for (int16_t* n : {&row->escapes, &row->wins, &row->battles, &row->destroyed}) *n = small();
    for (int32_t* n : {&row->draws, &row->kills, &row->machine_value}) *n = large();
  }

 private:
  // The fixed seed gives the same records on each run, so the number in a failure message finds
  // the same record again. Adding, removing or reordering draws changes the records that follow.
  std::mt19937 random_{11};
};

// Entry and row are filled independently and need not describe the same pilot, as the test
// compares only line ends.
TEST(LineEnds, CrLfWritersAgreeOnRandomRecords) {
  RandomRecords random;
  EntryRecord entry;
  RosterRow row;
  for (int i = 0; i < 3000; ++i) {
    random.fill(&entry);
    random.fill(&row);
    ExpectLineEndsAgree(entry, row, "random record " + std::to_string(i));
  }
}

}  // namespace
}  // namespace tova
