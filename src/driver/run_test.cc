// The run reuses one line table and one entry record for all its entries; these tests show
// that nothing of an entry reaches the next one through them.

#include "driver/run.h"

#include <cstdio>

#include "entry/entry_file.h"
#include "entry/parse_entry.h"
#include "gtest/gtest.h"
#include "rating/rate_entry.h"
#include "report/entry_block.h"
#include "test_util.h"

namespace tova {
namespace {

using test::MakeLines;
using test::ReadFile;
using test::ScratchDir;
using test::Utf8;

// What was written to stream, from its start.
std::string Written(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stream)) > 0;) {
    text.append(buffer, got);
  }
  return text;
}

std::string Printed(const EntryRecord& e) {
  std::string block;
  write_entry_block(1, "RSK01.TXT", e, &block);
  return block;
}

TEST(ParseEntry, ReusedRecordKeepsNothingOfTheEntryBefore) {
  LineTable full;
  std::string err;
  ASSERT_TRUE(load_entry(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT", full, &err));
  EntryRecord reused;
  parse_entry(full, reused);
  rate_entry(reused);
  ASSERT_EQ(5000, reused.machine_value);

  LineTable empty = MakeLines({});
  parse_entry(empty, reused);
  rate_entry(reused);
  LineTable empty_again = MakeLines({});
  EntryRecord fresh;
  parse_entry(empty_again, fresh);
  rate_entry(fresh);
  EXPECT_EQ(Printed(fresh), Printed(reused)) << Utf8(Printed(reused));
  EXPECT_EQ(0, reused.machine_value);
  EXPECT_EQ(0, reused.cash);
  EXPECT_EQ(fresh.class_rank, reused.class_rank);
  EXPECT_EQ(fresh.sensor_attack, reused.sensor_attack);
  EXPECT_EQ(fresh.win_rate, reused.win_rate);
  EXPECT_EQ(fresh.bounty, reused.bounty);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(fresh.weapon_slots[k].tr, reused.weapon_slots[k].tr);
}

TEST(ParseEntry, LeavesTheLineTableAsItWasLoaded) {
  LineTable lines;
  std::string err;
  ASSERT_TRUE(load_entry(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT", lines, &err));
  const LineTable loaded = lines;
  EntryRecord entry;
  parse_entry(lines, entry);
  for (int i = 0; i < kEntryLineCount; ++i) {
    EXPECT_EQ(std::string(loaded.lines[i], kLineSlotSize),
              std::string(lines.lines[i], kLineSlotSize))
        << "line " << i;
  }
  // So a second parse of the same table gives the same record.
  EntryRecord again;
  parse_entry(lines, again);
  rate_entry(entry);
  rate_entry(again);
  EXPECT_EQ(Printed(entry), Printed(again));
}

// Started from Explorer, a run has no current folder of the user's choosing: the report goes
// into the folder of the first entry file, the same report as a run in that folder gives, and
// the console says where after its usual lines. The current folder's START.txt is not touched.
TEST(Run, ReportBesideTheFirstEntryFileIsNamedOnTheConsole) {
  ScratchDir dir;
  const std::string example = ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/RSK01.TXT");
  dir.write("RSK01.TXT", example);
  dir.write("E03.TXT", ReadFile(std::string(TOVA_SOURCE_DIR) + "/examples/E03.TXT"));
  const std::string first = dir.file("RSK01.TXT");
  const std::string second = dir.file("E03.TXT");
  const ReportPlace beside{"START.txt", true};
  for (const char* option : {"/w", "/a"}) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out != nullptr && err != nullptr);
    Console console(out, UserLocale{});
    Diagnostics diagnostics(err, UserLocale{});
    const int status =
        run({{first, first}, {second, second}, {option, option}}, beside, console, diagnostics);
    EXPECT_EQ(0, status) << option;
    EXPECT_EQ("->" + first + "\n->" + second + "\n" + test::Sjis("機体数：   2\n") +
                  "The report was written to " + dir.file("START.txt") + "\n",
              Written(out))
        << option;
    EXPECT_EQ("", Written(err)) << option;
    std::fclose(out);
    std::fclose(err);
  }
  // The same bytes as two runs in the folder itself, /w then /a.
  ScratchDir here;
  here.write("RSK01.TXT", example);
  here.write("E03.TXT", dir.read("E03.TXT"));
  ASSERT_EQ(0, test::RunProgram(here, TOVA_BINARY, {"RSK01.TXT", "E03.TXT", "/w"}).status);
  ASSERT_EQ(0, test::RunProgram(here, TOVA_BINARY, {"RSK01.TXT", "E03.TXT", "/a"}).status);
  EXPECT_TRUE(here.read("START.txt") == dir.read("START.txt"));
  // A report beside a first entry without a folder is the current folder's; without entries
  // nothing moves.
  EXPECT_EQ("START.txt", report_file_name(beside, {{"A.TXT", "A.TXT"}}).path);
  EXPECT_EQ("START.txt", report_file_name(beside, {}).path);
  EXPECT_EQ("START.txt", report_file_name({"START.txt", false}, {{first, first}}).path);
}

}  // namespace
}  // namespace tova
