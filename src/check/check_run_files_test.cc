// In-process tests of how tova-check's run writes a mended sheet, on files served from memory
// that can fail any step of reading and writing (tests/fake_check_files.h): whatever fails, the
// sheet is as it was or mended with its original kept; an edit saved meanwhile, an earlier
// backup, the owner, mode and attributes are kept; only regular files that may be written are
// mended.

#include "check/check_run.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "check/sheet_file.h"
#include "fake_check_files.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "test_util.h"

namespace tova {
namespace {

using test::ExampleLines;
using test::FakeFiles;
using test::FaultySheet;
using test::Join;
using test::Outcome;
using test::RunCheck;
using test::SheetFacts;
using test::Step;
using test::step_name;

// Each write step fails in turn, for the backup (the first file written) and for the sheet:
// the sheet is then as it was, nothing is reported fixed, no handle stays open, and no
// temporary file is left unless its removal failed too, and then it is named.
TEST(CheckRun, AFailureAtAnyWriteStepLeavesTheSheetAsItWas) {
  static const struct {
    Step step;
    int nth;           // the call of the step that fails: 1 the backup's, 2 the sheet's
    Step also;         // a second failure, at its first call
    bool written;      // the sheet is mended all the same
    int status;
    const char* says;  // on standard error
  } kCases[] = {
#define BACKUP "cannot write the backup 'RSK01.TXT.orig', so 'RSK01.TXT' is left as it was: Input"
#define SHEET "cannot write 'RSK01.TXT', left as it was: Input"
      {Step::kExists, 1, Step::kNone, false, 2, BACKUP},
      {Step::kCreate, 1, Step::kNone, false, 2, BACKUP},
      {Step::kWrite, 1, Step::kNone, false, 2, BACKUP},
      {Step::kMode, 1, Step::kNone, false, 2, BACKUP},
      {Step::kSync, 1, Step::kNone, false, 2, BACKUP},
      {Step::kClose, 1, Step::kNone, false, 2, BACKUP},
      {Step::kRename, 1, Step::kNone, false, 2, BACKUP},
      {Step::kSyncFolder, 1, Step::kNone, false, 2, BACKUP},
      {Step::kCreate, 2, Step::kNone, false, 2, SHEET},
      {Step::kWrite, 2, Step::kNone, false, 2, SHEET},
      {Step::kMode, 2, Step::kNone, false, 2, SHEET},
      {Step::kSync, 2, Step::kNone, false, 2, SHEET},
      {Step::kClose, 2, Step::kNone, false, 2, SHEET},
      {Step::kUnchanged, 1, Step::kNone, false, 2, SHEET},
      {Step::kRename, 2, Step::kNone, false, 2, SHEET},
#undef BACKUP
#undef SHEET
      {Step::kSync, 2, Step::kRemove, false, 2,
       "the temporary file 'RSK01.TXT.tova-2' is left behind: Input/output error"},
      {Step::kRename, 1, Step::kRemove, false, 2,
       "the temporary file 'RSK01.TXT.orig.tova-1' is left behind: Input/output error"},
      // The owner cannot be given (the process may not): the sheet is mended, and that said.
      {Step::kOwner, 2, Step::kNone, true, 0,
       "'RSK01.TXT' could not be given the original's owner and group: Input/output error"},
      // Nor its extended attributes: mended, and that said.
      {Step::kAttributes, 2, Step::kNone, true, 0,
       "'RSK01.TXT' could not be given the original's extended attributes and access control "
       "lists: Input/output error"},
      // Mended, but the rename may not stay after a crash: said, and the status is 2.
      {Step::kSyncFolder, 2, Step::kNone, true, 2,
       "'RSK01.TXT' is mended, but its folder could not be put on the disk: Input/output error"},
      // A failed cleanup after success never happens: removal is only for failures.
      {Step::kRemove, 1, Step::kNone, true, 0, ""},
  };
  const std::string faulty = FaultySheet();
  for (const auto& c : kCases) {
    const std::string what =
        std::string(step_name(c.step)) + " #" + std::to_string(c.nth) + " and " + step_name(c.also);
    FakeFiles files;
    files.put("RSK01.TXT", faulty, SheetFacts());
    files.fail(c.step, c.nth);
    if (c.also != Step::kNone) files.fail(c.also, 1);
    const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(0u, files.open_handles()) << what;
    EXPECT_NE(std::string::npos, r.err.find(c.says)) << what << "\n" << r.err;
    EXPECT_EQ(c.status, r.status) << what << r.err;
    const std::string& now = files.file("RSK01.TXT").bytes;
    if (c.written) {
      EXPECT_NE(faulty, now) << what;
      EXPECT_NE(std::string::npos, r.out.find("[fixed]")) << what << r.out;
      continue;
    }
    EXPECT_EQ(faulty, now) << what;
    EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << what << r.out;
    EXPECT_NE(std::string::npos, r.out.find("[not mended: the file could not be written]"))
        << what << r.out;
    EXPECT_EQ(1236u, files.file("RSK01.TXT").facts.owner + 2) << what;
    // What is left beside the sheet: its backup when that was written, and a temporary file
    // only when the message names it.
    for (const auto& [path, file] : files.files()) {
      if (path == "RSK01.TXT" || (path == "RSK01.TXT.orig" && file.bytes == faulty)) continue;
      EXPECT_NE(std::string::npos, r.err.find("'" + path + "'")) << what << ": " << path;
    }
  }
}

// Every call of every step fails in turn, one run each, with and without a backup, and with
// an earlier backup in place: whatever fails, the sheet is either as it was (and the run
// says so and gives 2) or mended with the original kept, no earlier backup is touched, no
// handle stays open, and nothing else is left that the messages do not name.
TEST(CheckRun, EveryFailingCallFailsSafe) {
  const std::string faulty = FaultySheet();
  static const Step kSteps[] = {Step::kCreate, Step::kWrite,  Step::kOwner,      Step::kMode,
                                Step::kSync,   Step::kClose,  Step::kRename,     Step::kRemove,
                                Step::kExists, Step::kUnchanged, Step::kAttributes,
                                Step::kSyncFolder};
  for (int setup = 0; setup < 3; ++setup) {
    for (const Step step : kSteps) {
      for (int nth = 1; nth <= 3; ++nth) {
        const std::string what = std::string(step_name(step)) + " #" + std::to_string(nth) +
                                 " setup " + std::to_string(setup);
        FakeFiles files;
        files.put("RSK01.TXT", faulty, SheetFacts());
        if (setup == 2) files.put("RSK01.TXT.orig", "the first original", SheetFacts());
        files.fail(step, nth);
        const Outcome r = RunCheck(
            files, setup == 1 ? std::vector<std::string>{"--fix", "--no-backup", "RSK01.TXT"}
                              : std::vector<std::string>{"--fix", "RSK01.TXT"});
        EXPECT_EQ(0u, files.open_handles()) << what;
        const bool mended = files.file("RSK01.TXT").bytes != faulty;
        if (!mended) {
          EXPECT_EQ(2, r.status) << what;
          EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << what << r.out;
        } else {
          EXPECT_EQ(Join(ExampleLines()), files.file("RSK01.TXT").bytes) << what;
          EXPECT_NE(std::string::npos, r.out.find("[fixed]")) << what << r.out;
          EXPECT_EQ(r.status != 0, !r.err.empty() && r.err.find("folder") != std::string::npos)
              << what << r.err;
        }
        if (setup == 2) {
          EXPECT_EQ("the first original", files.file("RSK01.TXT.orig").bytes) << what;
        }
        for (const auto& [path, file] : files.files()) {
          if (path == "RSK01.TXT" || path == "RSK01.TXT.orig") continue;
          if (setup == 2 && path == "RSK01.TXT.orig.1" && file.bytes == faulty) continue;
          EXPECT_NE(std::string::npos, r.err.find("'" + path + "'")) << what << ": " << path;
        }
        if (mended && setup != 1) {
          EXPECT_EQ(faulty, files.file(setup == 0 ? "RSK01.TXT.orig" : "RSK01.TXT.orig.1").bytes)
              << what;
        }
      }
    }
  }
}

// An edit saved while --fix runs, at any step before the sheet's rename, is never replaced:
// the run stops with a message and 2, the file is as the user saved it.
TEST(CheckRun, AnEditSavedMeanwhileIsKept) {
  static const struct {
    Step step;
    int nth;
  } kMoments[] = {{Step::kExists, 1}, {Step::kCreate, 1}, {Step::kRename, 1},
                  {Step::kCreate, 2}, {Step::kWrite, 2},  {Step::kSync, 2},
                  {Step::kClose, 2},  {Step::kUnchanged, 1}};
  const std::string edited = FaultySheet() + "a line saved meanwhile\r\n";
  for (const auto& m : kMoments) {
    const std::string what = std::string(step_name(m.step)) + " #" + std::to_string(m.nth);
    FakeFiles files;
    files.put("RSK01.TXT", FaultySheet(), SheetFacts());
    files.at(m.step, m.nth, [&] { files.edit("RSK01.TXT", edited); });
    const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(2, r.status) << what;
    EXPECT_EQ(edited, files.file("RSK01.TXT").bytes) << what;
    EXPECT_NE(std::string::npos,
              r.err.find("'RSK01.TXT' changed after it was read (an edit saved meanwhile?): it "
                         "is left as it now is; run tova-check again"))
        << what << r.err;
    EXPECT_NE(std::string::npos, r.out.find("[not mended: the file changed after it was read]"))
        << what << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << what;
    EXPECT_EQ(FaultySheet(), files.file("RSK01.TXT.orig").bytes) << what;
    EXPECT_EQ(2u, files.files().size()) << what;
  }
}

// A second --fix never replaces the first FILE.orig: the backup takes the first free
// numbered name, and that is said; a FILE.orig that is a folder stops the run, named.
TEST(CheckRun, AnEarlierBackupIsNeverReplaced) {
  FakeFiles files;
  files.put("RSK01.TXT", FaultySheet(), SheetFacts());
  files.put("RSK01.TXT.orig", "the first original", SheetFacts());
  files.put("RSK01.TXT.orig.1", "the second", SheetFacts());
  const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  EXPECT_EQ("the first original", files.file("RSK01.TXT.orig").bytes);
  EXPECT_EQ("the second", files.file("RSK01.TXT.orig.1").bytes);
  EXPECT_EQ(FaultySheet(), files.file("RSK01.TXT.orig.2").bytes);
  EXPECT_EQ(
      "tova-check: 'RSK01.TXT.orig' already holds an earlier original and is kept as it is; "
      "the sheet as it was before this run is kept as 'RSK01.TXT.orig.2'\n",
      r.err);

  FileFacts folder = SheetFacts(0755);
  folder.kind = FileKind::kDirectory;
  FakeFiles with_folder;
  with_folder.put("RSK01.TXT", FaultySheet(), SheetFacts());
  with_folder.put("RSK01.TXT.orig", "", folder);
  const Outcome f = RunCheck(with_folder, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(2, f.status);
  EXPECT_EQ(
      "tova-check: cannot write the backup 'RSK01.TXT.orig', so 'RSK01.TXT' is left as it "
      "was: Is a directory\n",
      f.err);
  EXPECT_EQ(FaultySheet(), with_folder.file("RSK01.TXT").bytes);
  EXPECT_EQ(0, with_folder.creates());
}

// The owner cannot be given: the set-user-ID and set-group-ID bits go, and that is said;
// extended attributes go with the file.
TEST(CheckRun, SpecialBitsGoWhenTheOwnerCannotBeKept) {
  FakeFiles files;
  files.put("RSK01.TXT", FaultySheet(), SheetFacts(06755));
  files.set_attributes("RSK01.TXT", "system.posix_acl_access=u::rwx,g::r-x,u:77:rw-");
  files.fail(Step::kOwner, 1);
  files.fail(Step::kOwner, 2);
  const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  for (const char* path : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    EXPECT_EQ(0755u, files.file(path).facts.mode) << path;
    EXPECT_EQ("system.posix_acl_access=u::rwx,g::r-x,u:77:rw-", files.file(path).attributes)
        << path;
  }
  EXPECT_NE(std::string::npos,
            r.err.find("'RSK01.TXT' could not be given the original's owner and group, so its "
                       "set-user-ID and set-group-ID bits are cleared: Input/output error"))
      << r.err;
  // Kept when the owner is.
  FakeFiles kept;
  kept.put("RSK01.TXT", FaultySheet(), SheetFacts(06755));
  EXPECT_EQ(0, RunCheck(kept, {"--fix", "RSK01.TXT"}).status);
  EXPECT_EQ(06755u, kept.file("RSK01.TXT").facts.mode);
}

TEST(CheckRun, TheMendedSheetAndItsBackupKeepTheOriginalsModeOwnerAndGroup) {
  FakeFiles files;
  files.put("RSK01.TXT", FaultySheet(), SheetFacts(0604));
  const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
  EXPECT_EQ(0, r.status) << r.err;
  for (const char* path : {"RSK01.TXT", "RSK01.TXT.orig"}) {
    const FileFacts& facts = files.file(path).facts;
    EXPECT_EQ(0604u, facts.mode) << path;
    EXPECT_EQ(1234, facts.owner) << path;
    EXPECT_EQ(55, facts.group) << path;
  }
  EXPECT_EQ(FaultySheet(), files.file("RSK01.TXT.orig").bytes);
  EXPECT_EQ(2u, files.files().size());
}

// A sheet that may not be written, whose folder may not be, that has other names, or of
// which that cannot be told, is left with a message that says which.
TEST(CheckRun, OnlyRegularFilesThatMayBeWrittenAreMended) {
  static const struct {
    const char* what;
    bool writable;
    const char* write_error;
    bool folder_writable;
    unsigned long long links;
    const char* says;  // standard error, whole
    const char* why;   // each finding's
  } kRefusals[] = {
      {"read-only", false, "", true, 1,
       "tova-check: 'RSK01.TXT' is read-only: it is left as it was\n", "the file is read-only"},
      {"access() failed otherwise", false, "Input/output error", true, 1,
       "tova-check: cannot tell whether 'RSK01.TXT' may be written, so it is left as it was: "
       "Input/output error\n",
       "the file could not be written"},
      {"a folder closed to the user", true, "", false, 1,
       "tova-check: the folder of 'RSK01.TXT' cannot be written (the mended sheet is made "
       "there and put in its place): it is left as it was\n",
       "the file's folder cannot be written"},
      {"hard links", true, "", true, 3,
       "tova-check: 'RSK01.TXT' has 3 names (hard links): a mended file would part them, so "
       "it is left as it was; mend a copy and copy it over the sheet\n",
       "the file has other names (hard links)"},
  };
  for (const auto& c : kRefusals) {
    FileFacts facts = SheetFacts(c.writable ? 0640 : 0444);
    facts.writable = c.writable;
    facts.write_error = c.write_error;
    facts.folder_writable = c.folder_writable;
    facts.links = c.links;
    FakeFiles files;
    files.put("RSK01.TXT", FaultySheet(), facts);
    const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(2, r.status) << c.what;
    EXPECT_EQ(0, files.creates()) << c.what;
    EXPECT_EQ(FaultySheet(), files.file("RSK01.TXT").bytes) << c.what;
    EXPECT_EQ(c.says, r.err) << c.what;
    EXPECT_NE(std::string::npos, r.out.find(std::string("[not mended: ") + c.why + "]"))
        << c.what << r.out;
    EXPECT_EQ(std::string::npos, r.out.find("[fixed]")) << c.what;
    // Checked without --fix, the sheet is checked as any other.
    EXPECT_EQ(1, RunCheck(files, {"RSK01.TXT"}).status) << c.what;
  }
  static const struct {
    FileKind kind;
    const char* says;
  } kKinds[] = {
      {FileKind::kFifo, "'RSK01.TXT' is a FIFO (named pipe), not a regular file"},
      {FileKind::kDevice, "'RSK01.TXT' is a device, not a regular file"},
      {FileKind::kDirectory, "'RSK01.TXT' is a directory, not a regular file"},
  };
  for (const auto& k : kKinds) {
    FileFacts facts = SheetFacts();
    facts.kind = k.kind;
    FakeFiles files;
    files.put("RSK01.TXT", FaultySheet(), facts);
    const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
    EXPECT_EQ(2, r.status) << k.says;
    EXPECT_EQ(0, files.reads()) << k.says;
    EXPECT_EQ(0, files.creates()) << k.says;
    EXPECT_NE(std::string::npos, r.err.find(k.says)) << r.err;
    // With --json, its object as for a file that cannot be read.
    const Outcome j = RunCheck(files, {"--json", "--fix", "RSK01.TXT"});
    EXPECT_EQ(2, j.status) << k.says;
    const nlohmann::json json = nlohmann::json::parse(j.out);
    EXPECT_EQ(false, json["readable"]) << j.out;
    EXPECT_EQ("RSK01.TXT", json["file"]) << j.out;
    EXPECT_NE("", json["error"].get<std::string>()) << j.out;
    EXPECT_EQ(0, files.reads()) << k.says;
  }
}

}  // namespace
}  // namespace tova
