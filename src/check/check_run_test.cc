// In-process tests of tova-check's run: the files served from memory by a fake file system
// that can fail any step of reading and writing, the output kept in strings.

#include "check/check_run.h"

#include <functional>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/sheet_file.h"
#include "gtest/gtest.h"
#include "process/encoding.h"
#include "test_util.h"

namespace tova {
namespace {

using test::Join;
using test::ExampleLines;

enum class Step {
  kNone, kCreate, kWrite, kOwner, kMode, kSync, kClose, kRename, kRemove,
  kExists, kUnchanged, kAttributes, kSyncFolder,
};

const char* step_name(Step s) {
  static const char* const kNames[] = {"none",   "create",    "write",      "owner", "mode",
                                       "sync",   "close",     "rename",     "remove", "exists",
                                       "unchanged", "attributes", "sync folder"};
  return kNames[static_cast<int>(s)];
}

// Files in memory. fail(step, n) makes the nth call of the step (from 1) fail with EIO's text.
class FakeFiles : public CheckFiles {
 public:
  struct File {
    std::string bytes;
    FileFacts facts;
    std::string attributes;  // its extended attributes, as one text
  };

  void put(const std::string& path, const std::string& bytes, FileFacts facts = FileFacts()) {
    facts.path = path;
    facts.size = bytes.size();
    files_[path] = {bytes, facts, ""};
  }
  void fail(Step step, int nth) { failures_.insert({step, nth}); }
  // Runs then at the nth call of step (from 1), before the step itself: another program at
  // work on the files meanwhile.
  void at(Step step, int nth, std::function<void()> then) { hooks_[{step, nth}] = then; }
  // Stands for a save by another program: new bytes, a new modification time.
  void edit(const std::string& path, const std::string& bytes) {
    files_[path].bytes = bytes;
    files_[path].facts.size = bytes.size();
    files_[path].facts.modified_ns += 1000;
  }
  void set_attributes(const std::string& path, const std::string& attributes) {
    files_[path].attributes = attributes;
  }
  // Serves stream: after the bytes, the read finds at least this much more.
  void go_on(const std::string& path, unsigned long long more) { more_[path] = more; }

  const std::map<std::string, File>& files() const { return files_; }
  bool has(const std::string& path) const { return files_.count(path) > 0; }
  const File& file(const std::string& path) const { return files_.at(path); }
  size_t open_handles() const { return open_.size(); }
  int reads() const { return reads_; }
  int creates() const { return calls_.count(Step::kCreate) ? calls_.at(Step::kCreate) : 0; }

  bool inspect(const std::string& path, FileFacts* facts, std::string* err) override {
    if (!has(path)) {
      *err = "No such file or directory";
      return false;
    }
    *facts = files_[path].facts;
    return true;
  }

  bool read(const std::string& path, const FileFacts& facts, size_t limit, std::string* bytes,
            Unread* unread, std::string* err) override {
    ++reads_;
    if (!has(path)) {
      *err = "No such file or directory";
      return false;
    }
    const std::string& all = files_[path].bytes;
    *bytes = all.substr(0, limit);
    *unread = Unread();
    if (all.size() > limit) unread->bytes = all.size() - limit;
    if (more_.count(path))
      *unread = {unread->bytes + more_[path], facts.kind != FileKind::kRegular};
    return true;
  }

