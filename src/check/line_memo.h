// The findings of one line, kept by all they depend on (LineMemo), and the two ways the rule
// families make a finding of a line: a note without a mend, and a mend of some of its bytes.

#ifndef TOVA_CHECK_LINE_MEMO_H_
#define TOVA_CHECK_LINE_MEMO_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_session.h"
#include "check/finding.h"
#include "check/sheet.h"

namespace tova {

// A finding without a mend at byte column (from 0) of physical line p.
Finding note(const Sheet& sheet, size_t p, size_t column, RuleCode code, std::string message,
             std::string why_not);

// A mend that replaces length bytes at byte offset of physical line p by text; uncertain says
// why the edit may not be what was meant (empty when it is certain).
Finding line_mend(const Sheet& sheet, size_t p, size_t offset, size_t length,
                  const std::string& text, RuleCode rule, const std::string& message,
                  const std::string& uncertain);

// Whether a finding of known on line (from 1) touches the bytes [begin, end) or stands next
// to them: then a finding there is that one's doing.
bool covered(const std::vector<Finding>& known, size_t begin, size_t end, int line);

// A finding of one line with the bytes it stands for: a mend found before that touches them
// makes it the mend's doing.
struct LineNote {
  Finding finding;
  size_t cover_begin = 0;
  size_t cover_end = 0;
};

// The findings of each line, kept by all they depend on (the session's MemoryKey: the pass that
// found them, the entry line, the language of their messages, whether Shift-JIS can be shown,
// and the line's bytes).
// --fix checks the mended sheet again and a run's sheets share most of their lines, so a line
// is judged once. They are kept as they stand on the line (offsets from its start) and placed
// at the line where they are used.
//
// The table is one block of kSlots slots of kSlotBytes bytes, made at once: each slot holds
// a line's key and its findings written out, and keeping a line writes over the one before,
// so the table allocates nothing more and its memory is fixed. A line whose key and findings
// take more than a slot holds is judged each time.
class LineMemo {
 public:
  explicit LineMemo(const CheckSession& session)
      : session_(session), sizes_(kSlots, 0), room_(new char[kSlots * kSlotBytes]) {}

  // Gives use() each note of entry line entry_line for pass, where it stands in sheet (at
  // physical line physical[entry_line], none when that is -1); make(p) gives them so when they
  // are not kept, and always when the session remembers nothing.
  template <class Make, class Use>
  void each_note(char pass, int entry_line, const Sheet& sheet, const std::vector<int>& physical,
                 Make make, Use use) {
    const int pl = physical[static_cast<size_t>(entry_line)];
    if (pl < 0) return;
    const size_t p = static_cast<size_t>(pl);
    const std::string_view text = sheet.text_view(p);
    const size_t begin = sheet.begin(p);
    if (!session_.remembers()) {
      for (LineNote& n : make(p)) use(std::move(n));
      return;
    }
    session_.key(pass, text, entry_line).write(&key_);
    const size_t k = std::hash<std::string>()(key_) % kSlots;
    char* const room = room_.get() + k * kSlotBytes;
    const std::string_view slot(room, sizes_[k]);
    if (holds_key(slot)) {
      size_t at = sizeof(uint32_t) + key_.size();
      const uint32_t count = read_number<uint32_t>(slot, &at);
      for (uint32_t i = 0; i < count; ++i) {
        LineNote n = read_note(slot, &at);
        n.finding.line = static_cast<int>(p) + 1;
        n.finding.offset += begin;
        n.cover_begin += begin;
        n.cover_end += begin;
        use(std::move(n));
      }
      return;
    }
    std::vector<LineNote> notes = make(p);
    written_.clear();
    put_number(static_cast<uint32_t>(key_.size()), &written_);
    written_ += key_;
    put_number(static_cast<uint32_t>(notes.size()), &written_);
    for (const LineNote& n : notes) put_note(n, begin, &written_);
    if (written_.size() <= kSlotBytes) {
      std::memcpy(room, written_.data(), written_.size());
      sizes_[k] = static_cast<uint32_t>(written_.size());
    }
    for (LineNote& n : notes) use(std::move(n));
  }

 private:
  static constexpr size_t kSlots = 32768;
  static constexpr size_t kSlotBytes = 392;

  bool holds_key(std::string_view slot) const {
    if (slot.size() < sizeof(uint32_t) + key_.size()) return false;
    size_t at = 0;
    return read_number<uint32_t>(slot, &at) == key_.size() &&
           slot.compare(sizeof(uint32_t), key_.size(), key_) == 0;
  }

  template <class Number>
  static void put_number(Number n, std::string* out) {
    out->append(reinterpret_cast<const char*>(&n), sizeof n);
  }
  template <class Number>
  static Number read_number(std::string_view from, size_t* at) {
    Number n;
    std::memcpy(&n, from.data() + *at, sizeof n);
    *at += sizeof n;
    return n;
  }
  static void put_text(const std::string& text, std::string* out) {
    put_number(static_cast<uint32_t>(text.size()), out);
    *out += text;
  }
  static void read_text(std::string_view from, size_t* at, std::string* text) {
    const uint32_t size = read_number<uint32_t>(from, at);
    text->assign(from.data() + *at, size);
    *at += size;
  }

  // Every part of a finding but its line, which is where it is used, and .mended, which only
  // --fix sets; offsets from the line's first byte.
  static void put_note(const LineNote& n, size_t begin, std::string* out) {
    put_number(n.finding.column, out);
    put_number(n.finding.code, out);
    put_number(n.finding.fixable, out);
    put_number(n.finding.offset - begin, out);
    put_number(n.finding.length, out);
    put_number(n.cover_begin - begin, out);
    put_number(n.cover_end - begin, out);
    put_text(n.finding.message, out);
    put_text(n.finding.why_not, out);
    put_text(n.finding.text, out);
  }
  static LineNote read_note(std::string_view from, size_t* at) {
    LineNote n;
    n.finding.column = read_number<int>(from, at);
    n.finding.code = read_number<RuleCode>(from, at);
    n.finding.fixable = read_number<bool>(from, at);
    n.finding.offset = read_number<size_t>(from, at);
    n.finding.length = read_number<size_t>(from, at);
    n.cover_begin = read_number<size_t>(from, at);
    n.cover_end = read_number<size_t>(from, at);
    read_text(from, at, &n.finding.message);
    read_text(from, at, &n.finding.why_not);
    read_text(from, at, &n.finding.text);
    return n;
  }

  const CheckSession& session_;
  std::vector<uint32_t> sizes_;  // of what each slot holds; 0 for none
  std::unique_ptr<char[]> room_;
  std::string key_;
  std::string written_;
};

}  // namespace tova

#endif  // TOVA_CHECK_LINE_MEMO_H_
