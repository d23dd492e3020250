// What tova-check remembers between the sheets it checks, owned by whoever checks them (the
// driver for one run, the fuzz target, the benchmark, a test): the findings of each line, the
// alignments of the lines, tova's reports of the sheets asked about and its last reading of a
// sheet, with the line table and record those readings load into. Every remembered result is
// kept under a MemoryKey, built by CheckSession::key alone, so that what a result depends on is
// written down in one place: a result that comes to depend on something new gets it there.
//
// A session is used from one thread. With remember off it keeps nothing: every result is made
// again, which a test compares with a session that keeps everything.

#ifndef TOVA_CHECK_CHECK_SESSION_H_
#define TOVA_CHECK_CHECK_SESSION_H_

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "entry/entry_file.h"
#include "entry/entry_record.h"

namespace tova {

class LineMemo;
struct AlignmentRoom;
struct RememberedAlignment;
struct RememberedShape;
struct RememberedReport;

// All that a remembered result depends on. The stores keep it written out (written()) next to
// the result and give the result back only for the same key.
struct MemoryKey {
  char store = 0;             // which store, and for the line memo which pass of which family
  int entry_line = -1;        // the entry line a line's findings are of; -1 for a whole sheet
  size_t first = 0;           // the physical line an alignment begins at
  bool converter = false;     // whether Shift-JIS can be converted and shown
  std::string_view language;  // of the messages
  std::string_view label;     // the entry file's name, which tova's report shows
  std::string_view bytes;     // what the result is of: a line, a sheet, the lines' shapes

  // The key as bytes, in place of what *out held.
  void write(std::string* out) const;
};

struct SessionOptions {
  bool remember = true;  // false: nothing is kept between two asks, every result made again
};

class CheckSession {
 public:
  explicit CheckSession(SessionOptions options = SessionOptions());
  ~CheckSession();
  CheckSession(const CheckSession&) = delete;
  CheckSession& operator=(const CheckSession&) = delete;

  bool remembers() const { return options_.remember; }

  // The key of a result of store for bytes, with what the process is set to now (the
  // language of the messages, the converter).
  MemoryKey key(char store, std::string_view bytes, int entry_line = -1, size_t first = 0,
                std::string_view label = std::string_view()) const;

  // The findings of each line; made on first use (a fixed block of about 12 MB).
  LineMemo& line_memo();

  // The kAlignments alignments kept, by slot.
  static constexpr size_t kAlignments = 256;
  RememberedAlignment& alignment_slot(size_t slot);

  // The kCosts costs of readings kept, by slot: each under the written key of the bytes read,
  // the cost after it.
  static constexpr size_t kCosts = 256;
  std::string& cost_slot(size_t slot);

  // The kShapes line shapes kept, by slot.
  static constexpr size_t kShapes = 4096;
  RememberedShape& shape_slot(size_t slot);

  // The room alignments work in, one after the other (not a result: it holds nothing that a
  // later alignment reads).
  AlignmentRoom& alignment_room();

  // The kReports reports kept, the oldest written over first.
  static constexpr size_t kReports = 256;
  RememberedReport& report_slot(size_t slot);
  // All kReports of them, in slot order.
  RememberedReport* reports();
  size_t& next_report() { return next_report_; }
  size_t& report_bytes() { return report_bytes_; }

  // The line table that readings of a sheet load into, one after the other: the loader fills
  // every slot, so nothing is left of the sheet loaded before.
  LineTable& reading_table() { return *table_; }

  // One record serves every report, set to a fresh record's values before each reading, so
  // nothing of the sheet read before is left; the copy keeps the room its texts had, and a
  // reading then rarely allocates.
  EntryRecord& fresh_record();
  const EntryRecord& fresh() const { return fresh_; }

  // The last sheet read whole by a check (other than the file as it stands), and its key.
  EntryRecord& parsed_record() { return parsed_; }
  std::string& parsed_key() { return parsed_key_; }

  // Room for a key written out, and for the shapes an alignment is of, kept so that a look-up
  // allocates nothing. Valid until the next look-up.
  std::string& scratch_key() { return scratch_key_; }
  std::string& scratch_shapes() { return scratch_shapes_; }

 private:
  SessionOptions options_;
  std::unique_ptr<LineMemo> memo_;
  std::unique_ptr<std::array<RememberedAlignment, kAlignments>> alignments_;
  std::unique_ptr<AlignmentRoom> alignment_room_;
  std::unique_ptr<std::array<RememberedShape, kShapes>> shapes_;
  std::unique_ptr<std::array<std::string, kCosts>> costs_;
  std::unique_ptr<std::array<RememberedReport, kReports>> reports_;
  size_t next_report_ = 0;
  size_t report_bytes_ = 0;
  std::unique_ptr<LineTable> table_;
  const EntryRecord fresh_;
  EntryRecord record_;
  EntryRecord parsed_;
  std::string parsed_key_;
  std::string scratch_key_;
  std::string scratch_shapes_;
};

}  // namespace tova

#endif  // TOVA_CHECK_CHECK_SESSION_H_