  bool create_temporary(const std::string& path, Handle* handle, std::string* name,
                        std::string* err) override {
    if (failing(Step::kCreate, err)) return false;
    *name = path + ".tova-" + std::to_string(++serial_);
    files_[*name] = {"", FileFacts(), ""};
    files_[*name].facts.path = *name;
    files_[*name].facts.mode = 0600;
    files_[*name].facts.owner = 1000;  // the user's
    files_[*name].facts.group = 1000;
    *handle = serial_;
    open_[serial_] = *name;
    return true;
  }
  bool write(Handle handle, const std::string& bytes, std::string* err) override {
    if (failing(Step::kWrite, err)) return false;
    files_[open_.at(handle)].bytes += bytes;
    return true;
  }
  bool set_owner(Handle handle, const FileFacts& like, std::string* err) override {
    if (failing(Step::kOwner, err)) return false;
    files_[open_.at(handle)].facts.owner = like.owner;
    files_[open_.at(handle)].facts.group = like.group;
    return true;
  }
  bool set_mode(Handle handle, const FileFacts& like, std::string* err) override {
    if (failing(Step::kMode, err)) return false;
    files_[open_.at(handle)].facts.mode = like.mode;
    return true;
  }
  bool sync(Handle handle, std::string* err) override {
    open_.at(handle);
    return !failing(Step::kSync, err);
  }
  bool close(Handle handle, std::string* err) override {
    open_.erase(handle);  // gone even when closing fails
    return !failing(Step::kClose, err);
  }
  bool rename(const std::string& from, const std::string& to, std::string* err) override {
    if (failing(Step::kRename, err)) return false;
    File moved = files_.at(from);
    moved.facts.path = to;
    files_.erase(from);
    files_[to] = moved;
    return true;
  }
  bool remove(const std::string& path, std::string* err) override {
    if (failing(Step::kRemove, err)) return false;
    files_.erase(path);
    return true;
  }
  bool exists(const std::string& path, bool* found, FileKind* kind, std::string* err) override {
    if (failing(Step::kExists, err)) return false;
    *found = has(path);
    if (*found) *kind = files_[path].facts.kind;
    return true;
  }
  bool unchanged(const FileFacts& facts, const std::string& bytes, bool* same,
                 std::string* err) override {
    if (failing(Step::kUnchanged, err)) return false;
    *same = has(facts.path) && files_[facts.path].bytes == bytes &&
            files_[facts.path].facts.modified_ns == facts.modified_ns;
    return true;
  }
  bool copy_attributes(Handle handle, const FileFacts& like, std::string* err) override {
    if (failing(Step::kAttributes, err)) return false;
    files_[open_.at(handle)].attributes = has(like.path) ? files_[like.path].attributes : "";
    return true;
  }
  bool sync_folder(const std::string& /*path*/, std::string* err) override {
    return !failing(Step::kSyncFolder, err);
  }

 private:
  bool failing(Step step, std::string* err) {
    const int nth = ++calls_[step];
    if (hooks_.count({step, nth})) hooks_[{step, nth}]();
    if (failures_.count({step, nth}) == 0) return false;
    *err = "Input/output error";
    return true;
  }

