// Helpers of the in-process tests of tova-check's run: a fake file system that serves files from
// memory and can fail any step of reading and writing, and runs of tova-check on it with the
// output kept in strings.

#ifndef TOVA_TESTS_FAKE_CHECK_FILES_H_
#define TOVA_TESTS_FAKE_CHECK_FILES_H_

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/check_run.h"
#include "check/sheet_file.h"
#include "test_util.h"

namespace tova {
namespace test {

enum class Step {
  kNone, kCreate, kWrite, kOwner, kMode, kSync, kClose, kRename, kRemove,
  kExists, kUnchanged, kAttributes, kSyncFolder,
};

inline const char* step_name(Step s) {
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

inline Outcome RunCheck(FakeFiles& files, std::vector<std::string> args) {
  std::vector<EntryName> words;
  for (const std::string& a : args) words.push_back({a, a});
  StringOutput output;
  const int status = run_check(words, files, output);
  return {status, output.out_text(), output.err_text()};
}

// The example with the stance line's middle value in full-width digits (file line 47).
inline std::string FaultySheet() {
  std::vector<std::string> lines = ExampleLines();
  lines[46] = test::Sjis("30,４０,30") + "\r\n";
  return Join(lines);
}

inline FileFacts SheetFacts(unsigned mode = 0640) {
  FileFacts facts;
  facts.mode = mode;
  facts.owner = 1234;  // another user's sheet, mended by root
  facts.group = 55;
  return facts;
}

}  // namespace test
}  // namespace tova

#endif  // TOVA_TESTS_FAKE_CHECK_FILES_H_
