#include "entry/designation_line.h"

#include <string_view>

#include "entry/field_value.h"
#include "entry/line_layout.h"
#include "text/field_splitter.h"
#include "text/sjis_literals.h"

namespace tova {

std::string designation_after(const char* line, const char* marker, size_t window_size) {
  const std::string_view text(line);
  const std::string_view mark(marker);
  const size_t at = text.find(mark);
  if (at == std::string_view::npos) return " ";
  std::string window(text.substr(at + mark.size(), window_size));
  FieldSplitter splitter;
  return text_of(splitter.split_field(&window[0], SJIS_DESIGNATION_CLOSE));
}

void parse_designation_line(const char* line7, EntryRecord& entry) {
  std::string* const fields[] = {&entry.appear_position, &entry.enemy_designation,
                                 &entry.alliance_designation, &entry.friend_designation,
                                 &entry.team_designation};
  const std::vector<DesignationLayout>& designations = designation_layout();
  for (size_t i = 0; i < designations.size(); ++i) {
    *fields[i] = designation_after(line7, designations[i].marker,
                                   static_cast<size_t>(designations[i].window));
  }
}

}  // namespace tova