  std::map<std::string, File> files_;
  std::map<std::string, unsigned long long> more_;
  std::set<std::pair<Step, int>> failures_;
  std::map<std::pair<Step, int>, std::function<void()>> hooks_;
  std::map<Step, int> calls_;
  std::map<CheckFiles::Handle, std::string> open_;
  int serial_ = 0;
  int reads_ = 0;
};

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunCheck(FakeFiles& files, std::vector<std::string> args) {
  std::vector<EntryName> words;
  for (const std::string& a : args) words.push_back({a, a});
  StringOutput output;
  const int status = run_check(words, files, output);
  return {status, output.out_text(), output.err_text()};
}

// The example with the stance line's middle value in full-width digits (file line 47).
std::string FaultySheet() {
  std::vector<std::string> lines = ExampleLines();
  lines[46] = test::Sjis("30,４０,30") + "\r\n";
  return Join(lines);
}

FileFacts SheetFacts(unsigned mode = 0640) {
  FileFacts facts;
  facts.mode = mode;
  facts.owner = 1234;  // another user's sheet, mended by root
  facts.group = 55;
  return facts;
}

// A value fault below a line fault (or in a sheet saved in another encoding) is mended in the
// round after the line fault's mend; each mend is reported fixed at its place in the file as
// it was read, in the text and in the JSON.
TEST(CheckRun, EveryMendOfEveryRoundIsReportedAtItsPlaceInTheFile) {
  std::vector<std::string> blank = ExampleLines();
  blank[46] = test::Sjis("30,４０,30") + "\r\n";
  blank.insert(blank.begin() + 13, "\r\n");
  std::vector<std::string> split = ExampleLines();
  split[46] = test::Sjis("30,４０,30") + "\r\n";
  const std::string pilot = split[4];
  split[4] = pilot.substr(0, pilot.find(",3,") + 1) + "\r\n";
  split.insert(split.begin() + 5, pilot.substr(pilot.find(",3,") + 1));
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> places;  // "LINE:COLUMN: CODE", each fixed
  } kCases[] = {
      {"an extra blank line", Join(blank), {"14:1: extra-line", "48:4: fullwidth-digits"}},
      {"a line broken in two", Join(split), {"5:24: split-line", "48:4: fullwidth-digits"}},
      {"a sheet saved as UTF-8",
       test::Utf8(FaultySheet()),
       {"1:1: utf8-sheet", "47:4: fullwidth-digits"}},
  };
  for (const auto& c : kCases) {
    FakeFiles files;
    files.put("RSK01.TXT", c.bytes, SheetFacts());
    const Outcome r = RunCheck(files, {"--fix", "--no-backup", "RSK01.TXT"});
    EXPECT_EQ(0, r.status) << c.what << "\n" << r.out << r.err;
    EXPECT_EQ(Join(ExampleLines()), files.file("RSK01.TXT").bytes) << c.what;
    std::string expected;
    for (const std::string& place : c.places) expected += "RSK01.TXT:" + place + " [fixed]\n";
    std::string printed;
    for (size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = r.out.substr(at, end - at);
      const size_t code_end = line.find(' ', line.find(": ") + 2);
      printed +=
          line.substr(0, code_end) +
          (line.size() > 8 && line.substr(line.size() - 8) == " [fixed]" ? " [fixed]\n" : "\n");
    }
    EXPECT_EQ(expected, printed) << c.what << "\n" << r.out;
    // The same run in JSON: each fixed, at the same place.
    files.put("RSK01.TXT", c.bytes, SheetFacts());
    const Outcome j = RunCheck(files, {"--fix", "--no-backup", "--json", "RSK01.TXT"});
    std::string places;
    const nlohmann::json json = nlohmann::json::parse(j.out);
    for (const auto& f : json["findings"]) {
      EXPECT_EQ(true, f["fixed"]) << c.what << f;
      EXPECT_EQ(true, f["fixable"]) << c.what << f;
      places += "RSK01.TXT:" + std::to_string(f["line"].get<int>()) + ":" +
                std::to_string(f["column"].get<int>()) + ": " + f["code"].get<std::string>() +
                " [fixed]\n";
    }
    EXPECT_EQ(expected, places) << c.what;
  }
}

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

// A name with a control byte is shown quoted as $'...', a backslash in it doubled: a real
// newline and a backslash with an n never look the same.
TEST(CheckRun, NamesWithControlBytesAreShownUnmistakably) {
  static const struct {
    const char* name;
    const char* shown;
  } kNames[] = {
      {"a\nb.TXT", "$'a\\nb.TXT'"},
      {"a\\nb.TXT", "a\\nb.TXT"},
      {"it's\t\\.TXT", "$'it\\'s\\t\\\\.TXT'"},
      {"RSK01.TXT", "RSK01.TXT"},
  };
  for (const auto& n : kNames) {
    FakeFiles files;
    files.put(n.name, FaultySheet(), SheetFacts());
    const Outcome r = RunCheck(files, {n.name});
    EXPECT_EQ(1, r.status) << n.name;
    EXPECT_EQ(0u, r.out.find(std::string(n.shown) + ":47:4: fullwidth-digits ")) << n.name << "\n"
                                                                                << r.out;
  }
  // A trail byte 0x5C is part of its character, not a backslash.
  FakeFiles files;
  const std::string so = test::Sjis("ソ") + "\n";
  files.put(so, FaultySheet(), SheetFacts());
  const Outcome r = RunCheck(files, {so});
  EXPECT_EQ(0u, r.out.find("$'ソ\\n':47:4: ")) << r.out;
}

TEST(CheckRun, WhatLiesBeyondTheReadLimitIsOneFindingAndBlocksTheMends) {
  // Lines that go on past the limit, after the sheet.
  std::string tail;
  while (tail.size() < kSheetReadLimit + 5000 - FaultySheet().size())
    tail += std::string(99, 'x') + '\n';
  tail.resize(kSheetReadLimit + 5000 - FaultySheet().size());
  static const struct {
    FileKind kind;
    unsigned long long more;  // the stream goes on after the file's bytes
    const char* says;
  } kCases[] = {
      {FileKind::kRegular, 0, "the file goes on after the sheet: 5000 bytes after the first"},
      {FileKind::kFifo, 65536,
       "the file goes on after the sheet: at least 70536 bytes after the first"},
  };
  for (const auto& c : kCases) {
    FileFacts facts = SheetFacts();
    facts.kind = c.kind;
    FakeFiles files;
    files.put("RSK01.TXT", FaultySheet() + tail, facts);
    if (c.more > 0) files.go_on("RSK01.TXT", c.more);
    const Outcome r =
        RunCheck(files, {c.kind == FileKind::kRegular ? "--fix" : "--diff", "RSK01.TXT"});
    EXPECT_EQ(1, r.status) << c.says << r.err;
    EXPECT_EQ(0, files.creates());
    if (c.kind == FileKind::kRegular) {
      EXPECT_NE(std::string::npos, r.out.find(c.says)) << r.out;
      EXPECT_NE(std::string::npos, r.out.find("file-too-long")) << r.out;
      EXPECT_NE(std::string::npos,
                r.out.find("[not mended: tova-check mends only a file it has read to its end]"));
      EXPECT_EQ(std::string::npos, r.out.find("[fixed]"));
    } else {
      EXPECT_EQ("", r.out);  // --fix would change nothing
    }
    const Outcome j = RunCheck(files, {"--json", "RSK01.TXT"});
    const nlohmann::json last = nlohmann::json::parse(j.out)["findings"].back();
    EXPECT_EQ("file-too-long", last["code"]);
    EXPECT_NE(std::string::npos, last["message"].get<std::string>().find(c.says)) << last;
  }
}

TEST(CheckRun, WithoutTheConverterNothingIsCheckedAndThatIsSaid) {
  FakeFiles files;
  files.put("RSK01.TXT", FaultySheet(), SheetFacts());
  set_sjis_converter_missing(true);
  const Outcome r = RunCheck(files, {"--fix", "RSK01.TXT"});
  set_sjis_converter_missing(false);
  EXPECT_EQ(2, r.status);
  EXPECT_EQ("", r.out);
  EXPECT_EQ(
      "tova-check: cannot convert between Shift-JIS and UTF-8: the system's iconv has no CP932 "
      "converter (on glibc systems it comes with the gconv modules)\n",
      r.err);
  EXPECT_EQ(0, files.reads());
  // A converter that fails to open for another reason: that reason.
  set_sjis_converter_error("Too many open files");
  const Outcome e = RunCheck(files, {"RSK01.TXT"});
  set_sjis_converter_error("");
  EXPECT_EQ(2, e.status);
  EXPECT_EQ(
      "tova-check: cannot open the converter between Shift-JIS and UTF-8: Too many open "
      "files\n",
      e.err);
  EXPECT_EQ(0, files.reads());
}

// Standard output that cannot be written: said on standard error, and the status is 2.
class FullOutput : public StringOutput {
 public:
  bool finish(std::string* why) override {
    *why = "No space left on device";
    return false;
  }
};

TEST(CheckRun, AFailedWriteToStandardOutputGivesTwo) {
  FakeFiles files;
  files.put("RSK01.TXT", Join(ExampleLines()), SheetFacts());
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"RSK01.TXT"}, {"--help"}, {"--list-rules"}}) {
    std::vector<EntryName> words;
    for (const std::string& a : args) words.push_back({a, a});
    FullOutput output;
    EXPECT_EQ(2, run_check(words, files, output)) << args[0];
    EXPECT_EQ("tova-check: cannot write to standard output: No space left on device\n",
              output.err_text())
        << args[0];
  }
}

