// A finding: one place where tova reads the sheet otherwise than the player meant, the rule it
// breaks, and the edit of the file's bytes that mends it when the mend is certain. The checker
// finds it, --fix marks it fixed, and the driver prints it as it stands.

#ifndef TOVA_CHECK_FINDING_H_
#define TOVA_CHECK_FINDING_H_

#include <cstddef>
#include <string>
#include <vector>

#include "check/rules.h"

namespace tova {

struct Finding {
  int line = 0;    // physical line of the file, from 1
  int column = 0;  // byte of that line, from 1
  // A contradiction stands at two places: the other one, line and column from 1 as above; 0
  // when the finding has one place.
  int other_line = 0;
  int other_column = 0;
  RuleCode code = RuleCode::kValueKind;
  std::string message;  // UTF-8: what stands there, what tova makes of it
  // The mend: length bytes at offset become text. fixable when the edit is certain and applies
  // to the file's bytes as they stand; otherwise why_not says why it is left to the game master.
  bool fixable = false;
  std::string why_not;
  size_t offset = 0;
  size_t length = 0;
  std::string text;
  bool fixed = false;  // set by --fix: the bytes it returns (or writes) hold this mend
};

// bytes with the findings' edits made; an edit whose bytes overlap an earlier one's is left
// out, and so is mends[skip].
std::string with_mends(const std::string& bytes, const std::vector<Finding>& mends,
                       size_t skip = static_cast<size_t>(-1));
// Pointers to each of findings, in order: a stage's mends judged where they stand.
std::vector<const Finding*> pointers_to(const std::vector<Finding>& findings);

// The same, the findings held elsewhere: the mends of a stage, judged without copying them.
std::string with_mends(const std::string& bytes, const std::vector<const Finding*>& mends,
                       size_t skip = static_cast<size_t>(-1));

// bytes with a stage's mends made, and without any one of them: with_mends(bytes, mends, i),
// made from the mended bytes by putting back what mend i replaced when every mend applies (none
// overlaps another), so that judging each mend does not make all the others again.
class MendedBytes {
 public:
  MendedBytes(const std::string& bytes, const std::vector<const Finding*>& mends);

  const std::string& all() const { return all_; }
  std::string without(size_t i) const;

 private:
  const std::string& bytes_;
  const std::vector<const Finding*>& mends_;
  std::string all_;
  bool every_one_applies_ = true;
  std::vector<size_t> at_;  // where mends_[i]'s text stands in all_
};

}  // namespace tova

#endif  // TOVA_CHECK_FINDING_H_