TEST(CheckRun, TheReadingsRuleIsListed) {
  FakeFiles files;
  const Outcome r = RunCheck(files, {"--list-rules"});
  EXPECT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("\nreading:\n  file-too-long         the file goes on"))
      << r.out;
}

// Files whose reading throws: the run says so and gives 2, whatever is thrown.
class ThrowingFiles : public FakeFiles {
 public:
  explicit ThrowingFiles(int what) : what_(what) {}
  bool read(const std::string&, const FileFacts&, size_t, std::string*, Unread*,
            std::string*) override {
    if (what_ == 0) throw std::out_of_range("basic_string::compare");
    if (what_ == 1) throw std::bad_alloc();
    throw 42;
  }

 private:
  int what_;
};

TEST(CheckRun, NoExceptionEscapes) {
  static const char* const kSays[] = {"tova-check: internal error: basic_string::compare\n",
                                      "tova-check: out of memory\n",
                                      "tova-check: internal error\n"};
  for (int what = 0; what < 3; ++what) {
    ThrowingFiles files(what);
    files.put("RSK01.TXT", FaultySheet(), SheetFacts());
    const Outcome r = RunCheck(files, {"RSK01.TXT"});
    EXPECT_EQ(2, r.status) << what;
    EXPECT_EQ(kSays[what], r.err);
  }
}

}  // namespace
}  // namespace tova
